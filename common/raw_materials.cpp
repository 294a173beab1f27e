/*
 * Loads the raw-material bases from ROHSTOFF.DBF into the settings, record by record into slots of
 * the same number. The basis values are replaced on each successful load, the day's quotations
 * only on renew, when they start out equal to the basis. openTable reports a table that cannot be
 * used and returns null, which ends the load.
 */
#include "common/raw_materials.h"

#include <memory>

#include "common/context.h"
#include "common/file_name_case.h"
#include "common/number_text.h"
#include "common/text.h"
#include "dbf/table.h"

namespace common {

namespace {

// Opens the table shared for reading and writing; a failure is reported as the table objects report it.
std::unique_ptr<dbf::Table> openTable(Context& context, const std::filesystem::path& file) {
  std::unique_ptr<dbf::Table> table;
  const dbf::Status status = dbf::Table::open(file, dbf::TableOptions{}, table);
  const std::string name = file.string();
  if (!status) {
    context.prompter().error("", "Datenbankfehler !\r\nDatei " + name + "\r\nkonnte nicht geöffnet werden\r\n\r\n"
                                 "Ist die Datei bereits durch eine andere Anwendung geöffnet ?");
    return nullptr;
  }
  if (table->hasAnsiMark()) {
    context.prompter().error("", "Datenbankfehler !\r\nDatei " + name + "\r\nhat ANSI Modus !");
    return nullptr;
  }
  return table;
}

}  // namespace

void HOLE_ROSTOFFE(Context& context, bool renew) {
  RawMaterials& raw = context.settings.rawMaterials;
  // The clearing comes before the file is looked for, so after a renew without a usable table the
  // settings hold defaults, not old values.
  if (renew) raw = RawMaterials{};
  const std::filesystem::path file = findFileNoCase(context.folders.data / "ROHSTOFF.DBF");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  const std::unique_ptr<dbf::Table> table = openTable(context, file);
  if (!table) return;
  const std::uint32_t records = table->recordCount();
  for (std::uint32_t i = 0; i < raw.basis.size(); ++i) {
    // Fresh values in each round: a missing or unreadable record resets its slot instead of
    // keeping the previous one.
    RawMaterialBasis basis;
    RawMaterialQuotation quotation;
    std::string kind;
    std::string value;
    if (i + 1 <= records && table->goTo(i + 1) && table->getString("ROHART", kind) &&
        table->getString("ROHBASIS", value)) {
      // The basis is stored as trimmed text without decimals, and the quotation is read back from
      // that text, so both start from the same number.
      basis = {alltrim(kind), alltrim(str(val(value), 6, 0))};
      quotation = {basis.kind, val(basis.basis)};
    }
    raw.basis[i] = basis;
    if (renew) raw.quotations[i] = quotation;
  }
  table->close();
}

}  // namespace common
