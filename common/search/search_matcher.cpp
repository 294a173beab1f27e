/*
 * Tests search terms against a text, either as UTF-8 or as the bytes of a single-byte code page.
 * SearchMatcher sends terms and texts through the same prepare and then looks for substrings.
 * StoredTextMatcher takes its terms from a SearchMatcher and turns them into form numbers; its
 * constructor builds the byte tables that the other methods only read. Its matches combines the
 * terms by AND or OR, occurs picks likely places sixteen at a time, and occursAt confirms each of
 * them.
 */
#include "common/search/search_matcher.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common::search {

namespace {

using Mask = signed char __attribute__((vector_size(16)));

using Bytes = unsigned char __attribute__((vector_size(16)));

// The bit and value of bytes as Term keeps them; false when they are neither one byte nor two that differ in
// one bit only.
bool byBit(const std::string& bytes, unsigned char& bit, unsigned char& value) {
  // bit keeps the 0 that Term gives it, so the later test (b | 0) == value is plain equality.
  if (bytes.size() == 1) {
    value = static_cast<unsigned char>(bytes[0]);
    return true;
  }
  if (bytes.size() != 2) return false;
  // For 'A' (0x41) and 'a' (0x61) bit is 0x20 and value 0x61; both bytes give 0x61 once the bit is
  // set, and no other byte does.
  bit = static_cast<unsigned char>(bytes[0] ^ bytes[1]);
  value = static_cast<unsigned char>(bytes[0] | bit);
  return bit != 0 && (bit & (bit - 1)) == 0;
}

// Bit i set for each set byte i of mask.
unsigned placesOf(Mask mask) {
#ifdef __SSE2__
  // A vector comparison leaves each byte 0 or all ones, so its top bit, which this instruction
  // collects, is enough.
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#else
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= mask[i] != 0 ? 1u << i : 0u;
  return bits;
#endif
}

}  // namespace

SearchMatcher::SearchMatcher(const SearchOptions& options)
    : m_either(options.either), m_withoutBlanks(options.withoutBlanks), m_caseSensitive(options.caseSensitive) {
  for (const std::string& term : {options.term1, options.term2}) {
    std::string prepared = prepare(alltrim(term));
    if (!prepared.empty()) m_terms.push_back(std::move(prepared));
  }
}

std::string SearchMatcher::prepare(std::string_view text) const {
  std::string prepared(text);
  if (m_withoutBlanks) std::erase(prepared, ' ');
  return m_caseSensitive ? prepared : upper(prepared);
}

bool SearchMatcher::matchesPrepared(std::string_view prepared) const {
  // Needed for AND: all_of over no terms would be true and every text would match.
  if (m_terms.empty()) return false;
  const auto occurs = [&](const std::string& term) { return prepared.find(term) != std::string_view::npos; };
  return m_either ? std::any_of(m_terms.begin(), m_terms.end(), occurs)
                  : std::all_of(m_terms.begin(), m_terms.end(), occurs);
}

bool SearchMatcher::matches(std::string_view text) const { return matchesPrepared(prepare(text)); }

StoredTextMatcher::StoredTextMatcher(const SearchOptions& options, platform::CodePage codePage)
    : m_either(options.either), m_withoutBlanks(options.withoutBlanks), m_caseSensitive(options.caseSensitive) {
  // Every byte's character, and the distinct treated forms, numbered in the order met.
  std::vector<char32_t> forms;
  m_asciiBytes.fill(-1);
  for (int b = 0; b < 256; ++b) {
    const std::string utf8 = platform::toUtf8(std::string(1, static_cast<char>(b)), codePage);
    std::size_t pos = 0;
    const char32_t character = platform::decodeUtf8(utf8, pos);
    m_bytes.emplace_back(character, static_cast<char>(b));
    if (character < 0x80) m_asciiBytes[character] = static_cast<short>(b);
    if (character == U' ') m_blank = static_cast<char>(b);
    const char32_t form = m_caseSensitive ? character : upperChar(character);
    // There are at most 256 forms, one per byte, so each number fits a char. Unless case counts,
    // 'a' and 'A' share one number.
    auto known = std::find(forms.begin(), forms.end(), form);
    if (known == forms.end()) known = forms.insert(forms.end(), form);
    m_fold[static_cast<std::size_t>(b)] = static_cast<char>(known - forms.begin());
  }
  std::sort(m_bytes.begin(), m_bytes.end());
  const SearchMatcher prepared(options);
  for (const std::string& term : prepared.terms()) {
    std::string numbers;
    for (std::size_t pos = 0; pos < term.size();) {
      const auto known = std::find(forms.begin(), forms.end(), platform::decodeUtf8(term, pos));
      // Stopping early leaves numbers shorter than the term, which the length comparison below
      // detects.
      if (known == forms.end()) break;
      numbers += static_cast<char>(known - forms.begin());
    }
    if (numbers.size() == platform::utf8Length(term)) {
      Term stored;
      stored.forms = numbers;
      for (int b = 0; b < 256; ++b) {
        // Several bytes can share a form: for a term beginning with "A" these are the bytes of 'A'
        // and 'a' when case does not count.
        if (m_fold[static_cast<std::size_t>(b)] == numbers.front()) stored.firstBytes += static_cast<char>(b);
        if (m_fold[static_cast<std::size_t>(b)] == numbers.back()) stored.lastBytes += static_cast<char>(b);
      }
      // When the first end fails, the last is not worked out; its bit and value count only while
      // byBit is true.
      stored.byBit = byBit(stored.firstBytes, stored.firstBit, stored.firstValue) &&
                     byBit(stored.lastBytes, stored.lastBit, stored.lastValue);
      m_terms.push_back(std::move(stored));
    } else {
      m_termMissing = true;
    }
  }
}

bool StoredTextMatcher::appendEncoded(std::string& text, std::string_view utf8) const {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80 && m_asciiBytes[lead] >= 0) {
      text += static_cast<char>(m_asciiBytes[lead]);
      ++pos;
      continue;
    }
    const char32_t character = platform::decodeUtf8(utf8, pos);
    // The comparison looks at the character only, so the '\0' has no effect, and of several bytes
    // for one character the first in sort order is taken.
    const auto found = std::lower_bound(m_bytes.begin(), m_bytes.end(), std::pair<char32_t, char>(character, '\0'),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (found == m_bytes.end() || found->first != character) return false;
    text += found->second;
  }
  return true;
}

bool StoredTextMatcher::matches(std::string& text) const {
  // A term that cannot occur decides an AND search at once; with OR the other term may still be
  // found.
  if (m_terms.empty() || (m_termMissing && !m_either)) return false;
  // This changes the caller's string, so afterwards it no longer holds the blanks between the
  // fields.
  if (m_withoutBlanks) std::erase(text, m_blank);
  const auto found = [&](const Term& term) { return occurs(text, term); };
  return m_either ? std::any_of(m_terms.begin(), m_terms.end(), found)
                  : std::all_of(m_terms.begin(), m_terms.end(), found);
}

bool StoredTextMatcher::occursAt(const char* at, const Term& term) const {
  for (std::size_t i = 0; i < term.forms.size(); ++i) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and index
    // outside the table.
    if (m_fold[static_cast<unsigned char>(at[i])] != term.forms[i]) return false;
  }
  return true;
}


// Sixteen places at a time: a place whose byte has the term's first form and whose byte a term length
// further has its last is tested whole.
bool StoredTextMatcher::occurs(std::string_view text, const Term& term) const {
  constexpr std::size_t kMostBytes = 4;
  const std::size_t length = term.forms.size();
  // Keeps the unsigned subtraction below from wrapping around.
  if (text.size() < length) return false;
  const std::size_t places = text.size() - length + 1;
  std::size_t place = 0;
  const auto test = [&](Mask candidates, const char* at) {
    // Each set bit is the offset of a candidate; bits & (bits - 1) drops the lowest one, so
    // candidates are tested from left to right.
    for (unsigned bits = placesOf(candidates); bits != 0; bits &= bits - 1) {
      if (occursAt(at + std::countr_zero(bits), term)) return true;
    }
    return false;
  };
  const auto load = [](const char* at) {
    Bytes v;
    // Copied because a place in the text need not be aligned for a vector.
    std::memcpy(&v, at, sizeof v);
    return v;
  };
  if (term.byBit) {
    const Bytes firstBit = Bytes{} + term.firstBit, firstValue = Bytes{} + term.firstValue;
    const Bytes lastBit = Bytes{} + term.lastBit, lastValue = Bytes{} + term.lastValue;
    // With 20 bytes of text and a term of 5 there are 16 places, so one step covers them all. The
    // second load starts 4 bytes further and ends exactly at byte 20; the bound on places keeps
    // both loads inside the text.
    for (; place + 16 <= places; place += 16) {
      const char* at = text.data() + place;
      if (test(Mask((load(at) | firstBit) == firstValue) & Mask((load(at + length - 1) | lastBit) == lastValue), at))
        return true;
    }
  } else if (term.firstBytes.size() <= kMostBytes && term.lastBytes.size() <= kMostBytes) {
    std::array<Bytes, kMostBytes> first{}, last{};
    const auto spread = [](std::array<Bytes, kMostBytes>& vectors, const std::string& bytes) {
      for (std::size_t i = 0; i < bytes.size(); ++i) vectors[i] = Bytes{} + static_cast<unsigned char>(bytes[i]);
    };
    spread(first, term.firstBytes);
    spread(last, term.lastBytes);
    const auto anyOf = [&](const char* at, const std::array<Bytes, kMostBytes>& bytes, std::size_t count) {
      const Bytes v = load(at);
      // bytes[0] is always filled, since a term's forms come from bytes and each end therefore has
      // at least one.
      Mask mask = v == bytes[0];
      for (std::size_t i = 1; i < count; ++i) mask |= v == bytes[i];
      return mask;
    };
    for (; place + 16 <= places; place += 16) {
      const char* at = text.data() + place;
      if (test(anyOf(at, first, term.firstBytes.size()) & anyOf(at + length - 1, last, term.lastBytes.size()), at))
        return true;
    }
  }
  // Takes the places left over, fewer than sixteen after a vector loop, or all of them when an end
  // of the term has more than kMostBytes bytes.
  for (; place < places; ++place) {
    if (occursAt(text.data() + place, term)) return true;
  }
  return false;
}

}  // namespace common::search
