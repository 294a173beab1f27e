// The fields of a structure by name, ASCII letters without regard to case: a hash of the upper-cased names,
// so a lookup by name costs about what one comparison does. The first of equal names wins. Field names have
// at most 10 characters (dbf_format.md); a longer name is found nowhere.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dbf/field.h"

namespace dbf {

class FieldNameIndex {
 public:
  FieldNameIndex() = default;
  explicit FieldNameIndex(const Structure& fields);

  // The field's index, -1 when there is none.
  int find(std::string_view name) const;

 private:
  // A name of at most 16 characters, upper-cased, in two words (unused bytes zero).
  struct Key {
    std::uint64_t low = 0, high = 0;
    bool operator==(const Key&) const = default;
  };
  static bool keyOf(std::string_view name, Key& key);
  std::size_t slotOf(const Key& key) const;

  struct Slot {
    Key key;
    int field = -1;
  };
  std::vector<Slot> m_slots;  // open addressing, a power of two at least twice the fields
  unsigned m_shift = 64;      // 64 - log2 of the slot count
};

}  // namespace dbf
