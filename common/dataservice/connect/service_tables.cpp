/*
 * Wraps the access to the small tables so that callers can chain steps on a bool. The write
 * helpers either succeed or show the failure box themselves through tellWriteFailure and return
 * its false, so a caller only has to stop and needs no message of its own.
 */
#include "common/dataservice/connect/service_tables.h"

#include "common/catalog/data_service_tables.h"
#include "common/strings/number_text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::dataservice {
bool tellWriteFailure(Prompter& owner, const dbf::Table& table) {
  owner.error("Fehler", "Datei " + table.path().string() + "\r\nkonnte nicht geschrieben werden !");
  return false;
}

TableObject openServiceTable(Prompter& owner, const Context& context, std::string_view name) {
  return OPEN_SERVER(owner, context, catalog::structureFolder(context) / std::string(name), false);
}

bool putTexts(Prompter& owner, dbf::Table& table, FieldTexts fields) {
  // Fields are put in list order; those before a failing one have been put already and are not
  // taken back.
  for (const auto& [field, text] : fields) {
    if (!table.putString(field, text)) return tellWriteFailure(owner, table);
  }
  return true;
}

bool putLogical(Prompter& owner, dbf::Table& table, std::string_view field, bool value) {
  return table.putLogical(field, value) ? true : tellWriteFailure(owner, table);
}

bool fillFromTemplate(Prompter& owner, const Context& context, dbf::Table& zugriff) {
  TableObject zuparam = OPEN_SERVER(owner, context, catalog::structureFolder(context) / "ZUPARAM.DBF", true, true);
  if (!SERVER_OK(zuparam)) return false;
  // The outcome is kept so that the template is closed on success and failure alike, before any
  // box is shown.
  const bool filled = static_cast<bool>(zugriff.appendFrom(*zuparam));
  CLOSE_SERVER(owner, zuparam);
  return filled ? true : tellWriteFailure(owner, zugriff);
}

double counterValue(const dbf::Table& table, std::string_view field) { return val(fieldText(table, field)); }

// A sum of 12 is shown as "12"; 0 and negative sums give the empty text.
std::string sumText(double sum) { return sum > 0 ? numberText(sum, 0) : std::string(); }

}  // namespace common::dataservice
