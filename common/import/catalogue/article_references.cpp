/*
 * Looks up catalogue references and article records by composed index keys. Table statuses pass
 * through run.written, and a failure ends the function with false or 0. buildArticleReferenceIndex
 * has to come before findArticleReference, which seeks in whatever order is controlling;
 * openArticleIndexes has to come before positionArticle, which selects its orders by tag. The
 * record number kept in ArticleReference lets countReferenceUse find its way back to the reference
 * later.
 */
#include "common/import/catalogue/article_references.h"

#include "common/import/catalogue/article_fields.h"
#include "common/import/run/run_tables.h"
#include "common/strings/text.h"

namespace common::import {

namespace {

constexpr std::string_view kReferenceCatalogue = "01";

struct ArticleIndex {
  std::string_view tag, key;
};
constexpr ArticleIndex kGtinIndex{"INEAN", "GH_KZ+EAN"}, kManufacturerIndex{"INHSN", "GH_KZ+HSN"},
    kSupplierIndex{"INGHN", "GH_KZ+GHN"};

bool seekReference(ImportRun& run, dbf::Table& references, const RunFields& fields, const std::string& key,
                   ArticleReference& found) {
  bool hit = false;
  // False stands for both a failed seek and a key that is not there; only the run's own state
  // tells them apart.
  if (!run.written(references.seek(key, dbf::SeekMode::Exact, hit)) || !hit) return false;
  found.record = references.recno();
  if (!run.written(fields.getString(references, kNummer, found.number)) ||
      !run.written(fields.getString(references, kSchalter, found.kind))) {
    return false;
  }
  found.number = alltrim(found.number);
  found.kind = alltrim(found.kind);
  return true;
}

}  // namespace

bool buildArticleReferenceIndex(ImportRun& run, dbf::Table& references) {
  return buildRunIndex(run, references, "IREFIN", "GH_KZ1 + KATALOG + GH_KZ + SCHALTER + ART_NUM", true, true);
}

bool findArticleReference(ImportRun& run, dbf::Table& references, const RunFields& fields, const std::string& supplier,
                          const std::string& gtin, const std::string& supplierNumber, ArticleReference& found) {
  // The key parts must fill their index columns, so the supplier is padded to 4: supplier "AB"
  // with number "123" seeks "RIRE01AB  3123". The GTIN is tried when the number is blank and also
  // when its seek finds nothing.
  const std::string prefix = std::string(kDefaultSupplierCode) + std::string(kReferenceCatalogue) + padr(supplier, 4);
  return (!alltrim(supplierNumber).empty() &&
          seekReference(run, references, fields, prefix + "3" + rtrim(supplierNumber), found)) ||
         (!alltrim(gtin).empty() && seekReference(run, references, fields, prefix + "1" + rtrim(gtin), found));
}

long countReferenceUse(ImportRun& run, dbf::Table& references, const RunFields& fields,
                       const ArticleReference& reference, const std::string& alternate, bool keepAlternate) {
  double hits = 0;
  std::string stored;
  // Usually the reference is still current from the lookup.
  if ((references.eof() || references.recno() != reference.record) && !run.written(references.goTo(reference.record))) {
    return 0;
  }
  // The steps run in this order and stop at the first failure. A HIT of 4 is stored as 5, and 5 is
  // returned.
  if (!run.written(fields.getNumber(references, kHit, hits)) ||
      !run.written(fields.putNumber(references, kHit, hits + 1)) ||
      !run.written(fields.getString(references, kAlternate, stored)) ||
      ((!keepAlternate || alltrim(stored).empty()) &&
       !run.written(fields.putString(references, kAlternate, alternate)))) {
    return 0;
  }
  return static_cast<long>(hits + 1);
}

bool openArticleIndexes(ImportRun& run, dbf::Table& articles) {
  for (const ArticleIndex& index : {kGtinIndex, kManufacturerIndex, kSupplierIndex}) {
    if (!openRunIndex(run, articles, index.tag, index.key)) return false;
  }
  // Order 0 is plain record order, so none of the three indexes stays controlling after the
  // opening.
  return run.written(articles.setOrder(std::size_t{0}));
}

bool positionArticle(ImportRun& run, dbf::Table& articles, bool indexCheck, const std::string& supplier,
                     const std::string& gtin, const std::string& manufacturerNumber,
                     const std::string& supplierNumber, bool& appended) {
  appended = false;
  if (indexCheck) {
    const std::pair<const ArticleIndex*, const std::string*> choices[] = {
        {&kSupplierIndex, &supplierNumber}, {&kGtinIndex, &gtin}, {&kManufacturerIndex, &manufacturerNumber}};
    for (const auto& [index, number] : choices) {
      if (number->empty()) continue;
      bool found = false;
      if (!run.written(articles.setOrder(index->tag)) ||
          !run.written(articles.seek(padr(supplier, 4) + rtrim(*number), dbf::SeekMode::Exact, found))) {
        return false;
      }
      if (found) return true;
      // The first number given decides alone. If supplier number "77" is not found, a new record
      // is appended, even if the GTIN would have matched one.
      break;
    }
  }
  appended = true;
  return run.written(articles.appendBlank());
}

bool sameArticleFile(ImportRun& run, const std::string& key, const std::string& text, bool& indexCheck,
                     uint32_t& replaced, KeyDate order) {
  uint32_t booked = 0;
  replaced = 0;
  const Answer answer = askSameFile(run, key, text, booked, order);
  if (answer == Answer::Cancel) {
    run.stop();
    return false;
  }
  if (booked == 0) return true;  // nothing matched: nothing was asked
  // The check is only ever switched on here; when nothing was booked, the caller's setting stands.
  // After Yes, replaced stays 0.
  indexCheck = true;
  if (answer == Answer::No) replaced = booked;
  return true;
}

}  // namespace common::import
