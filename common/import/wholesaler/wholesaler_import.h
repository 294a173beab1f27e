// GH_IMPORT: the import of a wholesaler's own article file (ELDANORM 2000 or 01/96, DATANORM 4 or 5) in the
// dialog mode "Original GH-Daten verknüpfen". Only the articles that match a base article (by GTIN, under
// the supplier code of the first article of ELDANORM.DBF) or VUZE data (by the wholesaler's number, under
// the code of edit 112) are stored under the chosen supplier, each with its raw material and linked to its
// counterpart's catalogue reference; an article the supplier already has is logged as a duplicate.
#pragma once

#include <filesystem>
#include <optional>

#include "common/context.h"
#include "common/import/run/import_host.h"
#include "common/strings/date.h"

namespace common::import {

// Reads the file with the run frame's progress and abort question and ends with the summary box
// "Mitteilung" and the end box. True only when the read loop met the end of the data. False when the file
// does not open, is shorter than 100 bytes, a table does not open (no summary then), after an abort (no
// summary) and after a file error. HIT of ELDANORM.DBF and REFERENZ.DBF is 1 exactly on the records this
// run stored or used. The work indexes INART and INALTER are left in the data folder. today is the date of
// ELDANORM prices without a date (the local date when none is given).
bool GH_IMPORT(Context& context, ImportHost& host, const std::filesystem::path& file,
               std::optional<Date> today = std::nullopt);

}  // namespace common::import
