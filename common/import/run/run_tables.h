// The tables of an import run: opened exclusively as global table objects of the context, work indexes
// built on the open tables, and the default supplier code of the catalogue's own references.
// A failure ends the run with a file error after the table layer's box. GUI thread only.
#pragma once

#include <string_view>

#include "common/import/run/import_run.h"
#include "common/tables/global_tables.h"

namespace common::import {

// The supplier code of the catalogue's own references (GH_KZ1).
inline constexpr std::string_view kDefaultSupplierCode = "RIRE";

// Opens fileName of the data folder exclusively into slot; false after the box, with the run ended by a
// file error.
bool openRunTable(ImportRun& run, TableObject& slot, std::string_view fileName);

// Closes the table of slot (CLOSE_SERVER); false after its box, with the run ended by a file error.
bool closeRunTable(ImportRun& run, const TableObject& slot);

// Builds the index file tag (data folder + tag) over the open table from key and opens it as an order of
// the table, controlling or not; with progress the context's progress window shows the build. False after
// the box, with the run ended by a file error.
bool buildRunIndex(ImportRun& run, dbf::Table& table, std::string_view tag, std::string_view key, bool progress,
                   bool controlling);

// Opens the existing index file tag of the data folder as the controlling order of the table, or builds it
// when it is missing. False after the box, with the run ended by a file error.
bool openRunIndex(ImportRun& run, dbf::Table& table, std::string_view tag, std::string_view key);

// HIT := 0 in every record of the open table (REFERENZ.DBF, ELDANORM.DBF); only the records that hold a
// count are written.
bool resetHits(ImportRun& run, dbf::Table& table);

}  // namespace common::import
