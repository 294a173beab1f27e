#include "common/norm/csv_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/domain/text_markup.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::norm::csv {
namespace {

std::string lineBreaks(std::string_view text) { return strtran(text, "\r\n", " \n"); }

// A rate or percentage from a text, written with the decimals of that text.
std::string rateText(std::string_view text) { return numberText(val(text), placesOf(text)); }

}  // namespace

std::string currencySuffix(std::string_view currency) {
  return currency == "EUR" ? std::string(" € ") : " " + std::string(currency) + " ";
}

std::string timeText(double minutes) {
  const long long seconds = std::llround(std::max(0.0, minutes) * 60);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string quotedText(std::string_view text, std::optional<std::string_view> separator) {
  const std::string broken = lineBreaks(alltrim(text));
  return "\"" + (separator ? MASK(broken, *separator) : broken) + "\"";
}

std::string treeGroupLine(std::string_view code, std::string_view name, std::string_view separator) {
  const std::string trimmed = alltrim(code);
  const std::string line = "\"" + trimmed + ".\"" + std::string(separator) + "\"" + MASK(alltrim(name), separator) + "\"";
  return (len(trimmed) <= 2 ? line : std::string(separator) + line) + std::string(kCrLf);
}

std::string treePositionLine(std::string_view number, std::string_view text, std::string_view separator) {
  const std::string s(separator);
  return s + s + "\" " + alltrim(number) + "\"" + s + quotedText(text, separator) + std::string(kCrLf);
}

std::string positionLine(const PositionRecord& p, const PositionOptions& options) {
  constexpr std::string_view kSeparator = ";";
  const std::string texts = "\" " + alltrim(p.number) + "\";" + quotedText(p.info, kSeparator) + ";" +
                            quotedText(p.shortText, kSeparator) + ";" +
                            quotedText(p.preText + " " + p.longText, kSeparator);
  const int d = options.decimals;
  const std::string c = currencySuffix(options.currency);
  const double rate = val(p.wageRate), surcharge = val(p.surcharge);
  const double wage = round(p.minutes * rate / 60, d);
  const double material = round(p.material * (1 + surcharge / 100), d);
  return DELTAGS(texts, options.hints, HintPrefix::EveryBlock) + ";" + " " + numberText(p.material, 2) + c + ";" +
         " " + rateText(p.surcharge) + "%;" + " " + numberText(material, d) + c + ";" + " " +
         numberText(p.minutes, 2) + ";" + timeText(p.minutes) + ";" + " " + rateText(p.wageRate) + c + ";" + " " +
         numberText(wage, d) + c + ";" + " " + numberText(wage + material, d) + c + ";" + " 1;" + p.unit + ";" +
         (p.chapter ? quotedText(*p.chapter, kSeparator) : std::string(kNoChapter)) + ";" +
         (p.group ? quotedText(*p.group, std::nullopt) : std::string(kNoGroup)) + std::string(kCrLf);
}

}  // namespace common::norm::csv
