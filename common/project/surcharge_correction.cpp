/*
 * Recomputes the material price of the current project line from the day's raw-material
 * quotations. ZUSCHLAGKORREKTURWERT looks the line's position up in the catalogue and then takes
 * one of two ways, fixed when the object is built: billPrice lets the bill-of-material engine
 * price the parts and adds them up, correctedBookPrice adjusts the catalogue's stored price slot
 * by slot. The bill way needs the five tables opened by the constructor, which are lent to the
 * engine by swapping them into the global slots for the length of one call.
 */
#include "common/project/surcharge_correction.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "common/calc/bill_of_material.h"
#include "common/calc/raw_material_surcharge.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::project {
namespace {

// slot is a member pointer, so one entry reaches the same table object both in the pass's own set
// and in the global set; opening, swapping and closing all rely on this.
struct BillTable {
  TableObject GlobalTables::*slot;
  std::string_view file;
  std::initializer_list<std::string_view> tags;  // the first is the controlling order
};

const BillTable kBillTables[] = {
    {&GlobalTables::M_Server, "MATERIAL.DBF", {"INMAT"}},
    {&GlobalTables::E_Server, "BAUZEIT.DBF", {"INBAU"}},
    {&GlobalTables::C_Server, "REFERENZ.DBF", {"INREF"}},
    {&GlobalTables::A_Server, "ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"}},
    {&GlobalTables::Z_Server, "Z_DATEN.DBF", {"INROH"}},
};

// The working-list entry of one kind.
struct KindEntry {
  std::string kind;
  double weight = 0;
  double basis = 0;
  double correction = 0;
  double quotation = 0;
};

// Value 500, weight 200 and correction 1 give (1.01 × 500 × 200 / 1000 - 1) / 100 = 1.000; with
// value 600 the result is 1.202.
double slotValue(double value, double weight, double correction) {
  return round((1.01 * value * weight / 1000 - correction) / 100, 3);
}

std::array<CorrectionSlot, 4> catalogueSlots(const dbf::Table& catalogue) {
  std::array<CorrectionSlot, 4> slots;
  for (std::size_t n = 0; n < slots.size(); ++n) {
    const std::string digit = std::to_string(n + 1);
    slots[n] = {fieldText(catalogue, "ROHART" + digit), fieldText(catalogue, "ROHGEW" + digit),
                fieldText(catalogue, "ROHKORR" + digit)};
  }
  return slots;
}

}  // namespace

// Each filled slot replaces its share at the basis by its share at the quotation. With the shares
// 1.000 and 1.202, a price of 20.00 becomes 20.20. The price is rounded after every slot, so the
// order of the slots can affect the last digit.
double correctedBookPrice(double bookPrice, const std::array<CorrectionSlot, 4>& slots, const RawMaterials& raw) {
  std::vector<KindEntry> entries;
  double price = bookPrice;
  for (const CorrectionSlot& slot : slots) {
    const std::string kind = alltrim(slot.kind);
    if (kind.empty()) continue;
    auto entry = entries.begin();
    while (entry != entries.end() && entry->kind != kind) ++entry;
    // Slots of the same kind share one entry; the later slot overwrites weight and correction
    // before its own share is computed.
    if (entry == entries.end()) entry = entries.insert(entries.end(), KindEntry{kind});
    entry->weight = val(slot.weight);
    entry->correction = val(slot.correction);
    if (const RawMaterialQuotation* quotation = calc::findQuotation(raw, kind)) {
      // The basis is found by the quotation's index, so raw.basis and raw.quotations must hold the
      // same kind at the same place. Without a quotation both values stay 0, the two shares are
      // equal and cancel out.
      const std::size_t q = static_cast<std::size_t>(quotation - raw.quotations.data());
      entry->basis = val(raw.basis[q].basis);
      entry->quotation = quotation->quotation;
    }
    const double old = slotValue(entry->basis, entry->weight, entry->correction);
    const double now = slotValue(entry->quotation, entry->weight, entry->correction);
    price = round(price - old + now, 2);
  }
  return price;
}

// The bill switch is copied once, so a later change of the setting does not affect a running pass.
// With it off no table is opened and the object stays ready.
SurchargeCorrection::SurchargeCorrection(Prompter& owner, Context& context)
    : m_owner(owner), m_context(context), m_bill(context.switches.billOfMaterial) {
  if (!m_bill) return;
  for (const BillTable& entry : kBillTables) {
    TableObject& table = m_tables.*entry.slot;
    table = OPEN_SERVER(owner, context, context.folders.data / entry.file);
    // The first failure ends the opening; tables opened before it stay in m_tables until the
    // destructor closes them.
    if (!table || !openOrders(owner, *table, entry.tags)) {
      m_ready = false;
      return;
    }
  }
}

SurchargeCorrection::~SurchargeCorrection() {
  for (const BillTable& entry : kBillTables) CLOSE_SERVER(m_owner, m_tables.*entry.slot);
}

// material is merely the fallback value; a found position is priced from the catalogue or its
// bill, not from this argument. The project table must stand on the line to be priced.
double SurchargeCorrection::ZUSCHLAGKORREKTURWERT(double material) {
  const TableObject& project = m_context.tables.D_Server;
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  if (!m_ready || !SERVER_OK(project)) return material;
  const std::string number = alltrim(fieldText(*project, "LPOSNR"));
  // The seek places the catalogue on the position, and the field reads below depend on that
  // record.
  if (!SERVER_OK(m_context.tables.H_Server) || !seekKey(catalogue, number)) {
    m_owner.information("Rohstoff-Korrekturwert-Berechnung",
                        "Die Original-Leistungsposition zu Projekt-Leistungsposition\r\n" + number +
                            " wurde nicht gefunden.");
    return material;
  }
  if (m_bill) return billPrice(fieldText(*catalogue, "LPOSNR"));
  return correctedBookPrice(fieldNumber(*catalogue, "MAT"), catalogueSlots(*catalogue),
                            m_context.settings.rawMaterials);
}

double SurchargeCorrection::billPrice(const std::string& positionNumber) {
  // The engine reads the global table objects: the pass's own stand in for them during the call.
  auto swapTables = [this] {
    // Swapping is its own inverse: the first call lends the pass's tables to the engine, the
    // second puts the global ones back. No return may come between the two calls.
    for (const BillTable& entry : kBillTables) std::swap(m_context.tables.*entry.slot, m_tables.*entry.slot);
  };
  swapTables();
  calc::STUECKLISTE engine(m_context);
  calc::MatFindOptions options;
  options.positionNumber = positionNumber;
  options.listMode = true;
  const calc::MatFindResult result = engine.MAT_FIND(m_owner, options);
  swapTables();
  // The row prices are added without rounding; an empty list gives 0.
  double sum = 0;
  for (const calc::BillListRow& row : result.rows) sum += row.price;
  return sum;
}

}  // namespace common::project
