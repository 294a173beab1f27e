// Reading fields of a table's current record where a value that cannot be read counts as blank, and the
// seek the lookups use. For logic that treats a missing value like an empty one (the bill-of-material
// evaluation, the surcharge): the table layer's own Status results stay available for everything else.
// GUI thread; the tables belong to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/table.h"

namespace common {

// The field's text as getString gives it (character fields blank-padded to their width); "" when the
// field cannot be read (no such field, the end of file, a damaged memo).
std::string fieldText(const dbf::Table& table, std::string_view name);

// A numeric field's value; 0 when it is blank or cannot be read.
double fieldNumber(const dbf::Table& table, std::string_view name);

// A logical field; false when it cannot be read.
bool fieldLogical(const dbf::Table& table, std::string_view name);

// Seeks key on the controlling order as xBase does without SET EXACT: the first key that begins with it.
// False when nothing matches, and for no table, a closed one or one without controlling order; the record
// pointer is then at the end of file (or unchanged for a table that could not seek).
bool seekKey(dbf::Table* table, std::string_view key);

}  // namespace common
