// The lines of the converter's CSV lists (format page csv_format.md): the positions CSV and its helpers
// (currency suffix, time string, quoted text columns), the search tree and the article list (text or CSV).
// Records in, UTF-8 lines out; the caller encodes a line in its code page (Windows-1252, or code page 850
// for the ASCII option). Pure functions; any thread.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common::norm::csv {

inline constexpr std::string_view kCrLf = "\r\n";

// The header line of the positions CSV, without its CR LF.
inline constexpr std::string_view kPositionsHeader =
    "Leistungsposition; Infotext; Kurztext; Vor-Positionstext; Mat.Netto; Zuschlag; Mat+Zuschlag; Bauzeit/Min; "
    "Bauzeit/Std; Lohn/Std.; Lohn/Min; Loh+Mat Summe; Menge; M-Einh; Gruppe; Untergruppe";

// The header line of the search-tree CSV, whatever the separator; without its CR LF.
inline constexpr std::string_view kSearchTreeHeader = "Kapitel; Gruppe; LPosNummer; Kurztext";

// The texts of a missing chapter or group record.
inline constexpr std::string_view kNoChapter = "Kapitel-Gruppe ohne Beschreibung";
inline constexpr std::string_view kNoGroup = "Kapitel-Untergruppe ohne Beschreibung";

// Behind every amount: " € " for the currency "EUR" exactly, else a blank, the currency and a blank.
std::string currencySuffix(std::string_view currency);

// A construction time in minutes as "hh:mm:ss": the minutes × 60 taken as whole seconds (rounded); the
// hours have at least two digits and go on counting past 24 ("25:30:00").
std::string timeText(double minutes);

// A quoted text column: the text trimmed, every CR LF made a blank and LF, MASK with the separator (none:
// ";" and quotes kept as they are), between double quotes.
std::string quotedText(std::string_view text, std::optional<std::string_view> separator);

// A catalogue position as the positions CSV takes it (text in UTF-8, as the tables hold it).
struct PositionRecord {
  std::string number;   // the position number
  std::string info;     // INFO
  std::string shortText;  // KNOTIZ
  std::string preText;    // the pre-text of the position, hint blocks already dropped
  std::string longText;   // PNOTIZ
  double material = 0;    // MAT
  double minutes = 0;     // AE
  std::string wageRate;   // per hour, as text with its decimals ("45,74")
  std::string surcharge;  // material surcharge in percent, as text ("20,0")
  std::string unit;       // the unit text of MEH
  std::optional<std::string> chapter;  // BEZ of the chapter record; nothing without one
  std::optional<std::string> group;    // BEZ of the group record; nothing without one
};

struct PositionOptions {
  std::string currency = "EUR";
  int decimals = 2;    // of the computed amounts
  bool hints = false;  // hint blocks "<B>…</B>" become "HINWEIS: " text; else they are dropped
};

// The data line of a position with its 16 columns and CR LF. Wage = minutes × rate / 60 and material with
// surcharge = material × (1 + surcharge / 100), both rounded to the decimals; the sum adds them. The text
// columns, the chapter and group names too, are quoted texts masked with ";".
std::string positionLine(const PositionRecord& position, const PositionOptions& options);

// A line of the search tree with CR LF: a chapter (a trimmed code of at most two characters) as
// "01." and its name in quotes; a group the same behind one separator. The name is trimmed and masked with
// the separator; its line breaks stay as they are.
std::string treeGroupLine(std::string_view code, std::string_view name, std::string_view separator);

// A position line of the search tree with CR LF: two separators, the number as in the positions CSV, the
// separator and the text as a quoted column masked with the separator.
std::string treePositionLine(std::string_view number, std::string_view text, std::string_view separator);

}  // namespace common::norm::csv

namespace common::norm::csv {

// CSV_VAL: the value trimmed; in a CSV file a value of the digits 0 to 9 only gets a "." behind it, so that
// a spreadsheet program keeps it as text ("4711" → "4711."); in a text file every value stays as it is.
std::string CSV_VAL(std::string_view value, bool csv);

// The columns and variant of the article list ("QOR_Artikel_nnn.TXT" / ".CSV").
struct ArticleListOptions {
  bool csv = false;               // ";" between columns and CSV_VAL on the numbers; else TAB
  bool gtin = false;              // GTIN/EAN column and the GTIN count
  bool makerNumber = false;       // Hersteller-NR column
  bool netPrice = false;          // NETTO column
  bool listPrice = false;         // LISTE column
  bool rawCalculation = false;    // raw-material amount added to the prices
  bool rawAmount = false;         // ROHSTOFF column
  bool constructionTime = false;  // Bauzeit/min column
  std::string currency = "EUR";   // behind every amount
  int decimals = 2;               // a base price is rounded to them
};

// The separator of the variant: ";" or TAB.
std::string_view articleListSeparator(const ArticleListOptions& options);

// A raw material of the title block: its kind and the day's quotation.
struct RawQuotation {
  std::string kind;
  double quotation = 0;
};

// The title block and the column header (lines 1 to 6), each line with CR LF. currencyField is WAEHRUNG of
// the supplier's first article; quotations are the kinds shown with the raw-material calculation; now the
// date and time of the list.
std::string articleListHead(const ArticleListOptions& options, std::string_view currencyField,
                            const std::vector<RawQuotation>& quotations, const std::tm& now);

// The fields of an article of ELDANORM.DBF the list reads, as stored (prices in hundredths).
struct ListedArticle {
  std::string supplier, number, text1, text2, type, maker;  // GH_KZ, GHN, BZ1, BZ2, TYP, HNAME
  std::string priceUnit;                                    // PEH
  std::string netFlag, ownPrice, netPrice;                  // PKZ, EPRS, PRS
  std::string listFlag, listPrice;                          // LPKZ, LPRS
  std::string gtin, makerNumber;                            // EAN, HSN
};

// The construction time of an article: no reference found, a reference without time record, or minutes.
struct ListedTime {
  bool referenceFound = false;
  std::optional<double> minutes;
};

// The divisor of a price-unit code: "2" 10, "3" 100, "4" 1000, any other its whole numeric value; 1 for a
// value below 1 (blank or "0"), so that no price is divided by 0.
long articleListDivisor(std::string_view priceUnit);

// The line of an article without CR LF. rawAmount is its raw-material amount per price unit (0 when not
// computed). An article without manufacturer number ends before that column and its separator. A
// separator in the supplier, article-text or maker column is made "," in the CSV, a blank in the text file.
std::string articleListLine(const ArticleListOptions& options, const ListedArticle& article, double rawAmount,
                            const ListedTime& time);

// The closing lines after the article lines: an empty line, the records read, the articles written, with
// the GTIN option their GTIN count and share, after a cancel the cancel line; the last without CR LF.
std::string articleListEnd(const ArticleListOptions& options, long read, long written, long withGtin,
                           bool cancelled);

}  // namespace common::norm::csv
