/*
 * Compares the raw material of a catalogue position with that of its bill of material, kind by
 * kind, as texts keyed by cell name. Reading and computing are separate: readRawMaterialInput
 * copies the table values, and rawMaterialCells works on that copy and the price lists alone. Both
 * passes of the computation share one KindTable. The catalogue kinds enter first and take the
 * upper rows; the bill then adds to them or appends new kinds below.
 */
#include "common/calc/raw_material_summary.h"

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

// Serves both as the number of raw-material slots in a record and as the number of rows shown.
constexpr std::size_t kRows = 4;

// The column bases: the cell of row r is "TXT" + (base + r).
constexpr int kKindColumn = 9;
constexpr int kBookWeightColumn = 19;
constexpr int kBasisColumn = 29;
constexpr int kBookCorrectionColumn = 39;
constexpr int kBillWeightColumn = 49;
constexpr int kQuotationColumn = 59;
constexpr int kBillCorrectionColumn = 69;
constexpr int kBillShareColumn = 79;
constexpr int kBookShareColumn = 89;

struct KindEntry {
  std::string kind;
  double bookWeight = 0;
  double basis = 0;
  double bookCorrection = 0;
  double billWeight = 0;
  double quotation = 0;
  // Sum of basis × weight over the bill's slots, not yet divided by 1000; billShare and the
  // correction cell do that.
  double billBasisAmount = 0;
};

// Keeps the kinds in the order of their first use, which is also their row order. It holds a
// reference to the lists, so these must outlive it.
class KindTable {
 public:
  explicit KindTable(const RawMaterials& lists) : m_lists(lists) {}

  // The entry of the kind; a new one takes basis and quotation from the same place of the two lists.
  KindEntry& entry(const std::string& kind) {
    // The returned reference is good only until the next call, because adding a kind can move the
    // entries in memory.
    for (KindEntry& e : m_entries) {
      if (e.kind == kind) return e;
    }
    KindEntry& e = m_entries.emplace_back();
    e.kind = kind;
    // The two lists are paired by index, so basis needs at least as many entries as quotations. A
    // kind that is not listed keeps 0 for both values.
    for (std::size_t i = 0; i < m_lists.quotations.size(); ++i) {
      if (m_lists.quotations[i].kind == kind) {
        e.basis = val(m_lists.basis[i].basis);
        e.quotation = m_lists.quotations[i].quotation;
        break;
      }
    }
    return e;
  }

  std::vector<KindEntry>& entries() { return m_entries; }

 private:
  const RawMaterials& m_lists;
  std::vector<KindEntry> m_entries;
};

// Rows count from 0 here, hence the added 1: column base 9 gives "TXT10" for the first row and
// "TXT13" for the fourth.
std::string cell(int columnBase, std::size_t row) { return "TXT" + std::to_string(columnBase + int(row) + 1); }

// A sum shown as a plain number: "0" while nothing was added.
std::string plainSum(double sum, bool any) { return any ? numberText(sum, 3) : "0"; }

// Example with f = 1, basis 150, weight 80 and correction 2000: (12 - 2) / 100 = 0.1.
double bookShare(const KindEntry& e, double f) {
  return round(((f * e.basis * e.bookWeight) / 1000 - e.bookCorrection / 1000) / 100, 3);
}

// The factor raises only the quotation part, not the basis amount deducted from it. With f = 1,
// quotation 700, weight 50 and basis amount 15000 the share is (35 - 15) / 100 = 0.2.
double billShare(const KindEntry& e, double f) {
  return round(((f * e.quotation * e.billWeight) / 1000 - e.billBasisAmount / 1000) / 100, 3);
}

}  // namespace

RawMaterialInput readRawMaterialInput(const Context& context) {
  RawMaterialInput input;
  if (SERVER_OK(context.tables.H_Server)) {
    const dbf::Table& catalogue = *context.tables.H_Server;
    for (std::size_t n = 0; n < kRows; ++n) {
      const std::string slot = std::to_string(n + 1);
      input.book[n] = {fieldText(catalogue, "ROHART" + slot), fieldText(catalogue, "ROHGEW" + slot),
                       fieldText(catalogue, "ROHKORR" + slot)};
    }
    input.bookMaterial = fieldNumber(catalogue, "MAT");
  }
  // An empty table counts like a closed one: bill stays unset, and rawMaterialCells then gives the
  // catalogue figures only.
  if (SERVER_OK(context.tables.P_Server) && context.tables.P_Server->recordCount() > 0) {
    dbf::Table& bill = *context.tables.P_Server;
    // The walk moves the pointer of the shared open table, so its record number is kept here and
    // sought again after the loop.
    const uint32_t remembered = bill.recno();
    const uint32_t last = bill.recordCount();
    std::vector<BillRawRow> rows;
    for (uint32_t recno = 1; recno <= last; ++recno) {
      if (!bill.goTo(recno)) continue;
      BillRawRow& row = rows.emplace_back();
      row.quantity = fieldNumber(bill, "M_MENGE");
      row.price = fieldNumber(bill, "EL_PREIS");
      for (std::size_t n = 0; n < kRows; ++n) {
        const std::string slot = std::to_string(n + 1);
        row.rawSlots[n] = {fieldText(bill, "EL_ROHART" + slot), val(fieldText(bill, "EL_ROHGEW" + slot)),
                        val(fieldText(bill, "EL_BASIS" + slot))};
      }
    }
    bill.goTo(remembered);
    input.bill = std::move(rows);
  }
  return input;
}

std::map<std::string, std::string> rawMaterialCells(const RawMaterialInput& input, const RawMaterials& lists,
                                                    const RawMaterialOptions& options) {
  const double f = options.procurementRule ? 1.01 : 1.0;
  const int d = options.decimals;
  std::map<std::string, std::string> cells;
  KindTable kinds(lists);

  // Of a kind in two rawSlots the later slot's values are kept.
  for (const BookRawSlot& slot : input.book) {
    const std::string kind = alltrim(slot.kind);
    if (kind.empty()) continue;
    KindEntry& e = kinds.entry(kind);
    e.bookWeight = val(slot.weight);
    e.bookCorrection = val(slot.correction);
  }
  double bookSum = 0;
  // Refers to the table's own list, so the kinds that the bill adds later appear in the second
  // loop too.
  std::vector<KindEntry>& entries = kinds.entries();
  for (std::size_t r = 0; r < entries.size() && r < kRows; ++r) {
    const KindEntry& e = entries[r];
    const double share = bookShare(e, f);
    cells[cell(kKindColumn, r)] = e.kind;
    cells[cell(kBookWeightColumn, r)] = numberText(e.bookWeight, 2);
    cells[cell(kBasisColumn, r)] = numberText(e.basis, 0);
    cells[cell(kBookCorrectionColumn, r)] = numberText(e.bookCorrection, 3);
    cells[cell(kBookShareColumn, r)] = numberText(share, 3);
    // Adds the rounded shares, so the total matches the column as shown.
    bookSum += share;
  }
  // The totals TXT94 and TXT84 sit directly behind the four cells of their share columns, TXT90 to
  // TXT93 and TXT80 to TXT83.
  cells["TXT94"] = plainSum(bookSum, !entries.empty());
  cells["TXT100"] = numberText(input.bookMaterial, d);
  cells["TXT101"] = numberText(input.bookMaterial - bookSum, d);

  if (!input.bill) return cells;
  double billMaterial = 0;
  for (const BillRawRow& row : *input.bill) {
    // Each line's price counts, including lines without any raw material.
    billMaterial += row.price;
    for (const BillRawSlot& slot : row.rawSlots) {
      if (alltrim(slot.kind).empty()) continue;
      KindEntry& e = kinds.entry(slot.kind);
      const double weight = row.quantity * slot.weight;
      // The weight is rounded per slot, while the basis amount uses the unrounded one: quantity 3
      // × 1.118 adds 3.35 to the weight, but at basis 150 it adds 3.354 × 150 = 503.1 to the
      // amount.
      e.billWeight += round(weight, 2);
      e.billBasisAmount += slot.basis * weight;
    }
  }
  // Without a single kind the bill totals TXT84, TXT102 and TXT103 are not in the map at all.
  if (entries.empty()) return cells;
  double billSum = 0;
  // The bill can bring in more than four kinds; billSum covers only the rows shown.
  for (std::size_t r = 0; r < entries.size() && r < kRows; ++r) {
    const KindEntry& e = entries[r];
    const double share = billShare(e, f);
    cells[cell(kKindColumn, r)] = e.kind;
    cells[cell(kBillWeightColumn, r)] = numberText(e.billWeight, 2);
    cells[cell(kQuotationColumn, r)] = numberText(e.quotation, 0);
    cells[cell(kBillCorrectionColumn, r)] = numberText(e.billBasisAmount / 1000, 3);
    cells[cell(kBillShareColumn, r)] = numberText(share, 3);
    // Written again because the bill may have added rows that the first loop did not have; such a
    // kind has no catalogue weight or correction, so its book share is 0.
    cells[cell(kBookShareColumn, r)] = numberText(bookShare(e, f), 3);
    billSum += share;
  }
  cells["TXT84"] = plainSum(billSum, true);
  cells["TXT102"] = numberText(billMaterial, d);
  cells["TXT103"] = numberText(billMaterial - billSum, d);
  return cells;
}

}  // namespace common::calc
