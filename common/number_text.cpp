/*
 * Reads a double from loosely typed text and writes one back with a fixed number of decimals,
 * optionally padded to a width. Both directions turn negative zero into plain zero.
 */
#include "common/number_text.h"

#include <charconv>
#include <cstdio>

#include "common/rounding.h"

namespace common {

double val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool separatorSeen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if ((c == ',' || c == '.') && !separatorSeen) {
      // The first comma or point is the decimal mark and a second one ends the number, so
      // "1.234,5" reads as 1.234.
      separatorSeen = true;
      number += '.';
    } else {
      break;
    }
  }
  // Stays 0 when no digits were read, since from_chars leaves it untouched on failure.
  double result = 0;
  std::from_chars(number.data(), number.data() + number.size(), result);
  return result == 0 ? 0.0 : result;
}

std::string numberText(double value, int decimals, char decimalSeparator) {
  const double rounded = round(value, decimals);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, rounded == 0 ? 0.0 : rounded);
  std::string text(buffer);
  if (decimalSeparator != '.') {
    if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
  }
  return text;
}

std::string str(double value, int width, int decimals, char decimalSeparator) {
  const std::string text = numberText(value, decimals, decimalSeparator);
  if (width <= 0) return text;
  // 12.5 with two decimals is the five characters "12.50", so a width of 4 gives "****".
  if (text.size() > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace common
