// Reading a field's stored bytes for the text tests of the searches, so that only hits need decoding.
#pragma once

#include <string>
#include <string_view>

#include "dbf/table.h"

namespace common::search {

// The field's stored bytes (C blank-padded, M the memo text), without a copy where the table allows; "" for
// a field that cannot be read and for field -1. Valid while the record stays current; scratch holds them
// when they had to be copied.
std::string_view storedBytes(const dbf::Table& table, int field, std::string& scratch);

// bytes without the blanks at the end (with both, without those at the start too).
inline std::string_view trimmedBytes(std::string_view bytes, bool both) {
  std::size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] == ' ') --end;
  std::size_t first = 0;
  if (both) {
    while (first < end && bytes[first] == ' ') ++first;
  }
  return bytes.substr(first, end - first);
}

// Appends the field's stored bytes without trailing blanks (with both, without leading ones too); a field
// that cannot be read (or field -1) adds nothing, as a blank one does. buffer is scratch space.
void appendStored(std::string& text, const dbf::Table& table, int field, bool both, std::string& buffer);

}  // namespace common::search
