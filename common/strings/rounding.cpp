#include "common/strings/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace common {

double round(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // The shortest decimal text that reads back as the same double is the "decimal value" of the number.
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
  if (ec != std::errc()) return value;
  std::string text(digits, end);
  const std::size_t ePos = text.find('e');
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  const bool negative = text[0] == '-';
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  // value = 0.mantissa × 10^(exponent + 1); keep (exponent + 1 + decimals) digits.
  const long keep = static_cast<long>(exponent) + 1 + decimals;
  if (keep < 0) return negative ? -0.0 : 0.0;
  if (static_cast<std::size_t>(keep) >= mantissa.size()) return value;
  const bool up = mantissa[keep] >= '5';
  std::string kept = mantissa.substr(0, keep);
  if (up) {
    long i = keep - 1;
    for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  if (kept.empty()) kept = "0";
  const std::string rounded = (negative ? "-" : "") + kept + "e" + std::to_string(-decimals);
  double result = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  return result;
}

}  // namespace common
