#include "dbf/field_name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dbf {

FieldNameIndex::FieldNameIndex(const Structure& fields) {
  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * fields.size(), 8));
  m_slots.resize(slots);
  m_shift = 64 - static_cast<unsigned>(std::countr_zero(slots));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Key key;
    if (fields[i].name.empty() || !keyOf(fields[i].name, key)) continue;
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
      if (m_slots[slot].field >= 0 && !(m_slots[slot].key == key)) continue;
      if (m_slots[slot].field < 0) m_slots[slot] = {key, static_cast<int>(i)};
      break;
    }
  }
}

int FieldNameIndex::find(std::string_view name) const {
  if (name.empty() || m_slots.empty()) return -1;
  Key key;
  if (!keyOf(name, key)) return -1;
  for (std::size_t slot = slotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
    if (m_slots[slot].field < 0) return -1;
    if (m_slots[slot].key == key) return m_slots[slot].field;
  }
}

namespace {

// The eight bytes with ASCII a-z made A-Z, all at once.
std::uint64_t upperWord(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t low7 = bytes & ~kHigh;
  const std::uint64_t fromA = low7 + (0x80 - 'a') * kOnes;      // high bit set where the byte is >= 'a'
  const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit set where the byte is > 'z'
  const std::uint64_t lower = fromA & ~pastZ & ~bytes & kHigh;
  return bytes ^ (lower >> 2);
}

// Bytes p[0..n) of a name, n at most 8, as a little-endian word with zeros above: whole-word loads that
// may overlap, none past the end.
std::uint64_t loadWord(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t first = 0, last = 0;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    return first | (std::uint64_t{last} << ((n - 4) * 8));
  }
  if (n == 0) return 0;
  const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])} << (i * 8); };
  return byte(0) | byte(n / 2) | byte(n - 1);
}

}  // namespace

bool FieldNameIndex::keyOf(std::string_view name, Key& key) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  if (name.size() > 2 * kWord) return false;
  const std::size_t low = std::min(name.size(), kWord);
  key = {upperWord(loadWord(name.data(), low)), upperWord(loadWord(name.data() + low, name.size() - low))};
  return true;
}

std::size_t FieldNameIndex::slotOf(const Key& key) const {
  const std::uint64_t mixed = (key.low ^ (key.high * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(mixed >> m_shift);
}

}  // namespace dbf
