// K_ELDA0196: the import of a supplier's ELDANORM 01/96 article file (130-byte blocks,
// common/norm/norm0196_format.md): every article the catalogue references for the supplier chosen in the
// dialog into ELDANORM.DBF with its commercial data, its raw-material slots into Z_DATEN.DBF, the use of
// each reference counted in REFERENZ.DBF, the header into VORLAUF.DBF.
#pragma once

#include <filesystem>
#include <optional>

#include "common/context.h"
#include "common/import/run/import_host.h"
#include "common/strings/date.h"

namespace common::import {

// Reads the file in the import run frame (common/import/run/import_run.h), reporting through host and the
// context's prompter. True when every whole block was read; false when the file does not open, after an
// abort and after a file error (a block the block reader refuses, a header without its control record).
// The article tables are held exclusively during the run and keep what was written; their regular index
// files are kept up only while the index check is on (the caller re-indexes afterwards); IREFIN is left in
// the data folder. Sets the context's catalogue identifier to "00" (not saved). today is the date of prices
// without a date (the local date when none is given).
bool K_ELDA0196(Context& context, ImportHost& host, const std::filesystem::path& file,
                std::optional<Date> today = std::nullopt);

}  // namespace common::import
