// The field tables of the 2000 formats: one row per field of a record kind, as the record builder
// (common/norm/norm2000_builder.h) checks a record and as the writers build it. The tables themselves are
// data of the format headers (zvehnorm2000_format.h, eldanorm2000_format.h).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace common::norm {

struct FieldRow {
  std::size_t length;        // the largest number of characters; 1 marks a one-character field
  char type;                 // 'A' alphanumeric, 'N' numeric
  std::string_view allowed;  // one-character fields: the characters the field may hold; "" for the others
  std::string_view label;    // the position, a blank and the name, as the findings show it
};

using FieldTable = std::span<const FieldRow>;

}  // namespace common::norm
