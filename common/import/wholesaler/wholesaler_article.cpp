#include "common/import/wholesaler/wholesaler_article.h"

#include "common/import/wholesaler/record_values.h"
#include "common/strings/text.h"

namespace common::import {

namespace {

const std::string kUnset;

// Appends a record (unless record names the one appended before) and stores the set elements in it; false on
// any failure.
bool storeValues(dbf::Table& table, const StringList& values, uint32_t& record) {
  if (record == 0) {
    if (!table.appendBlank()) return false;
    record = table.recno();
  } else if (table.recno() != record && !table.goTo(record)) {
    return false;
  }
  const std::size_t count = std::min(values.size(), table.structure().size());
  for (std::size_t n = 0; n < count; ++n) {
    if (!values[n].empty() && !putFieldValue(table, n, values[n])) return false;
  }
  return true;
}

// One attempt (none for a blank number): the supplier's own key (its code + the lookup key from the 5th character on) must be absent,
// as an article number (INART) and as an alternative number (INALTER), and the lookup key present in order;
// the base reference is then the current record.
bool findBaseReference(dbf::Table& references, std::string_view order, const std::string& supplier,
                       const std::string& key) {
  if (alltrim(substr(key, 5)).empty()) return false;  // a blank number would match every blank ART_NUM/ALTERNATE
  const std::string own = left(supplier, 4) + substr(key, 5);
  bool found = false;
  for (std::string_view tag : {"INART", "INALTER"}) {
    if (!references.setOrder(tag) || !references.seek(own, dbf::SeekMode::Partial, found) || found) return false;
  }
  return references.setOrder(order) && references.seek(key, dbf::SeekMode::Partial, found) && found;
}

bool baseReference(const PendingArticle& article, dbf::Table& references, const LinkOptions& options) {
  namespace f = article_field;
  const std::string& supplier = article.article(f::kGhKz);
  const std::string byGtin = options.baseSupplier + padr(article.article(f::kEan), 14);
  if (options.byVuzeCode) {
    return findBaseReference(references, "INART", supplier, options.vuzeCode + padr(article.article(f::kGhn), 15)) ||
           findBaseReference(references, "INALTER", supplier, byGtin);
  }
  return findBaseReference(references, "INART", supplier, byGtin) ||
         findBaseReference(references, "INALTER", supplier, byGtin);
}

// Copies the base reference (current) as the supplier's link; number := its NUMMER. False when a write
// failed; a copy begun is then deleted again.
bool link(const PendingArticle& article, dbf::Table& references, std::string& number) {
  namespace f = article_field;
  StringList values;
  if (!references.putNumber("HIT", 1) || !getRecordValues(references, values) || !references.appendBlank()) {
    return false;
  }
  bool copied = true;
  for (std::size_t n = 0; copied && n < values.size(); ++n) copied = putFieldValue(references, n, values[n]).isOk();
  copied = copied && references.putString("GH_KZ", article.article(f::kGhKz)) &&
           references.putString("SCHALTER", "3") && references.putString("ART_NUM", article.article(f::kGhn)) &&
           references.putString("ALTERNATE", article.article(f::kEan)) && references.getString("NUMMER", number);
  if (!copied) references.deleteRecord();
  return copied;
}

}  // namespace

void PendingArticle::start(std::size_t articleFields, std::size_t rawFields) {
  m_article.assign(articleFields, std::string());
  m_raw.assign(rawFields, std::string());
  articleRecord = rawRecord = linkRecord = 0;
  articleStored = false;
}

void PendingArticle::clear() {
  m_article.clear();
  m_raw.clear();
  articleRecord = rawRecord = linkRecord = 0;
  articleStored = false;
}

std::string& PendingArticle::at(StringList& values, std::size_t n) {
  if (values.size() < n) values.resize(n);
  return values[n - 1];
}

const std::string& PendingArticle::article(std::size_t n) const {
  return n >= 1 && n <= m_article.size() ? m_article[n - 1] : kUnset;
}

const std::string& PendingArticle::raw(std::size_t n) const {
  return n >= 1 && n <= m_raw.size() ? m_raw[n - 1] : kUnset;
}

bool SCHREIBNEUENACZSATZ(PendingArticle& article, dbf::Table& articles, dbf::Table& raw, dbf::Table& references,
                         const LinkOptions& options) {
  if (!article.articleStored) {
    if (!storeValues(articles, article.articleValues(), article.articleRecord)) return false;
    article.articleStored = true;
  }
  if (!article.raw(raw_field::kGhKz).empty() && article.article(article_field::kRkz) == "1" &&
      !storeValues(raw, article.rawValues(), article.rawRecord)) {
    return false;
  }
  if (!baseReference(article, references, options)) return true;
  std::string number;
  if (!link(article, references, number)) return false;
  article.linkRecord = references.recno();
  if (number.empty()) return true;
  if (articles.recno() != article.articleRecord && !articles.goTo(article.articleRecord)) return false;
  return articles.putString("METAREFNR", number).isOk();
}

bool dropLink(dbf::Table& references, uint32_t record) {
  if (!references.goTo(record)) return false;
  const dbf::Structure& fields = references.structure();
  for (std::size_t n = 0; n < fields.size(); ++n) {
    if (fields[n].type == 'C' && !references.putString(n, "")) return false;
  }
  return references.deleteRecord().isOk();
}

}  // namespace common::import
