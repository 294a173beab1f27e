#include "common/strings/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace common {

double round(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // The shortest decimal text that reads back as the same double is the "decimal value" of the number.
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (ec != std::errc()) return value;
  const bool negative = text[0] == '-';
  const char* ePos = std::find(text, end, 'e');
  const char* exponentText = ePos + 1;
  if (exponentText < end && *exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);
  // The mantissa's digits from position 2 on: room in front for a carry and the sign.
  char rounded[64];
  std::size_t begin = 2, stop = 2;
  for (const char* c = text + (negative ? 1 : 0); c < ePos; ++c) {
    if (*c != '.') rounded[stop++] = *c;
  }
  // value = 0.mantissa × 10^(exponent + 1); keep (exponent + 1 + decimals) digits.
  const long keep = static_cast<long>(exponent) + 1 + decimals;
  if (keep < 0) return negative ? -0.0 : 0.0;
  if (static_cast<std::size_t>(keep) >= stop - begin) return value;
  const bool up = rounded[begin + keep] >= '5';
  stop = begin + static_cast<std::size_t>(keep);
  if (up) {
    std::size_t i = stop;
    for (; i > begin && rounded[i - 1] == '9'; --i) rounded[i - 1] = '0';
    if (i > begin) {
      ++rounded[i - 1];
    } else {
      rounded[--begin] = '1';
    }
  }
  if (begin == stop) rounded[stop++] = '0';
  if (negative) rounded[--begin] = '-';
  rounded[stop++] = 'e';
  const char* last = std::to_chars(rounded + stop, rounded + sizeof rounded, -decimals).ptr;
  double result = 0;
  std::from_chars(rounded + begin, last, result);
  return result;
}

}  // namespace common
