/*
 * Gathers the parts from open tables so that the text can be built without touching them.
 * readWholeTextParts takes the catalogue's record as it finds it, so the caller must position that
 * table first, while readWholeTextBill starts at record 1 wherever the pointer stood.
 */
#include "common/domain/whole_text_tables.h"

#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"

namespace common {
namespace {

// A failed read gives empty text, so one missing field does not stop the other parts.
std::string field(const dbf::Table& table, std::string_view name) {
  std::string value;
  if (!table.getString(name, value)) value.clear();
  return value;
}

}  // namespace

std::vector<WholeTextBillRow> readWholeTextBill(dbf::Table* bill) {
  std::vector<WholeTextBillRow> rows;
  if (bill == nullptr || !bill->isOpen()) return rows;
  const uint32_t count = bill->recordCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    if (!bill->goTo(recno)) break;
    WholeTextBillRow row;
    // A failure in any of the four fields drops the whole row; the rows before it are kept.
    if (!bill->getNumber("M_MENGE", row.quantity) || !bill->getString("C_ART_NUM", row.articleNumber) ||
        !bill->getString("EL_BEZ", row.name) || !bill->getString("EL_TYP", row.type)) {
      break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

WholeTextParts readWholeTextParts(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn, bool hintFlag,
                                  dbf::Table* bill, bool withHints) {
  WholeTextParts parts;
  parts.number = field(catalogue, "LPOSNR");
  parts.shortText = field(catalogue, "KNOTIZ");
  parts.preText = VORTEXTSUCHE(catalogue, preTexts, preTextOn, true);
  parts.positionText = DELTAGS(field(catalogue, "PNOTIZ"), hintFlag);
  parts.bill = readWholeTextBill(bill);
  if (withHints && !parts.bill.empty()) parts.hints = VORTEXTHINWEISSUCHE(catalogue, preTexts, preTextOn, true);
  return parts;
}

}  // namespace common
