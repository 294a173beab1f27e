// The article side of the price maintenance: the supplier's articles of ELDANORM.DBF, opened exclusively,
// looked up by one of their numbers and updated in place (no index key changes), with the common steps of
// every price record: the record date, the net or list price, the count of updated articles and the log
// line of an article not found. Failed writes end the run with a file error. GUI thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/import/run/import_run.h"
#include "common/import/run/paced_step.h"
#include "common/strings/date.h"

namespace common::import {

// The index tag of a lookup: INEAN (GTIN), INHSN (manufacturer's number), INGHN (supplier's number).
enum class ArticleTag { Gtin, ManufacturerNumber, SupplierNumber };

// DDMMYY (century 20) or DDMMYYYY digits as a date; the empty date for anything else.
Date dayMonthYear(std::string_view digits);

class PriceArticles {
 public:
  // The supplier code is the first 4 characters of the host's supplier text; today dates the records of a
  // file without a header date.
  PriceArticles(ImportRun& run, Date today);

  // Opens ELDANORM.DBF exclusively as A_Server with its orders INEAN, INHSN and INGHN (a missing index file
  // is built). False after the box.
  bool open();

  const std::string& supplier() const { return m_supplier; }
  void setFileDate(Date date) { m_fileDate = date; }
  // The record's own date when it is one, else the file's date, else today.
  Date recordDate(const Date& own = {}) const;

  // Makes the supplier's article whose number is exactly number (trailing blanks aside) current. False
  // without a lookup for an empty number, and when none matches or the run has ended.
  bool find(ArticleTag tag, const std::string& number);
  // The log line of an article not found.
  void notFound(const std::string& key);

  // DAT := date while it is empty.
  bool dateWhileEmpty(const Date& date);
  // A net price: PKZ "4", PRS, PFLEGEEP := date; a list price: LPKZ := kind, LPRS, PFLEGELP := date.
  bool price(bool net, const std::string& kind, const std::string& price, const Date& date);
  // A net price derived from a discount: PRS and PKZ "4".
  bool netPrice(const std::string& price);
  bool put(std::string_view field, const std::string& value);
  // One more article updated (field 150).
  void counted();
  // Pending window events, at most every few milliseconds.
  void events();

 private:
  ImportRun& m_run;
  std::string m_supplier;  // 4 characters
  Date m_today;
  Date m_fileDate;
  long m_updated = 0;
  std::array<int, 3> m_numberFields{};  // EAN, HSN, GHN by ArticleTag
  int m_supplierField = -1;
  ArticleTag m_order = ArticleTag::Gtin;
  PacedStep m_events{std::chrono::milliseconds(5)};  // window events during the run
};

}  // namespace common::import
