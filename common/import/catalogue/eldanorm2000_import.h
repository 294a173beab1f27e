// K_ELDA2000: the import of a supplier's ELDANORM 2000 article file (common/norm/eldanorm2000_format.md):
// every article the catalogue references for the supplier chosen in the dialog into ELDANORM.DBF, its raw
// material into Z_DATEN.DBF, the use of each reference counted in REFERENZ.DBF, the header into VORLAUF.DBF.
#pragma once

#include <filesystem>
#include <optional>

#include "common/context.h"
#include "common/import/run/import_host.h"
#include "common/strings/date.h"

namespace common::import {

// Reads the file in the import run frame (common/import/run/import_run.h), reporting through host and the
// context's prompter. True only when the run reached the end of the data (the end mark); false when the
// file does not open, after an abort and after a file error. Articles of the file's other suppliers'
// numbers that the catalogue does not reference are not stored, nor the records up to the next article.
// The article tables are held exclusively during the run and keep what was written; their regular index
// files are kept up only while the index check is on (the caller re-indexes afterwards); the work index
// IREFIN is left in the data folder. Sets the context's catalogue identifier to "00" (not saved). today
// is the date of prices without a date (the local date when none is given).
bool K_ELDA2000(Context& context, ImportHost& host, const std::filesystem::path& file,
                std::optional<Date> today = std::nullopt);

}  // namespace common::import
