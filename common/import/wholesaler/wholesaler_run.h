// The state of one wholesaler import run and the steps its record branches share: article start, GTIN check,
// lookup and duplicate test, the write of the pending article. The branches (ELDANORM 2000 and 01/96,
// DATANORM 4 and 5) each handle one line of their kind. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/import/run/import_run.h"
#include "common/import/wholesaler/wholesaler_article.h"
#include "common/strings/date.h"
#include "common/strings/string_list.h"

namespace common::import {

class WholesalerRun {
 public:
  WholesalerRun(ImportRun& run, Date today);

  ImportRun& run;
  ImportHost& host;
  const Date today;
  const std::string supplier;  // the run's supplier code, 4 characters
  const std::string vuzeCode;  // edit 112, trimmed and padded to 4
  const bool byVuzeCode;       // box 111
  LinkOptions link;            // for the writer; its base supplier is _CGHKZ
  PendingArticle article;
  std::size_t articleFields = 0, rawFields = 0;

  std::string kind;  // "ELDA2000", "ELDA0196", "DATA4", "DATA5" once the header is known
  std::string separator = ";";
  std::string bytes;   // the current line as read (Windows-1252)
  std::string text;    // the same as UTF-8
  StringList fields;   // split at the separator (not for "ELDA0196")
  bool reread = true;  // false: the current line is handled again on the next pass
  char lastKind = '\0';
  bool gtinValid = false;

  long articlesRead = 0, matched = 0, written = 0, rawFromZ = 0, rawFromB = 0;

  // The links this run appended to REFERENZ.DBF and the records of their articles in ELDANORM.DBF.
  struct Link {
    uint32_t reference = 0, article = 0;
  };
  std::vector<Link> links;

  // DATANORM: header date (YYYYMMDD) and currency, the fields of the current A record, the raw slot last
  // opened and the raw-material code last taken for the current article.
  std::string headerDate, headerCurrency;
  StringList aFields;
  std::size_t rawSlot = 0;
  std::string lastRawCode;

  // The start of an article record: the pending article written, new arrays, articles read + 1, with
  // pending window events between them when events. False when the write failed (the run ends with a file
  // error, the article stays pending).
  bool startArticle(bool events);
  // Writes the pending article; counts it and shows the count when it succeeded.
  bool writePending();
  // The GTIN check of the article's GTIN (trimmed); logs a wrong check digit or length naming label.
  void checkGtin(const std::string& gtin, const std::string& label);
  // Seeks key in ELDANORM.DBF on order; counts a match. A key whose number (after the 4-character code) is
  // blank finds nothing.
  bool lookup(std::string_view order, const std::string& key);
  // After a match: true when the supplier has no article under the key (its code in place of the key's
  // first 4 characters); otherwise the duplicate line is logged, with found between "gefunden" and ", aber".
  bool notDuplicate(const std::string& key, std::string_view found = "");
  // The line's kind letter.
  char recordKind() const { return text.empty() ? '\0' : text[0]; }

  // The branches.
  void eldanorm2000();
  void eldanorm0196();
  void datanorm4();
  void datanorm5();
};

// V(x) and V0(x): a number text without leading zeros and blanks; zero as "" / "0".
std::string numberText(const std::string& value);
std::string numberTextKeepZero(const std::string& value);

}  // namespace common::import
