#include "common/search/stored_text.h"

namespace common::search {

std::string_view storedBytes(const dbf::Table& table, int field, std::string& scratch) {
  std::string_view bytes;
  if (field < 0 || !table.getBytes(static_cast<std::size_t>(field), bytes, scratch)) return {};
  return bytes;
}

std::string_view trimmedBytes(std::string_view bytes, bool both) {
  const std::size_t last = bytes.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  const std::size_t first = both ? bytes.find_first_not_of(' ') : 0;
  return bytes.substr(first, last - first + 1);
}

void appendStored(std::string& text, const dbf::Table& table, int field, bool both, std::string& buffer) {
  text.append(trimmedBytes(storedBytes(table, field, buffer), both));
}

}  // namespace common::search
