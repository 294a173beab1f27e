#include "common/search/stored_text.h"

namespace common::search {

void appendStored(std::string& text, const dbf::Table& table, int field, bool both, std::string& buffer) {
  if (field < 0 || !table.getBytes(static_cast<std::size_t>(field), buffer)) return;
  const std::size_t last = buffer.find_last_not_of(' ');
  if (last == std::string::npos) return;
  const std::size_t first = both ? buffer.find_first_not_of(' ') : 0;
  text.append(buffer, first, last - first + 1);
}

}  // namespace common::search
