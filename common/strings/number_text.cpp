/*
 * Turns doubles into decimal text and takes such text apart again. numberText rounds with
 * common::round before it prints, so the digits follow that rule and not the binary value, and str
 * puts the fixed width around its result. val leaves the reading to dbf::parseNumber.
 */
#include "common/strings/number_text.h"

#include <charconv>
#include <cstdio>

#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "dbf/field_codec.h"

namespace common {

double val(std::string_view text) { return dbf::parseNumber(text); }

std::string numberText(double value, int decimals, char decimalSeparator) {
  const double rounded = round(value, decimals);
  // Negative decimals round before the point but print no places: 1234 with -2 becomes 1200 and
  // "1200".
  const int places = decimals < 0 ? 0 : decimals;
  // Rounding -0.001 to two places yields -0.0; the tests for 0 below print it as "0,00", without a
  // minus sign.
  char buffer[400];
  // Fixed notation as printf's "%.*f" writes it; printf only for texts longer than the buffer.
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, places);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (error != std::errc()) {
    std::snprintf(buffer, sizeof buffer, "%.*f", places, rounded == 0 ? 0.0 : rounded);
    text = buffer;
  }
  if (decimalSeparator != '.') {
    if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
  }
  return text;
}

std::string str(double value, int width, int decimals, char decimalSeparator) {
  const std::string text = numberText(value, decimals, decimalSeparator);
  if (width <= 0) return text;
  // Cut digits would read as a different number, hence the asterisks: 1234.5 with two places is
  // "1234,50", seven characters, and gives "*****" in width 5.
  if (text.size() > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

int placesOf(std::string_view numberText) {
  const std::string text = alltrim(numberText);
  const std::size_t separator = text.find_first_of(",.");
  if (separator == std::string::npos) return 0;
  int places = 0;
  for (std::size_t i = separator + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++places;
  return places;
}

}  // namespace common
