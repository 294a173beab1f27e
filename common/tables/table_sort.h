// Sorting a table into a new file: the records in the order of one field, stable, so records with equal
// values keep their record order. Serves the sorted views of the windows that show a temporary table (the
// search result, the packed bill of material). GUI thread only; the tables belong to the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "dbf/table.h"

namespace common {

// The record numbers of table in the order of field's stored value (descending when asked, stable either
// way). False when the field is unknown or a record cannot be read.
bool sortedRecords(const dbf::Table& table, std::string_view field, bool descending,
                   std::vector<std::uint32_t>& records);

// Commits table, creates target anew with its structure and driver and copies the records into it in the
// order of field; target is closed afterwards. False when the field is unknown or a step fails: target is
// erased then, and table is as it was.
bool sortIntoFile(dbf::Table& table, std::string_view field, bool descending, const std::filesystem::path& target);

}  // namespace common
