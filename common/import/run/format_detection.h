// The format and version tests of the import run: TESTZNORM (ZVEHNORM), TESTENORM (ELDANORM) and TESTDNORM
// (DATANORM, DATASETS, DATPREIS) examine a file's end mark and header, ask "Daten einlesen oder Abbrechen ?"
// (a cancel there is logged, not counted as an error) and, for ZVEHNORM and ELDANORM, check the file's year
// against the catalogue (KZ_PRUEF). They change no table and close the file on every path. Boxes go to the
// context's prompter, log entries to the host. GUI thread only.
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"
#include "common/import/run/import_host.h"

namespace common::import {

// Results of the tests.
constexpr int kRefused = 0;        // not readable or refused; the reason has been shown
constexpr int kFirstVersion = 1;   // 2000 (ZVEHNORM A or C, ELDANORM A) or DATANORM 4
constexpr int kSecondVersion = 2;  // 01/96 or DATANORM 5
constexpr int kCancelled = 9;      // Cancel at the question, or the year check refused the file

int TESTZNORM(Context& context, ImportHost& host, const std::filesystem::path& file);
int TESTENORM(Context& context, ImportHost& host, const std::filesystem::path& file);
int TESTDNORM(Context& context, ImportHost& host, const std::filesystem::path& file);

// The year check; true when the file is refused (after its box). format: "Z2000", "Z96", "E2000", "E96".
// The catalogue's second year is that of the edition period ("2526" gives "26"), empty without one.
bool KZ_PRUEF(Context& context, const std::string& kind, const std::string& year, const std::string& format);

}  // namespace common::import
