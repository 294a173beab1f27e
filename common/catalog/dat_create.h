// DAT_CREATE: creates a table of the data folder by its name, from the built-in structures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "dbf/field.h"
#include "dbf/table.h"

namespace common::catalog {

// The structure DAT_CREATE chooses for file (a path without extension). file must be data folder + one of
// VORLAUF, QOR, MATERIAL, BAUZEIT, REFERENZ, ROHSTOFF, GRUPPEN, ARTGRUP, ELDANORM, Z_DATEN, HERSTEAN, P_TEMP,
// GHKZ, VEINTRAG, DDS, LOHNMONT, LOHNSTD, HISTORY, METNOT (letter case aside); a file whose own name contains
// "VORTEXT" gets the VORTEXT structure in any folder. name is the upper-case table name; P_TEMP comes with
// no structure (it is CREATETEMP's). Nothing for any other file.
struct DatCreateChoice {
  std::string name;
  std::optional<dbf::Structure> structure;
};
std::optional<DatCreateChoice> datCreateChoice(const std::filesystem::path& dataFolder,
                                               const std::filesystem::path& file);

// Creates file + ".DBF" (file: data folder + table name, without extension) as a new empty table with the
// context's default driver, replacing a closed table of that name; creates the data folder when it is
// missing. "P_TEMP" is handed to CREATETEMP (in the temp folder) and its result returned.
// With takeOverContent, a new empty LOHNMONT or VEINTRAG offers the take-over of another table file's
// records (DAT_APPEND). A new GHKZ gets its first record (KZ "DXL", GH "Original-Daten der DXL", POS " 1")
// and the setting StartGH becomes "1".
// Failures are shown on owner: an unknown name ("ist nicht definiert", nothing created) and a failed
// creation ("konnte nicht erzeugt werden"), both FALSE. Failures of the take-over or of GHKZ's first record
// are shown by the table functions and leave the result TRUE. GUI thread; the new table is closed on return.
bool DAT_CREATE(Prompter& owner, Context& context, const CreationSettings& settings,
                const std::filesystem::path& file, bool takeOverContent);

// Writes the built-in row of GHKZ.DBF into the current record: KZ "DXL", GH "Original-Daten der DXL",
// POS " 1". The caller appended the record and holds what lock its table needs.
void putBuiltInSupplier(dbf::Table& table);

}  // namespace common::catalog
