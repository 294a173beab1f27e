#include "common/import/wholesaler/supplier_master.h"

#include <utility>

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

// How a form of the generation copies; the defaults are the import dialog's.
struct SupplierMasterForm {
  bool fullNumber = false;               // the publisher's number padded to 15 (a whole-key seek), else its six
                                         // characters as a leading part
  bool ownUnderPublisherNumber = false;  // the supplier's article looked for under the publisher's number, else
                                         // under its own
  bool rawFlagOfOwnArticle = false;      // a supplier article found: its RKZ and KP_Z decide the raw-material
                                         // copy, else the publisher article's
  bool keepOwnRawMaterial = true;        // no raw-material copy where the supplier has that record
  bool gtinToAlternate = true;           // a reference without ALTERNATE gets the article's GTIN
  std::function<void()> articleAppended;  // after each article copy
};

struct SupplierCopyResult {
  bool found = false;   // a reference of the supplier exists
  bool written = true;  // no read or write failed
};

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

// One reference (current): its publisher article and raw-material record appended for the supplier as the
// form says. False when a read or write failed.
bool generate(const std::string& supplier, dbf::Table& references, dbf::Table& articles, dbf::Table& raw,
              const SupplierMasterForm& form) {
  std::string number, supplierNumber, alternate;
  if (!references.getString("NUMMER", number) || !references.getString("ART_NUM", supplierNumber) ||
      (form.gtinToAlternate && !references.getString("ALTERNATE", alternate))) {
    return false;
  }
  supplierNumber = rtrim(supplierNumber);
  const std::string part = form.fullNumber ? padr(substr(number, 2, 6), 15) : substr(number, 2, 6);
  bool found = false;
  if (!articles.seek(std::string(kPublisherCode) + part, dbf::SeekMode::Partial, found)) return false;
  if (!found) return true;
  StringList values;
  std::string creator, rawFlag;
  bool own = false;
  if (!getRecordValues(articles, values) || !articles.getString("KP_Z", creator) ||
      !articles.getString("RKZ", rawFlag) ||
      !seekWhole(articles, supplier + (form.ownUnderPublisherNumber ? part : supplierNumber), own)) {
    return false;
  }
  if (!own) {
    if (!appendCopy(articles, values) || !articles.putString("GH_KZ", supplier) ||
        !articles.putString("GHN", supplierNumber) || !articles.putString("KP_NR", supplierNumber)) {
      return false;
    }
    if (form.articleAppended) form.articleAppended();
    std::string gtin;
    if (form.gtinToAlternate && alltrim(alternate).empty() &&
        (!articles.getString("EAN", gtin) || !references.putString("ALTERNATE", alltrim(gtin)))) {
      return false;
    }
  } else if (form.rawFlagOfOwnArticle &&
             (!articles.getString("KP_Z", creator) || !articles.getString("RKZ", rawFlag))) {
    return false;
  }
  if (rawFlag != "1") return true;
  if (!raw.seek(std::string(kPublisherCode) + creator + part, dbf::SeekMode::Partial, found)) return false;
  if (!found) return true;
  if (!getRecordValues(raw, values)) return false;
  if (form.keepOwnRawMaterial) {
    if (!seekWhole(raw, supplier + creator + supplierNumber, own)) return false;
    if (own) return true;
  }
  return appendCopy(raw, values) && raw.putString("GH_KZ", supplier) && raw.putString("KP_NR", supplierNumber);
}

// Every reference of the supplier, in the references' order from the first whose key begins with supplier.
SupplierCopyResult copySupplierArticles(const std::string& supplier, dbf::Table& references, dbf::Table& articles,
                                        dbf::Table& raw, const SupplierMasterForm& form) {
  SupplierCopyResult result;
  bool found = false;
  result.written = references.seek(supplier, dbf::SeekMode::Partial, found).isOk();
  result.found = result.written && found;
  std::string code;
  while (result.found && result.written && !references.eof()) {
    result.written = references.getString("GH_KZ", code).isOk();
    if (!result.written || code != supplier) break;
    result.written = generate(supplier, references, articles, raw, form) && references.skip();
  }
  return result;
}

}  // namespace

bool _DBSCHREIBELDANORMGH(Context& context, ImportHost& host) {
  const std::string supplier = padr(left(host.supplierText(), 4), 4);
  context.prompter().information("Hinweis", "Der GH-Artikelstamm " + supplier + " wird aus den DXL-Artikeln generiert.");
  GlobalTables& tables = context.tables;
  bool generated = false;
  bool written = true;
  if (openTables(context)) {
    const SupplierCopyResult result =
        copySupplierArticles(supplier, *tables.C_Server, *tables.A_Server, *tables.Z_Server, SupplierMasterForm{});
    generated = result.found && result.written;
    written = result.written;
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

bool copyPublisherArticles(std::string_view supplier, dbf::Table& references, dbf::Table& articles, dbf::Table& raw,
                           std::function<void()> articleAppended) {
  SupplierMasterForm form;
  form.fullNumber = true;
  form.ownUnderPublisherNumber = true;
  form.rawFlagOfOwnArticle = true;
  form.keepOwnRawMaterial = false;
  form.gtinToAlternate = false;
  form.articleAppended = std::move(articleAppended);
  return copySupplierArticles(std::string(supplier), references, articles, raw, form).written;
}

}  // namespace common::import
