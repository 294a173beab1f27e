#include "common/import/wholesaler/supplier_master.h"

#include "common/catalog/index_build.h"
#include "common/import/wholesaler/record_values.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace common::import {

namespace {

const std::string kGenerated = "Die GH-Artikeldaten wurden generiert.";
const std::string kFailed =
    "Die Erstellung der GH-Artikeldaten wurde aufgrund eines Zuordnungsfehlers nicht durchgeführt.";

// Appends a copy of the current record of source (values read before) into table; false when the append
// or a write failed.
bool appendCopy(dbf::Table& table, const StringList& values) {
  if (!table.appendBlank()) return false;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (!putFieldValue(table, n, values[n])) return false;
  }
  return true;
}

bool openTables(Context& context) {
  Prompter& prompter = context.prompter();
  GlobalTables& tables = context.tables;
  const std::filesystem::path& data = context.folders.data;
  tables.C_Server = OPEN_SERVER(prompter, context, data / "REFERENZ.DBF", false);
  if (!SERVER_OK(tables.C_Server) ||
      !catalog::INDEX(prompter, context, *tables.C_Server, data / "INREF", "GH_KZ") ||
      !openIndex(prompter, *tables.C_Server, "INREF", true)) {
    return false;
  }
  tables.A_Server = OPEN_SERVER(prompter, context, data / "ELDANORM.DBF", false);
  if (!SERVER_OK(tables.A_Server) || !openOrders(prompter, *tables.A_Server, {"INGHN"})) return false;
  tables.Z_Server = OPEN_SERVER(prompter, context, data / "Z_DATEN.DBF", false);
  return SERVER_OK(tables.Z_Server) && openOrders(prompter, *tables.Z_Server, {"INROH"});
}

// One reference (current): its publisher article and raw-material record appended for the supplier.
void generate(const std::string& supplier, dbf::Table& references, dbf::Table& articles, dbf::Table& raw) {
  std::string number, supplierNumber, alternate;
  if (!references.getString("NUMMER", number) || !references.getString("ART_NUM", supplierNumber) ||
      !references.getString("ALTERNATE", alternate)) {
    return;
  }
  const std::string part = substr(number, 2, 6);
  bool found = false;
  if (!articles.seek(std::string(kPublisherCode) + part, dbf::SeekMode::Partial, found) || !found) return;
  StringList values;
  if (!getRecordValues(articles, values)) return;
  if (appendCopy(articles, values) && articles.putString("GH_KZ", supplier) &&
      articles.putString("GHN", supplierNumber) && articles.putString("KP_NR", supplierNumber) &&
      alltrim(alternate).empty()) {
    std::string gtin;
    if (articles.getString("EAN", gtin)) references.putString("ALTERNATE", alltrim(gtin));
  }
  std::string creator, rawFlag;
  if (!articles.getString("KP_Z", creator) || !articles.getString("RKZ", rawFlag) || rawFlag != "1" ||
      !raw.seek(std::string(kPublisherCode) + creator + part, dbf::SeekMode::Partial, found) || !found ||
      !getRecordValues(raw, values)) {
    return;
  }
  if (appendCopy(raw, values)) {
    raw.putString("GH_KZ", supplier);
    raw.putString("KP_NR", supplierNumber);
  }
}

}  // namespace

bool _DBSCHREIBELDANORMGH(Context& context, ImportHost& host) {
  const std::string supplier = padr(left(host.supplierText(), 4), 4);
  context.prompter().information("Hinweis", "Der GH-Artikelstamm " + supplier + " wird aus den DXL-Artikeln generiert.");
  GlobalTables& tables = context.tables;
  bool generated = false;
  if (openTables(context)) {
    dbf::Table& references = *tables.C_Server;
    bool found = false;
    if (references.seek(supplier, dbf::SeekMode::Partial, found) && found) {
      generated = true;
      std::string code;
      while (!references.eof() && references.getString("GH_KZ", code) && code == supplier) {
        generate(supplier, references, *tables.A_Server, *tables.Z_Server);
        if (!references.skip()) break;
      }
    }
  }
  host.SCHREIBPROT(generated ? kGenerated : kFailed);
  DATABASECLOSE(tables);
  return generated;
}

}  // namespace common::import
