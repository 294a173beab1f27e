// A table's structure: its fields in order. The order is part of the file format.
#pragma once

#include <string>
#include <vector>

namespace dbf {

struct FieldDescriptor {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';   // 'C', 'N', 'D', 'L', 'M' (reading also accepts others, e.g. 'F', 'I', 'B')
  int length = 0;
  int decimals = 0;

  bool operator==(const FieldDescriptor&) const = default;
};

using Structure = std::vector<FieldDescriptor>;

}  // namespace dbf
