/*
 * Converts between Excel's object model values and the notation of the file, and formats numbers
 * as a cell shows them. The functions keep no state, so they can be called in any order.
 */
#include "xlauto/excel_notation.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace xlauto {
namespace {

// Entry 0 holds palette index 1. Colours repeat, as 0x000080 at indexes 11 and 25, so a colour
// does not lead back to one index.
constexpr uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Digits of value with decimals places, grouped by thousands when grouped.
std::string fixed(double value, int decimals, bool grouped) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value));
  std::string digits(text);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  if (grouped) {
    // Works from the right so that earlier insertions do not shift later positions: "1234567" gets
    // commas at 4 and 1, giving "1,234,567". Stopping at 0 keeps "123456" from starting with a
    // comma.
    for (long at = static_cast<long>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  }
  return (value < 0 ? "-" : "") + whole + (point == std::string::npos ? "" : digits.substr(point));
}

}  // namespace

// On false, rgb keeps the caller's value.
bool paletteColour(long index, uint32_t& rgb) {
  if (index < 1 || index > 56) return false;
  rgb = kPalette[index - 1];
  return true;
}

uint32_t rgbOfExcelColour(long colour) {
  // The mask drops bits above the three colour bytes, so the last shift yields blue alone.
  const auto bgr = static_cast<uint32_t>(colour) & 0xFFFFFF;
  return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
}

std::string fileFormula(std::string_view formula) {
  std::string out;
  bool inString = false;
  for (char c : formula) {
    // A doubled quote inside a literal toggles twice, so the text after it still counts as string.
    if (c == '"') inString = !inString;
    if (inString || c == '"') {
      out += c;
    } else if (c != ' ') {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

// Formats are compared as exact strings. 0.125 as percent gives "12.5%", 1234.5 as currency
// "1,234.50 €".
std::string shownNumber(double value, const std::string& numberFormat) {
  if (numberFormat == kNumberFormat) return fixed(value, 2, false);
  if (numberFormat == kCurrencyFormat) return fixed(value, 2, true) + " €";
  if (numberFormat == kPercentFormat) return fixed(value * 100, 1, false) + "%";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace xlauto
