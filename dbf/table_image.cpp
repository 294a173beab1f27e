// Writing several character fields of the current record in one call.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dbf/table.h"

namespace dbf {

namespace {

// Whether every byte lies in 0x20..0x7E (as printableAscii), eight at a time.
bool printable(std::string_view text) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const auto good = [&](std::size_t at) {
    uint64_t w;
    std::memcpy(&w, text.data() + at, 8);
    // Bytes below 0x80 only: below 0x20 when adding 0x60 leaves the high bit clear, 0x7F when adding 1 sets it.
    return (w & kHigh) == 0 && ((w + 0x6060606060606060u) & kHigh) == kHigh &&
           ((w + 0x0101010101010101u) & kHigh) == 0;
  };
  const std::size_t n = text.size();
  if (n < 8) {
    for (const char c : text) {
      if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
  }
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    if (!good(i)) return false;
  }
  return n % 8 == 0 || good(n - 8);  // the last eight bytes hold the rest
}

}  // namespace

Status Table::putStrings(std::initializer_list<FieldText> fields) {
  const bool writable = m_file && !m_options.readOnly && !m_eof;
  for (const FieldText& f : fields) {
    if (!writable || f.field >= m_structure.size() || m_structure[f.field].type != 'C' || !printable(f.text)) {
      // Failures and other code pages' letters take the general way.
      if (Status s = checkPut(f.field, {'C'}); !s) return s;
      if (Status s = putString(f.field, f.text); !s) return s;
      continue;
    }
    const auto width = static_cast<std::size_t>(m_structure[f.field].length);
    const std::size_t n = std::min(f.text.size(), width);
    char* at = m_image.data() + m_offsets[f.field];
    // An unchanged record stays clean when its bytes stay the same.
    if (!m_dirty && !m_appended && (n == 0 || std::memcmp(at, f.text.data(), n) == 0) &&
        std::all_of(at + n, at + width, [](char c) { return c == ' '; })) {
      continue;
    }
    if (n > 0) std::memcpy(at, f.text.data(), n);
    std::memset(at + n, ' ', width - n);
    m_dirty = true;
  }
  return Status::ok();
}

}  // namespace dbf
