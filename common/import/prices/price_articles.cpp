/*
 * Finds one article at a time in the article table and writes prices into it. open() must succeed
 * first: it opens the table, resolves the field positions that find() reads and sets the index
 * order that m_order remembers. A successful find() leaves the table on the article;
 * dateWhileEmpty(), price(), netPrice() and put() write to whatever record is current, so they
 * belong after it. counted() comes last, once the caller's writes have gone through.
 */
#include "common/import/prices/price_articles.h"

#include "common/import/catalogue/article_references.h"
#include "common/import/run/run_tables.h"
#include "common/strings/text.h"

namespace common::import {

namespace {

constexpr std::string_view kNetKind = "4";

struct TagFields {
  std::string_view tag, field;
};
// Indexed by the value of ArticleTag, so the rows must keep that enum's order: SupplierNumber is 2
// and gives INGHN with field GHN.
constexpr TagFields kTags[] = {{"INEAN", "EAN"}, {"INHSN", "HSN"}, {"INGHN", "GHN"}};

bool digitsOnly(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

Date dayMonthYear(std::string_view digits) {
  // The digit check comes before std::stoi, which would throw on letters and accept a sign.
  if ((digits.size() != 6 && digits.size() != 8) || !digitsOnly(digits)) return {};
  const auto number = [digits](std::size_t first, std::size_t length) {
    return std::stoi(std::string(digits.substr(first, length)));
  };
  // The year is what follows the first four digits: 310124 gives 24 and so 2024, 31012024 gives
  // 2024 as it stands.
  const int year = number(4, digits.size() - 4);
  return Date::fromYmd(digits.size() == 6 ? 2000 + year : year, static_cast<unsigned>(number(2, 2)),
                       static_cast<unsigned>(number(0, 2)));
}

// The supplier code is padded to 4 characters so that the number starts at the fifth character of
// the search key, however short the code is.
PriceArticles::PriceArticles(ImportRun& run, Date today)
    : m_run(run), m_supplier(padr(left(run.host().supplierText(), 4), 4)), m_today(today) {}

bool PriceArticles::open() {
  TableObject& slot = m_run.context().tables.A_Server;
  if (!openRunTable(m_run, slot, "ELDANORM.DBF") || !openArticleIndexes(m_run, *slot)) return false;
  for (std::size_t n = 0; n < m_numberFields.size(); ++n) m_numberFields[n] = slot->fieldIndex(kTags[n].field);
  m_supplierField = slot->fieldIndex("GH_KZ");
  m_order = ArticleTag::SupplierNumber;
  return m_run.written(slot->setOrder(kTags[static_cast<std::size_t>(m_order)].tag));
}

Date PriceArticles::recordDate(const Date& own) const {
  if (!own.empty()) return own;
  return m_fileDate.empty() ? m_today : m_fileDate;
}

bool PriceArticles::find(ArticleTag tag, const std::string& number) {
  if (number.empty() || m_run.ended()) return false;
  dbf::Table& articles = *m_run.context().tables.A_Server;
  const auto n = static_cast<std::size_t>(tag);
  if (tag != m_order) {
    // m_order changes only once the table has accepted the new order, so the two stay in step.
    if (!m_run.written(articles.setOrder(kTags[n].tag))) return false;
    m_order = tag;
  }
  // The first key that begins with supplier and number is the exact one when there is one: a stored number
  // that only begins with it sorts behind.
  bool found = false;
  std::string stored, supplier;
  if (!m_run.written(articles.seek(m_supplier + number, dbf::SeekMode::Partial, found)) || !found ||
      !m_run.written(articles.getString(static_cast<std::size_t>(m_numberFields[n]), stored)) ||
      !m_run.written(articles.getString(static_cast<std::size_t>(m_supplierField), supplier))) {
    return false;
  }
  // A partial seek for 12 also stops on 123 when 12 itself is not stored, so supplier and number
  // are compared whole.
  return supplier == m_supplier && rtrim(stored) == rtrim(number);
}

void PriceArticles::notFound(const std::string& key) {
  m_run.host().SCHREIBPROT("Der Datensatz > " + m_supplier + key + " < wurde nicht gefunden.");
}

bool PriceArticles::dateWhileEmpty(const Date& date) {
  dbf::Table& articles = *m_run.context().tables.A_Server;
  std::string stored;
  if (!m_run.written(articles.getDate("DAT", stored))) return false;
  // A date already there counts as success, so false means a failed read or write.
  return !stored.empty() || m_run.written(articles.putDate("DAT", date.compact()));
}

bool PriceArticles::price(bool net, const std::string& kind, const std::string& price, const Date& date) {
  dbf::Table& articles = *m_run.context().tables.A_Server;
  if (net) {
    return put("PKZ", std::string(kNetKind)) && put("PRS", price) &&
           m_run.written(articles.putDate("PFLEGEEP", date.compact()));
  }
  return put("LPKZ", kind) && put("LPRS", price) && m_run.written(articles.putDate("PFLEGELP", date.compact()));
}

bool PriceArticles::netPrice(const std::string& price) {
  return put("PRS", price) && put("PKZ", std::string(kNetKind));
}

bool PriceArticles::put(std::string_view field, const std::string& value) {
  return m_run.written(m_run.context().tables.A_Server->putString(field, value));
}

void PriceArticles::counted() { m_run.host().setWritten(++m_updated); }

void PriceArticles::events() {
  if (m_events.due()) m_run.host().processEvents();
}

}  // namespace common::import
