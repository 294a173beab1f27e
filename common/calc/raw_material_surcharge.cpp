/*
 * Values an article's raw-material record at the day's quotations. ROHSTOFF_BERECH first fills all
 * four slots with kind, weight and basis, then prices them in a second pass through findQuotation
 * and surchargePerThousand. rawMaterialPlaces works on that finished result and only decides which
 * column set each slot goes to.
 */
#include "common/calc/raw_material_surcharge.h"

#include <string>

#include "common/domain/units.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/strings/text.h"

namespace common::calc {
const RawMaterialQuotation* findQuotation(const RawMaterials& raw, std::string_view kind) {
  for (const RawMaterialQuotation& row : raw.quotations) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// Weight 43, quotation 600 and basis 150 give 43 × 450 / 100 = 193.5; with the rule the quotation
// counts as 606 and the result is 196.08.
double surchargePerThousand(double weight, double quotation, double basis, bool procurementRule) {
  const double raised = procurementRule ? quotation + round(quotation / 100, 2) : quotation;
  return weight * (raised - basis) / 100;
}

RawMaterialSurcharge ROHSTOFF_BERECH(Prompter& owner, Context& context, const dbf::Table& article, long divisor,
                                     RawMaterialCodes codes) {
  RawMaterialSurcharge result;
  dbf::Table* rawData = context.tables.Z_Server.get();
  const std::string key = fieldText(article, "GH_KZ") + fieldText(article, "KP_Z") + fieldText(article, "KP_NR");
  if (!seekKey(rawData, key)) {
    owner.information("Datenbank", "Rohstoffsatz nicht gefunden, Flag in Material aber vorhanden");
    return result;
  }

  const double d = divisor;
  for (std::size_t n = 0; n < result.slotSurcharges.size(); ++n) {
    const std::string number = std::to_string(n + 1);
    SurchargeSlot& slot = result.slotSurcharges[n];
    slot.kind = ROH_TXT(fieldText(*rawData, "RA" + number), codes);
    const char separator = codes == RawMaterialCodes::Converter ? '.' : ',';
    slot.weight = str(val(fieldText(*rawData, "RG" + number)) / d, 9, 1, separator);
    slot.basis = alltrim(fieldText(*rawData, "RB" + number));
  }

  const GlobalSettings& settings = context.settings;
  for (const SurchargeSlot& slot : result.slotSurcharges) {
    if (slot.kind.empty()) continue;
    const RawMaterialQuotation* row = findQuotation(settings.rawMaterials, slot.kind);
    // A kind without a quotation counts as 0, so a positive basis then lowers the total.
    const double quotation = row ? row->quotation : 0;
    const double basis = val(slot.basis);
    // Compares the quotation before the 1 % raise, so an equal pair adds nothing even under
    // RohBezug.
    if (quotation == basis) continue;
    // The weight counts as the slot shows it, with one decimal.
    const double weight = val(slot.weight);
    const double perThousand = surchargePerThousand(weight, quotation, basis, settings.RohBezug);
    // With divisor 100, a value of 196.08 is divided by 10 and enters the total as 19.61 at two
    // decimals.
    result.total += round(perThousand / (1000 / d), settings.Nachkomma);
  }
  return result;
}

std::array<int, 4> rawMaterialPlaces(const RawMaterialSurcharge& surcharge) {
  std::array<int, 4> places{};
  bool thirdTaken = false;
  for (std::size_t n = 0; n < surcharge.slotSurcharges.size(); ++n) {
    const std::string& kind = surcharge.slotSurcharges[n].kind;
    if (kind == "CU") {
      places[n] = 0;
    } else if (kind == "AL") {
      places[n] = 1;
    } else if (!thirdTaken) {
      places[n] = 2;
      // An empty kind does not claim the third place: CU, empty, PB, empty give 0, 2, 2, 3.
      thirdTaken = !kind.empty();
    } else {
      places[n] = 3;
    }
  }
  return places;
}

}  // namespace common::calc
