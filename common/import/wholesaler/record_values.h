// The fields of a table record as texts, one per field in field order, and back: character and numeric
// fields as stored (blank-padded), dates as YYYYMMDD, logicals as "T"/"F" (blank: ""), memos as their text.
// What the wholesaler import hands to its writer and what the supplier master copies. GUI thread only.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "common/strings/string_list.h"
#include "dbf/table.h"

namespace common::import {

// The current record's field (0-based) as text.
dbf::Status getFieldValue(const dbf::Table& table, std::size_t field, std::string& value);
// Every field of the current record.
dbf::Status getRecordValues(const dbf::Table& table, StringList& values);
// Stores value (a text as getFieldValue gives it) in the field (0-based) of the current record.
dbf::Status putFieldValue(dbf::Table& table, std::size_t field, std::string_view value);
// Stores each (field, value) as putFieldValue does, in their order, in as few writes of the table as it can. A
// refused value leaves its field unchanged and the later ones are still stored; the first refusal is returned.
dbf::Status putFieldValues(dbf::Table& table, std::span<const dbf::Table::FieldText> values);

}  // namespace common::import
