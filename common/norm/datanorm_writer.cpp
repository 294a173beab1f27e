/*
 * Turns texts and numbers into the lines of a DATANORM 4 file and keeps no state between calls.
 * Data lines rely on their separators, and the joining step checks nothing, so texts have to lose
 * their ";" and numbers be rounded before they are joined. The header has no separators; padding
 * to the widths in header::kFields puts each part in its column. The raw-material weight is
 * matched against a rule table whose order decides the factor.
 */
#include "common/norm/datanorm_writer.h"

#include <algorithm>
#include <cstdio>

#include "common/norm/datanorm_format.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::norm::datanorm::v4 {

namespace {

// The width of field n (1-based) of the fixed-column header.
long width(std::size_t n) {
  const header::Columns& columns = header::kFields[n - 1];
  // Both ends belong to the field: columns 89 to 123 give 35.
  return static_cast<long>(columns.last - columns.first + 1);
}

// A whole number as text; -0 as "0".
std::string integerText(double whole) {
  char text[32];
  // "%.0f" would print -0.0 as "-0", and the comparison with 0 catches that. It may also turn 2.5
  // into "2", so callers round first.
  std::snprintf(text, sizeof text, "%.0f", whole == 0 ? 0.0 : whole);
  return text;
}

// The rules of the raw-material weight, first match wins: the decimals of the text they take, the range of
// the weight (ends included; the negative range has one digit fewer), the value as weight × multiplier ÷
// divisor and the factor code.
struct WeightRule {
  int minimumDecimals;
  int maximumDecimals;
  double low, high, negativeLow;  // low ... high or negativeLow ... -low
  double multiplier, divisor;
  std::string_view factor;
};
// 12.34 gives 1234 with factor 1. 12345.67 is past the first rule and has too many decimals for
// the second, so it becomes 12346 with factor 100.
constexpr WeightRule kWeightRules[] = {
    {2, 99, 0.01, 9999.99, -999.99, 100, 1, "1"},    {1, 1, 0.1, 99999.9, -9999.9, 10, 1, "10"},
    {0, 99, 1, 999999, -99999, 1, 1, "100"},         {0, 99, 10, 9999999, -999999, 1, 10, "1000"},
    {0, 99, 100, 99999999, -9999999, 1, 100, "10000"},
};
constexpr std::size_t kWeightWidth = 6;

bool applies(const WeightRule& rule, int decimals, double w) {
  if (decimals < rule.minimumDecimals || decimals > rule.maximumDecimals) return false;
  // The minus sign takes one of the six characters, hence the shorter negative range.
  return (w >= rule.low && w <= rule.high) || (w >= rule.negativeLow && w <= -rule.low);
}

}  // namespace

std::string headerRecord(std::string_view creationDate, std::string_view information, std::string_view copyright) {
  // The last two digits of the date are taken from its end, which drops the century: "24122025"
  // becomes "241225".
  const long text = width(header::kText1);
  return "V " + left(creationDate, 4) + right(creationDate, 2) + padr(information, text) +
         padr(substr(information, text + 1), width(header::kText2)) + padr(alltrim(copyright), width(header::kText3)) +
         std::string(header::kVersionText) + "EUR\r\n";
}

std::string customerRecord(std::string_view customerNumber) {
  const std::string number = alltrim(customerNumber);
  return number.empty() ? std::string() : "K;;" + number + "; ;\r\n";
}

// An empty field still gets its separator, which keeps the later fields at their numbers.
std::string dataRecord(const StringList& fields) {
  std::string line;
  for (const std::string& field : fields) {
    line += field;
    line += kSeparator;
  }
  return line + "\r\n";
}

std::string wholeNumber(double value, double scale) { return integerText(round(value * scale, 0)); }

std::string textField(std::string_view text) { return strtran(text, kSeparator, ","); }

// Searches backwards from the limit and keeps the break character. "Kabel NYM-J" with a limit of 9
// gives "Kabel " with its blank; the "-" lies past the limit and is not seen.
std::string TRENNESTRING(std::string_view text, std::size_t maxLength, std::string_view breakCharacters) {
  if (len(text) <= maxLength) return std::string(text);
  const std::string cut = left(text, static_cast<long>(maxLength));
  for (long i = static_cast<long>(maxLength); i >= 1; --i) {
    if (at(substr(cut, i, 1), breakCharacters) > 0) return left(cut, i);
  }
  return cut;
}

CuWeight DATANORM_CUGEW_FAKTOR(std::string_view weightText) {
  const std::string text = alltrim(strtran(weightText, ",", "."));
  const std::size_t point = text.find('.');
  // Decimals are counted in the text, not the number, so "12,50" has two and gives 1250 with
  // factor 1.
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(len(text.substr(point + 1)));
  CuWeight result;
  result.weight = round(val(text), std::min(decimals, 2));
  for (const WeightRule& rule : kWeightRules) {
    if (!applies(rule, decimals, result.weight)) continue;
    std::string value = integerText(round(result.weight * rule.multiplier / rule.divisor, 0));
    // Rounding can carry into a seventh digit: 9999999 ÷ 10 is 999999.9, which rounds to 1000000
    // and is taken back to 999999.
    if (len(value) > kWeightWidth) value = integerText(std::stod(value) - 1);
    result.value = value;
    result.factor = rule.factor;
    break;
  }
  return result;
}

}  // namespace common::norm::datanorm::v4
