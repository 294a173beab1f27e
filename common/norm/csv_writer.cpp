/*
 * Builds the text lines of two exports: calculated catalogue positions with their group tree, and
 * an article list as CSV or tab-separated text. The functions only return strings and keep no
 * state. For the article list, the head, the lines and the closing text share one options object,
 * which decides the separator and the optional columns. The same options must go to all three, or
 * headings and values no longer line up.
 */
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

// A lone LF stays inside a quoted cell, while CR LF remains the end of a record.
std::string lineBreaks(std::string_view text) { return strtran(text, "\r\n", " \n"); }

// A rate or percentage from a text, written with the decimals of that text.
std::string rateText(std::string_view text) { return numberText(val(text), placesOf(text)); }

}  // namespace

std::string currencySuffix(std::string_view currency) {
  return currency == "EUR" ? std::string(" € ") : " " + std::string(currency) + " ";
}

// Rounded to whole seconds before splitting, so 90.5 minutes give 01:30:30 and no part can reach
// 60 by rounding. Negative times count as zero, and hours may grow beyond two digits.
std::string timeText(double minutes) {
  const long long seconds = std::llround(std::max(0.0, minutes) * 60);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Trimming comes first, so that line breaks are replaced only within the trimmed text. Without a
// separator nothing is masked.
std::string quotedText(std::string_view text, std::optional<std::string_view> separator) {
  const std::string broken = lineBreaks(alltrim(text));
  return "\"" + (separator ? MASK(broken, *separator) : broken) + "\"";
}

std::string treeGroupLine(std::string_view code, std::string_view name, std::string_view separator) {
  const std::string trimmed = alltrim(code);
  const std::string line = "\"" + trimmed + ".\"" + std::string(separator) + "\"" + MASK(alltrim(name), separator) + "\"";
  // The length of the code sets the column: one or two characters start in the first column,
  // longer codes in the second. treePositionLine() puts its number in the third.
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
  // Wage and material are rounded separately and the total is the sum of the rounded values, so it
  // matches the printed columns. With 30 minutes at a rate of 50, wage is 25; material of 10 with
  // a surcharge of 20 gives 12, total 37.
  const double wage = round(p.minutes * rate / 60, d);
  const double material = round(p.material * (1 + surcharge / 100), d);
  // DELTAGS runs over the four text columns joined together, before the number columns, chapter
  // and group are appended, so these are not touched by it.
  return DELTAGS(texts, options.hints, HintPrefix::EveryBlock) + ";" + " " + numberText(p.material, 2) + c + ";" +
         " " + rateText(p.surcharge) + "%;" + " " + numberText(material, d) + c + ";" + " " +
         numberText(p.minutes, 2) + ";" + timeText(p.minutes) + ";" + " " + rateText(p.wageRate) + c + ";" + " " +
         numberText(wage, d) + c + ";" + " " + numberText(wage + material, d) + c + ";" + " 1;" + p.unit + ";" +
         (p.chapter ? quotedText(*p.chapter, kSeparator) : std::string(kNoChapter)) + ";" +
         (p.group ? quotedText(*p.group, kSeparator) : std::string(kNoGroup)) + std::string(kCrLf);
}

}  // namespace common::norm::csv

namespace common::norm::csv {
namespace {

// A text column of an article line: a separator in it made "," (a blank in the text list), so that it
// cannot split the line.
std::string articleText(std::string_view text, const ArticleListOptions& options) {
  return strtran(text, articleListSeparator(options), options.csv ? "," : " ");
}

// What title and closing lines begin with, so that their text stands in the article-text column.
std::string textColumn(const ArticleListOptions& options) {
  const std::string sep(articleListSeparator(options));
  return sep + sep;
}

// A price column: "0,00" without its price flag; else the base in hundredths as money rounded to the
// decimals, with the raw-material amount when it is calculated in, per single unit.
std::string priceColumn(const ArticleListOptions& options, std::string_view flag, double base, double rawAmount,
                        long divisor) {
  // The divisor is applied last, to price and raw-material amount together. A base of 12345 is
  // 123.45; with a raw amount of 5.55 and divisor 100 the column shows 1,29. The raw amount must
  // therefore refer to the same price unit as the base.
  if (alltrim(flag).empty()) return "0,00 " + options.currency;
  double amount = round(base / 100, options.decimals);
  if (options.rawCalculation) amount += rawAmount;
  return numberText(amount / divisor, 2) + " " + options.currency;
}

}  // namespace

std::string CSV_VAL(std::string_view value, bool csv) {
  std::string trimmed = alltrim(value);
  // A number made up of digits alone gets a final dot in CSV mode, so 4711 becomes "4711."; an
  // empty value or one with other characters, such as 47-11, is only trimmed.
  const bool digits = !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (csv && digits) trimmed += '.';
  return trimmed;
}

std::string_view articleListSeparator(const ArticleListOptions& options) { return options.csv ? ";" : "\t"; }

// The time comes from the caller, so the same input gives the same head. The optional headings
// must stay in the order in which articleListLine() appends its values.
std::string articleListHead(const ArticleListOptions& options, std::string_view currencyField,
                            const std::vector<RawQuotation>& quotations, const std::tm& now) {
  const std::string sep(articleListSeparator(options));
  const std::string p = textColumn(options);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d.%m.%Y - %H:%M:%S", &now);
  std::string h = p + "Artikel-Druck vom " + stamp + " Uhr" + std::string(kCrLf);
  h += p + (options.netPrice ? "Netto-" : "") + (options.listPrice ? " Listen-" : "") + "Preis in " +
       std::string(currencyField) + " " + (options.rawCalculation ? ", inklusive" : ", ohne") + " Rohstoffzuschlag" +
       " " + (options.constructionTime ? ", inklusive" : ", ohne") + " Bauzeit" + std::string(kCrLf);
  h += p + "Artikel-Menge = 1  ";
  if (options.rawCalculation) {
    for (const RawQuotation& q : quotations) h += "  " + q.kind + " " + trimmedNumberText(q.quotation) + "  ";
  }
  if (options.rawAmount) h += " Rohstoffpreis für Menge = 1 ";
  h += std::string(kCrLf) + p + std::string(80, '-') + std::string(kCrLf) + std::string(kCrLf);
  h += "GH-KZ" + sep + "GH-NR" + sep + "ARTIKELTEXT" + sep + "HERSTELLER";
  if (options.netPrice) h += sep + "NETTO";
  if (options.listPrice) h += sep + "LISTE";
  if (options.rawAmount) h += sep + "ROHSTOFF";
  if (options.constructionTime) h += sep + "Bauzeit/min";
  if (options.gtin) h += sep + "GTIN/EAN";
  if (options.makerNumber) h += sep + "Hersteller-NR";
  return h + std::string(kCrLf);
}

// Codes 2, 3 and 4 stand for 10, 100 and 1000, and other values from 1 up are taken as the
// quantity itself, cut to a whole number. Blank, zero or negative gives 1, so callers can divide
// without a check.
long articleListDivisor(std::string_view priceUnit) {
  const double code = val(priceUnit);
  if (code == 2) return 10;
  if (code == 3) return 100;
  if (code == 4) return 1000;
  return code >= 1 ? static_cast<long>(code) : 1;
}

std::string articleListLine(const ArticleListOptions& options, const ListedArticle& a, double rawAmount,
                            const ListedTime& time) {
  const std::string sep(articleListSeparator(options));
  const long divisor = articleListDivisor(a.priceUnit);
  std::string line = articleText(alltrim(a.supplier), options) + sep + CSV_VAL(a.number, options.csv) + sep +
                     articleText(alltrim(a.text1) + " " + alltrim(a.text2) + " " + alltrim(a.type), options) + sep +
                     articleText(alltrim(a.maker), options);
  if (options.netPrice) {
    const double own = val(a.ownPrice);
    // The own price wins over the net price unless it is zero, but the net flag still decides
    // whether a price is shown at all.
    line += sep + priceColumn(options, a.netFlag, own != 0 ? own : val(a.netPrice), rawAmount, divisor);
  }
  if (options.listPrice) line += sep + priceColumn(options, a.listFlag, val(a.listPrice), rawAmount, divisor);
  if (options.rawAmount) {
    // The separator is written even when there is no amount, which leaves the cell empty and keeps
    // the following columns in place.
    line += sep;
    if (rawAmount != 0) line += numberText(rawAmount / divisor, 4) + " " + options.currency;
  }
  if (options.constructionTime) {
    // "--" means that no reference was found; a reference without minutes shows as zero.
    line += sep + (!time.referenceFound ? std::string("--") : numberText(time.minutes.value_or(0), 2));
  }
  if (options.gtin) line += sep + CSV_VAL(a.gtin, options.csv);
  const std::string makerNumber = CSV_VAL(a.makerNumber, options.csv);
  // An empty maker number drops its separator too. This shifts nothing because the column is the
  // last one, so a new column must not be added after it without changing this.
  if (options.makerNumber && !makerNumber.empty()) line += sep + makerNumber;
  return line;
}

// The text begins with a line break because articleListLine() returns its line without one.
std::string articleListEnd(const ArticleListOptions& options, long read, long written, long withGtin,
                           bool cancelled) {
  const std::string p = std::string(kCrLf) + textColumn(options);
  std::string end = std::string(kCrLf) + textColumn(options) + std::to_string(read) + " Artikel bearbeitet.";
  end += p + std::to_string(written) + " Artikel mit o.a. Suchkriterium gelistet.";
  if (options.gtin) {
    // The share refers to the listed articles, not to those read: 3 of 8 give 37.5. With nothing
    // listed it is a plain 0, which avoids dividing by zero.
    const std::string share = written == 0 ? "0" : numberText(round(withGtin * 100.0 / written, 1), 1);
    end += p + "Es sind " + std::to_string(withGtin) + " GTIN (EAN) vorhanden = " + share + " %";
  }
  if (cancelled) end += p + "Druck wurde durch Benutzer abgebrochen !";
  return end;
}

}  // namespace common::norm::csv
