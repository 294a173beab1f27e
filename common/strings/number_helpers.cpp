/*
 * Small number helpers: a check digit for codes, the difference of two values in percent, and
 * hexadecimal text. They keep no state and report unusable input through the result, as an empty
 * text or "####.##" texts, so callers have to look for these.
 */
#include "common/strings/number_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/strings/number_text.h"
#include "platform/utf8.h"

namespace common {

std::string PRUEFZIFFER(std::string_view code) {
  const bool ascii = std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::size_t length = ascii ? code.size() : platform::utf8Length(code);
  if (length != 7 && length != 12) return {};
  // Weights 1 and 3 alternate so that the rightmost character has weight 3.
  int sum = 0;
  // index counts characters and pos bytes, as the weights go by character. A non-digit adds
  // nothing but still takes up a place.
  std::size_t index = 0;
  for (std::size_t pos = 0; pos < code.size(); ++index) {
    const char32_t c = ascii ? static_cast<char32_t>(code[pos++]) : platform::decodeUtf8(code, pos);
    const int weight = (length - index) % 2 == 1 ? 3 : 1;
    if (c >= U'0' && c <= U'9') sum += static_cast<int>(c - U'0') * weight;
  }
  // 1234568 sums to 63 and gets 7; 1234567 sums to 60 and gets 0, where the subtraction alone
  // would give 10, no single digit.
  const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
  return std::string(code) + static_cast<char>('0' + check);
}

DiffProzent DIFF_PROZENT(std::optional<double> value1, std::optional<double> value2, int diffDecimals,
                         int percentDecimals, bool absolute) {
  DiffProzent result;
  // Both values serve as divisors below, so neither may be 0.
  if (!value1 || !value2 || *value1 == 0 || *value2 == 0) {
    result.texts = {"####.##", "####.##", "####.##"};
    return result;
  }
  const double difference = *value2 - *value1;
  double larger = *value1;
  double smaller = *value2;
  if (smaller > larger) std::swap(larger, smaller);
  // For 80 and 100, in either order, below is 20 and above -25; absolute makes that 25 but leaves
  // the sign of the difference.
  double below = (1 - smaller / larger) * 100;
  double above = (1 - larger / smaller) * 100;
  if (absolute) {
    below = std::fabs(below);
    above = std::fabs(above);
  }
  result.numbers = {difference, below, above};
  result.texts = {numberText(difference, diffDecimals), numberText(below, percentDecimals),
                  numberText(above, percentDecimals)};
  return result;
}

std::string REST(int number) {
  if (number >= 10 && number <= 15) return std::string(1, static_cast<char>('A' + number - 10));
  return std::to_string(number);
}

std::string DEC_HEX(long long number) {
  // Keeps the low 32 bits only, so -1 gives FFFFFFFF.
  auto value = static_cast<std::uint32_t>(static_cast<std::uint64_t>(number));
  std::string digits;
  do {
    digits.insert(0, REST(static_cast<int>(value % 16)));
    value /= 16;
  } while (value != 0);
  // Pads a single digit only: 10 gives 0A, 256 stays 100.
  if (digits.size() == 1) digits.insert(0, "0");
  return digits;
}

std::string DEC_HEX(std::string_view number) { return DEC_HEX(static_cast<long long>(val(number))); }

}  // namespace common
