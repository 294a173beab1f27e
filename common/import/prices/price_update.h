// PREIS: the price maintenance of the import dialog's mode "nur Artikel-Preisübernahme". It reads a
// supplier's ELDANORM 2000 or 01/96, DATANORM 4 or 5 or DATPREIS 4 or 5 file and brings the prices of the
// articles of ELDANORM.DBF that are stored under the supplier chosen in the dialog up to date: list and net
// price with their kinds and maintenance dates, price unit, and by format currency, price date, price and
// discount groups and discount. It adds and deletes no article and writes no other table; no index key
// changes, so no index is rebuilt afterwards.
#pragma once

#include <filesystem>
#include <optional>

#include "common/context.h"
#include "common/import/run/import_host.h"
#include "common/strings/date.h"

namespace common::import {

// The file kind comes from the first four characters of the file's name (ELDA, DATA, DATP, without regard to
// case) with its header record; lines before the header and files of any other name update nothing.
// Reads the file in the import run frame (common/import/run/import_run.h). True when the run reached the end of
// the data (the end mark, or the file's last byte); false when the file or ELDANORM.DBF does not open, after
// an abort (the updates so far stay) and after a read or write error. today dates the prices of a file
// without a header date (the local date when none is given).
bool PREIS(Context& context, ImportHost& host, const std::filesystem::path& file,
           std::optional<Date> today = std::nullopt);

}  // namespace common::import
