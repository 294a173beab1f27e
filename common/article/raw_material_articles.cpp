/*
 * Lists the articles of one supplier that carry one raw-material kind, and sorts such a list by a
 * chosen column. The walk goes through the article table, seeks the raw-material record of each
 * marked article and, on a match, lets rowOf turn the two current records into display texts.
 * Sorting works on those texts alone and needs no table. The two steps share nothing but the rows
 * the caller passes on.
 */
#include "common/article/raw_material_articles.h"

#include <functional>

#include "common/domain/units.h"
#include "common/strings/number_text.h"
#include "common/strings/sort_exact.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/codepage.h"

namespace common::article {
namespace {

RawMaterialArticleRow rowOf(const dbf::Table& a, const dbf::Table& raw) {
  RawMaterialArticleRow row;
  // Both separating blanks are written even when BZ2 is empty: "NYM", "" and "3 x 1,5" give "NYM",
  // two blanks and "3x1,5".
  row.description = rtrim(fieldText(a, "BZ1")) + " " + rtrim(fieldText(a, "BZ2")) + " " +
                    strtran(fieldText(a, "TYP"), " ", "");
  row.weight = trimmedNumberText(val(fieldText(raw, "RG1")));
  row.priceUnit = std::to_string(PREISEINHEIT(fieldText(a, "PEH")));
  row.basis = trimmedNumberText(val(fieldText(raw, "RB1")));
  row.wholesalerNumber = rtrim(fieldText(a, "GHN"));
  row.gtin = rtrim(fieldText(a, "EAN"));
  row.manufacturerNumber = rtrim(fieldText(a, "HSN"));
  row.packingQuantity = rtrim(fieldText(a, "VMG"));
  return row;
}

// An unknown column gives an empty function, which the caller must test before calling. Left
// padding makes text order follow size: a blank sorts below a digit, so weight 9 comes before 120,
// which unpadded text would reverse. The description behind the figure orders rows with equal
// figures.
std::function<std::string(const RawMaterialArticleRow&)> keyOf(std::string_view column) {
  if (column == "BEZ") return [](const RawMaterialArticleRow& r) { return r.description; };
  if (column == "CU") return [](const RawMaterialArticleRow& r) { return padl(r.weight, 7) + r.description; };
  if (column == "PE") return [](const RawMaterialArticleRow& r) { return padl(r.priceUnit, 4) + r.description; };
  if (column == "BAS") return [](const RawMaterialArticleRow& r) { return r.basis + r.description; };
  if (column == "GH") return [](const RawMaterialArticleRow& r) { return r.wholesalerNumber; };
  if (column == "EAN") return [](const RawMaterialArticleRow& r) { return r.gtin; };
  if (column == "HST") return [](const RawMaterialArticleRow& r) { return r.manufacturerNumber; };
  return nullptr;
}

}  // namespace

std::vector<RawMaterialArticleRow> rawMaterialArticles(dbf::Table& articles, dbf::Table& rawData,
                                                       const std::string& kindRow) {
  std::vector<RawMaterialArticleRow> rows;
  articles.setOrder(std::size_t{0});
  articles.goTop();
  const std::string kind = "0" + kindRow;
  // One lock of INROH for all the seeks of the walk, records read through views of the files.
  const dbf::Table::ReadScope walk(articles);
  const dbf::Table::ReadScope seeks(rawData);
  // The supplier and the mark compared as stored: each byte is one character, so equal bytes are equal texts.
  const int supplierField = articles.fieldIndex("GH_KZ");
  const int markField = articles.fieldIndex("RKZ");
  std::string stored;
  // Answers a reference to the one shared buffer, which the next call overwrites; the first
  // supplier is therefore copied below. A missing field or a failed read counts as empty text.
  const auto storedField = [&](int field) -> const std::string& {
    if (field < 0 || !articles.getBytes(static_cast<std::size_t>(field), stored)) stored.clear();
    return stored;
  };
  const std::string supplier = storedField(supplierField);
  for (; !articles.eof() && storedField(supplierField) == supplier; articles.skip(1)) {
    if (storedField(markField) != "1") continue;
    const std::string key = fieldText(articles, "GH_KZ") + fieldText(articles, "KP_Z") + fieldText(articles, "KP_NR");
    // RA1 may be read only after a hit, because the seek is what puts rawData on this article's
    // record.
    if (seekKey(&rawData, key) && rtrim(fieldText(rawData, "RA1")) == kind) rows.push_back(rowOf(articles, rawData));
  }
  return rows;
}

void sortRawMaterialArticles(std::vector<RawMaterialArticleRow>& rows, std::string_view column) {
  const auto key = keyOf(column);
  if (!key) return;
  std::vector<std::pair<std::string, RawMaterialArticleRow>> keyed;
  keyed.reserve(rows.size());
  for (RawMaterialArticleRow& row : rows) {
    // The key is complete before the row is moved, since std::move is only a cast and the pair is
    // built after both arguments are evaluated.
    keyed.emplace_back(platform::fromUtf8(key(row), platform::CodePage::Windows1252), std::move(row));
  }
  // Bytes are compared unsigned: "Ä" is 0xC4, which a signed char would hold as -60 and sort
  // before "A".
  ASORTEXACT(keyed, [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  rows.clear();
  for (auto& [text, row] : keyed) rows.push_back(std::move(row));
}

}  // namespace common::article
