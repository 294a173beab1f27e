#include "common/import/wholesaler/supplier_master.h"

#include "common/catalog/index_build.h"
#include "common/import/wholesaler/record_values.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/tables/written_tables.h"

namespace common::import {

namespace {

const std::string kGenerated = "Die GH-Artikeldaten wurden generiert.";
const std::string kFailed =
    "Die Erstellung der GH-Artikeldaten wurde aufgrund eines Zuordnungsfehlers nicht durchgeführt.";
const std::string kNotWritten = "Die Erstellung der GH-Artikeldaten wurde durch einen Dateifehler abgebrochen.";

// Appends a copy of a record (values read before) into table; false when the append or a write failed.
bool appendCopy(dbf::Table& table, const StringList& values) {
  if (!table.appendBlank()) return false;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (!putFieldValue(table, n, values[n])) return false;
  }
  return true;
}

// REFERENZ.DBF in the order of the work index INART (GH_KZ + ART_NUM), ELDANORM.DBF on INGHN, Z_DATEN.DBF on
// INROH.
bool openTables(Context& context) {
  Prompter& prompter = context.prompter();
  GlobalTables& tables = context.tables;
  const std::filesystem::path& data = context.folders.data;
  tables.C_Server = OPEN_SERVER(prompter, context, data / "REFERENZ.DBF", false);
  if (!SERVER_OK(tables.C_Server) ||
      !catalog::INDEX(prompter, context, *tables.C_Server, data / "INART", "GH_KZ + ART_NUM") ||
      !openIndex(prompter, *tables.C_Server, "INART", true)) {
    return false;
  }
  tables.A_Server = OPEN_SERVER(prompter, context, data / "ELDANORM.DBF", false);
  if (!SERVER_OK(tables.A_Server) || !openOrders(prompter, *tables.A_Server, {"INGHN"})) return false;
  tables.Z_Server = OPEN_SERVER(prompter, context, data / "Z_DATEN.DBF", false);
  return SERVER_OK(tables.Z_Server) && openOrders(prompter, *tables.Z_Server, {"INROH"});
}

// Seeks the whole key; false when the seek failed.
bool seekWhole(dbf::Table& table, const std::string& key, bool& found) {
  return table.seek(key, dbf::SeekMode::Exact, found).isOk();
}

// One reference (current): its publisher article and raw-material record appended for the supplier, each
// unless the supplier has it already. False when a read or write failed.
bool generate(const std::string& supplier, dbf::Table& references, dbf::Table& articles, dbf::Table& raw) {
  std::string number, supplierNumber, alternate;
  if (!references.getString("NUMMER", number) || !references.getString("ART_NUM", supplierNumber) ||
      !references.getString("ALTERNATE", alternate)) {
    return false;
  }
  supplierNumber = rtrim(supplierNumber);
  const std::string part = substr(number, 2, 6);
  bool found = false;
  if (!articles.seek(std::string(kPublisherCode) + part, dbf::SeekMode::Partial, found)) return false;
  if (!found) return true;
  StringList values;
  std::string creator, rawFlag;
  bool own = false;
  if (!getRecordValues(articles, values) || !articles.getString("KP_Z", creator) ||
      !articles.getString("RKZ", rawFlag) || !seekWhole(articles, supplier + supplierNumber, own)) {
    return false;
  }
  if (!own) {
    if (!appendCopy(articles, values) || !articles.putString("GH_KZ", supplier) ||
        !articles.putString("GHN", supplierNumber) || !articles.putString("KP_NR", supplierNumber)) {
      return false;
    }
    std::string gtin;
    if (alltrim(alternate).empty() &&
        (!articles.getString("EAN", gtin) || !references.putString("ALTERNATE", alltrim(gtin)))) {
      return false;
    }
  }
  if (rawFlag != "1") return true;
  if (!raw.seek(std::string(kPublisherCode) + creator + part, dbf::SeekMode::Partial, found)) return false;
  if (!found) return true;
  if (!getRecordValues(raw, values) || !seekWhole(raw, supplier + creator + supplierNumber, own)) return false;
  if (own) return true;
  return appendCopy(raw, values) && raw.putString("GH_KZ", supplier) && raw.putString("KP_NR", supplierNumber);
}

}  // namespace

bool _DBSCHREIBELDANORMGH(Context& context, ImportHost& host) {
  const std::string supplier = padr(left(host.supplierText(), 4), 4);
  context.prompter().information("Hinweis", "Der GH-Artikelstamm " + supplier + " wird aus den DXL-Artikeln generiert.");
  GlobalTables& tables = context.tables;
  bool generated = false;
  bool written = true;
  if (openTables(context)) {
    dbf::Table& references = *tables.C_Server;
    bool found = false;
    written = references.seek(supplier, dbf::SeekMode::Partial, found).isOk();
    generated = written && found;
    std::string code;
    while (generated && written && !references.eof()) {
      written = references.getString("GH_KZ", code).isOk();
      if (!written || code != supplier) break;
      written = generate(supplier, references, *tables.A_Server, *tables.Z_Server) && references.skip();
    }
  }
  written = closeWrittenTables(tables) && written;
  if (!written) {
    host.SCHREIBPROT(kNotWritten);
    context.prompter().error("Fehler", kNotWritten);
    return false;
  }
  host.SCHREIBPROT(generated ? kGenerated : kFailed);
  return generated;
}

}  // namespace common::import
