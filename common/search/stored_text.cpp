/*
 * Fetches a field's bytes as a view, or appends a blank-trimmed copy of them to a text.
 */
#include "common/search/stored_text.h"

namespace common::search {

std::string_view storedBytes(const dbf::Table& table, int field, std::string& scratch) {
  std::string_view bytes;
  // Tested before the cast, which would turn -1 into a huge index.
  if (field < 0 || !table.getBytes(static_cast<std::size_t>(field), bytes, scratch)) return {};
  return bytes;
}

void appendStored(std::string& text, const dbf::Table& table, int field, bool both, std::string& buffer) {
  text.append(trimmedBytes(storedBytes(table, field, buffer), both));
}

}  // namespace common::search
