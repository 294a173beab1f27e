// The raw-material content of one catalogue position, as the raw-material summary (ROH_WND) shows it: the
// book side from the four raw-material slots of the catalogue record, valued at each kind's basis, and the
// bill side from the slots of every row of the evaluated bill of material (P_TEMP), valued at the current
// quotations less the articles' own bases; one row per kind, in the order the kinds are first met.
// Reading the tables is one step (readRawMaterialInput), building the cell texts another (pure).
// GUI thread for the reading; the tables belong to the caller.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/domain/raw_materials.h"

namespace common::calc {

// One raw-material slot of the catalogue record: the fields ROHARTn, ROHGEWn and ROHKORRn as stored.
struct BookRawSlot {
  std::string kind;
  std::string weight;
  std::string correction;
};

// One raw-material slot of a bill row: EL_ROHARTn as stored, EL_ROHGEWn and EL_BASISn read as numbers.
struct BillRawSlot {
  std::string kind;
  double weight = 0;
  double basis = 0;
};

struct BillRawRow {
  double quantity = 0;  // M_MENGE
  double price = 0;     // EL_PREIS
  std::array<BillRawSlot, 4> rawSlots{};
};

struct RawMaterialInput {
  std::array<BookRawSlot, 4> book;
  double bookMaterial = 0;                    // MAT of the catalogue record
  std::optional<std::vector<BillRawRow>> bill;  // nothing when P_TEMP is not open or holds no record
};

struct RawMaterialOptions {
  bool procurementRule = true;  // RohBezug: the 1 % rule multiplies basis and quotation by 1,01
  int decimals = 2;             // Nachkomma, for the material cells
};

// The catalogue's current record (H_Server) and every row of P_Server; P_TEMP's record pointer is put
// back where it was. A table that is not open reads as empty.
RawMaterialInput readRawMaterialInput(const Context& context);

// The texts of the window's cells by control name ("TXT10" ... "TXT103"); a cell that is not in the map
// stays empty. Rows 1 to 4 are the first four kinds; a fifth or later kind has no cells and its shares
// enter neither sum.
std::map<std::string, std::string> rawMaterialCells(const RawMaterialInput& input, const RawMaterials& lists,
                                                    const RawMaterialOptions& options);

}  // namespace common::calc
