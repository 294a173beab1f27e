// The raw-material surcharge of one article (ROHSTOFF_BERECH): the weights of its raw-material record in
// Z_DATEN.DBF valued at the difference between the day's quotation (common/domain/raw_materials.h) and the
// record's own basis, and the places of the record's four slots in a row of P_TEMP.DBF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/domain/units.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::calc {

struct SurchargeSlot {
  std::string kind;    // "CU", "AL", ... (ROH_TXT of the slot's code); "" for an empty or unknown code
  std::string weight;  // the slot's weight ÷ price-unit divisor, width 9 with 1 decimal ("     43,0")
  std::string basis;   // the slot's basis as stored, without blanks
};

struct RawMaterialSurcharge {
  double total = 0;                    // per price unit; the sum of the slots, each rounded to the decimals setting
  std::array<SurchargeSlot, 4> slotSurcharges;  // empty texts when no raw-material record was found
};

// The first row of the day's quotation list of that kind (compared exactly), or nothing.
const RawMaterialQuotation* findQuotation(const RawMaterials& raw, std::string_view kind);

// One slot's surcharge per price unit in thousandths of the currency: weight (grams) × (quotation −
// basis) ÷ 100, both per 100 kg; with the procurement rule (RohBezug) the quotation is first raised by 1 %
// of itself, rounded to 2 decimals.
double surchargePerThousand(double weight, double quotation, double basis, bool procurementRule);

// The surcharge of the article on which `article` (ELDANORM.DBF) stands, for its price-unit divisor (1, 10,
// 100 or 1000). Seeks the article's GH_KZ + KP_Z + KP_NR in context.tables.Z_Server, which must have the
// order INROH, and moves its pointer. Each slot with a kind adds weight × (quotation − basis) ÷ 100, scaled
// by divisor ÷ 1000; with the setting RohBezug the quotation is raised by 1 % first. The quotation is the
// first of the quotation list of that kind (0 when the list has none); a slot whose quotation equals its
// basis adds nothing. Writes no table.
// No raw-material record (or no open Z_DATEN table): the information box "Datenbank" on owner and a
// surcharge of 0 with empty slots.
// The converter's form (RawMaterialCodes::Converter) names the kinds by the converter's code table and
// writes the weights with a decimal point ("     12.3").
RawMaterialSurcharge ROHSTOFF_BERECH(Prompter& owner, Context& context, const dbf::Table& article, long divisor,
                                     RawMaterialCodes codes = RawMaterialCodes::Viewer);

// The raw-material columns of P_TEMP (0 for EL_ROHART1/EL_BASIS1/EL_ROHGEW1 ... 3) each slot of a
// surcharge goes to: "CU" the first, "AL" the second, any other kind (an empty one too) the third while no
// kind has been put there, else the fourth. Slots are placed in order, so a later slot overwrites an earlier
// one of the same place. A slot's kind, weight and basis always go to the same place.
std::array<int, 4> rawMaterialPlaces(const RawMaterialSurcharge& surcharge);

}  // namespace common::calc
