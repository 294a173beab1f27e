// The article print: the article master of one supplier (its articles in ELDANORM.DBF) as "Artikel.TXT"
// (TAB-separated) or "Artikel.CSV" (";"-separated) in the temp folder, with a header, one line per article
// and a summary; the dialog's options choose the columns. The texts are pure functions of the options and
// the records; the run walks the tables. Texts are UTF-8; the file is written in Windows-1252 with CR LF.
// GUI thread for the run (it shows messages and works on the global tables).
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/domain/raw_materials.h"
#include "common/files/open_file_check.h"

namespace common::article {

enum class PrintTarget { TextSystem, SheetTxt, SheetCsv };  // RDB1, RDB2, RDB5

struct ArticlePrintOptions {
  PrintTarget target = PrintTarget::SheetTxt;
  bool listPrice = false;         // RDB4 "Listenpreis" selected instead of RDB3 "EK-Preis"
  bool bothPrices = false;        // CHK1
  bool rawCalculation = false;    // CHK2 "mit Rohstoffberechnung"
  bool rawAmount = false;         // CHK3 "Rohstoffbetrag ausgeben"
  bool gtin = false;              // CHK4
  bool constructionTime = false;  // CHK5
  bool vuzeReference = false;     // CHK6
  bool quoted = false;            // CHK7, for CSV only
  std::string supplier;           // the supplier code: the first four characters of the supplier box
};

bool showsNetPrice(const ArticlePrintOptions& options);
bool showsListPrice(const ArticlePrintOptions& options);
// "Artikel.CSV" for the CSV target, "Artikel.TXT" otherwise.
std::string printFileName(const ArticlePrintOptions& options);

// The fields of ELDANORM.DBF the print reads, as stored.
struct PrintedArticle {
  std::string metarefnr, ghKz, ghn, ean, bz1, typ, hname, peh, rkz, pkz, eprs, prs, lpkz, lprs;
};

// The construction time of an article: whether a reference was found by its GHN or EAN, and the minutes
// AE60 of that reference's construction-time record when there is one.
struct PrintedTime {
  bool referenceFound = false;
  std::optional<double> minutes;
};

// The header with the column headings, every line ending in CR LF. currencyField is WAEHRUNG of the first
// article of the supplier; now the date and time of the print.
std::string printHeader(const ArticlePrintOptions& options, const std::string& currencyField,
                        const RawMaterials& rawMaterials, const std::tm& now);

// One article's line without its line end. rawAmount is the raw-material surcharge of the article (0 unless
// computed); currency the Waehrung setting; decimals the Nachkomma setting, to which the base price is
// rounded. The GTIN field is written only for an article with a GTIN.
std::string articleLine(const ArticlePrintOptions& options, const PrintedArticle& article, double rawAmount,
                        const PrintedTime& time, const std::string& currency, int decimals);

// The summary after the last article, beginning with CR LF and without a final line end.
std::string printSummary(const ArticlePrintOptions& options, long articles, long withGtin, bool cancelled);

// What the run asks of its dialog.
struct ArticlePrintHost {
  std::function<void(bool)> setOptionsEnabled;  // BUTTONSET
  std::function<void(long)> showCount;          // the count of articles printed so far
  std::function<void(bool)> setRunning;         // while the article loop runs
  std::function<void()> pumpEvents;             // lets pending window events run
};

// PSHOK: writes the chosen supplier's articles, in GHN order, into the temp folder's print file and hands
// it to the text or table program (CALLEXPLORER). The loop lets pending events run at most every few
// milliseconds and stops after the article in hand once the context's cancel flag is set (also by a failed
// write). Opens
// A_Server, Z_Server and, for the construction time, C_Server and E_Server; closes the global tables at its
// end and where a table does not open or the supplier has no article. True when the file was written.
bool printArticles(Context& context, OpenFileProbe& probe, ArticlePrintHost& host,
                   const ArticlePrintOptions& options, const std::tm& now);

}  // namespace common::article
