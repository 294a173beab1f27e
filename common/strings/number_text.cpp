#include "common/strings/number_text.h"

#include <cstdio>

#include "common/strings/rounding.h"
#include "dbf/field_codec.h"

namespace common {

double val(std::string_view text) { return dbf::parseNumber(text); }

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
  if (text.size() > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace common
