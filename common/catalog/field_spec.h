// The form in which the built-in table structures are written down: one constant array of fields per table,
// turned into a dbf::Structure on every call so that each caller gets a list of its own.
#pragma once

#include <span>
#include <string_view>

#include "dbf/field.h"

namespace common::catalog {

struct FieldSpec {
  std::string_view name;
  char type;
  int length;
  int decimals;
};

inline dbf::Structure toStructure(std::span<const FieldSpec> fields) {
  dbf::Structure structure;
  structure.reserve(fields.size());
  for (const FieldSpec& f : fields) {
    structure.push_back(dbf::FieldDescriptor{std::string(f.name), f.type, f.length, f.decimals});
  }
  return structure;
}

}  // namespace common::catalog
