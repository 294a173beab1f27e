/*
 * Copies table fields into plain structures, so that the pane and CSV texts can be built without a
 * table. The catalogue is read at the record it stands on, while the bill table is walked from its
 * start.
 */
#include "basic/view/position_rows.h"

#include <string>

#include "common/domain/pre_text_table.h"
#include "common/tables/table_fields.h"

namespace basic {

ShownPosition readShownPosition(const dbf::Table& catalogue, dbf::Table* preTexts, bool preTextOn) {
  const auto text = [&](const std::string& field) { return common::fieldText(catalogue, field); };
  ShownPosition position;
  position.lposnr = text("LPOSNR");
  position.knotiz = text("KNOTIZ");
  position.pnotiz = text("PNOTIZ");
  position.lohngr = text("LOHNGR");
  position.preText = common::VORTEXTSUCHE(catalogue, preTexts, preTextOn, true);
  for (std::size_t n = 0; n < position.rawSlots.size(); ++n) {
    // The array counts from 0, the field names from 1: entry 0 is read from ROHART1, ROHGEW1 and
    // ROHKORR1.
    const std::string slot = std::to_string(n + 1);
    position.rawSlots[n] = {text("ROHART" + slot), text("ROHGEW" + slot), text("ROHKORR" + slot)};
  }
  position.ae = common::fieldNumber(catalogue, "AE");
  position.mat = common::fieldNumber(catalogue, "MAT");
  return position;
}

std::vector<BillRow> readBillRows(dbf::Table& bill) {
  std::vector<BillRow> rows;
  const std::uint32_t count = bill.recordCount();
  // Record numbers start at 1, so the count itself is the last one; an empty table gives no rows.
  for (std::uint32_t recno = 1; recno <= count; ++recno) {
    // A failed move ends the reading and keeps the rows gathered so far.
    if (!bill.goTo(recno)) break;
    const auto text = [&](const std::string& field) { return common::fieldText(bill, field); };
    const auto number = [&](const std::string& field) { return common::fieldNumber(bill, field); };
    BillRow row;
    row.cSchalter = text("C_SCHALTER");
    row.cGh = text("C_GH");
    row.cArtNum = text("C_ART_NUM");
    row.cAltNum = text("C_ALT_NUM");
    row.menge = number("M_MENGE");
    row.elBez = text("EL_BEZ");
    row.elTyp = text("EL_TYP");
    row.elPreis = number("EL_PREIS");
    row.elPreisM = number("EL_PREIS_M");
    row.eAe60 = number("E_AE60");
    row.eAe60s = number("E_AE60S");
    row.suzuschlag = number("SUZUSCHLAG");
    for (std::size_t n = 0; n < row.rawSlots.size(); ++n) {
      const std::string slot = std::to_string(n + 1);
      // The third value is a basis here, where the catalogue's slot holds a correction;
      // positionPaneText treats the two differently.
      row.rawSlots[n] = {text("EL_ROHART" + slot), text("EL_ROHGEW" + slot), text("EL_BASIS" + slot)};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace basic
