/*
 * Fills the raw-material lists in the settings from the leading records of ROHSTOFF.DBF, opening
 * and closing the table within the one call.
 */
#include "common/domain/raw_materials.h"

#include "common/context.h"
#include "common/strings/number_text.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {

void HOLE_ROSTOFFE(Context& context, bool renew) {
  RawMaterials& raw = context.settings.rawMaterials;
  if (renew) raw = RawMaterials{};
  const std::filesystem::path file = context.folders.data / "ROHSTOFF.DBF";
  if (!platform::fileExists(file)) return;
  const TableObject table = OPEN_SERVER(context.prompter(), context, file);
  if (!table) return;
  const std::uint32_t records = table->recordCount();
  for (std::uint32_t i = 0; i < raw.basis.size(); ++i) {
    RawMaterialBasis basis;
    RawMaterialQuotation quotation;
    std::string kind;
    std::string value;
    // Record numbers start at 1, so row 0 reads record 1. With two records in the table, rows 2
    // and 3 are written as empty rows and keep no older basis.
    if (i + 1 <= records && table->goTo(i + 1) && table->getString("ROHART", kind) &&
        table->getString("ROHBASIS", value)) {
      // The quotation is read back from the whole-number text, so after a renew it equals the
      // basis shown.
      basis = {alltrim(kind), alltrim(str(val(value), 6, 0))};
      quotation = {basis.kind, val(basis.basis)};
    }
    raw.basis[i] = basis;
    if (renew) raw.quotations[i] = quotation;
  }
  CLOSE_SERVER(context.prompter(), table);
}

}  // namespace common
