/*
 * Prepares the tables of a generation run and derives the catalogue year and the position-number
 * scheme from the first catalogue record. OPENDATABASES gives up and closes everything when a
 * required table does not open, but failing to open the pre-text table only turns a switch off.
 * prepareWorkTables creates and opens the two work tables whose handles live in ConverterState.
 * Results travel through shared state: the context's tables, switches and edition values, and the
 * state's catalogue year.
 */
#include "common/export/run/export_tables.h"

#include <filesystem>
#include <initializer_list>

#include "common/catalog/dat_create.h"
#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/settings/registry.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::exports {
namespace {

namespace fs = std::filesystem;

// The cast matters because isdigit is undefined for negative char values, such as umlauts in a
// one-byte character set. The test also keeps std::stoi in catalogueYear from throwing on text
// that is no number.
bool twoDigits(std::string_view text) {
  return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1]));
}

bool createWorkTable(Prompter& owner, Context& context, const std::string& name, const dbf::Structure& structure) {
  const fs::path file = context.folders.temp / name;
  // The work tables are made anew at every start and every run: no flush to the disk.
  if (catalog::createTable(file.string() + ".DBF", structure, context.tables.defaultDriver, false)) return true;
  owner.error(catalog::kErrorCaption, file.string() + "\r\nkonnte nicht erzeugt werden");
  return false;
}

// Opens file into table unless it holds an open table already, and sets its index files. False when the
// table does not open.
bool openInto(Prompter& owner, Context& context, TableObject& table, const char* file,
              std::initializer_list<std::string_view> tags) {
  // A table that is already open is kept and stays on its current record, so callers that need the
  // first record must call goTop themselves.
  if (!SERVER_OK(table)) {
    table = OPEN_SERVER(owner, context, context.folders.data / file);
    if (!SERVER_OK(table)) return false;
  }
  // The result is not looked at: a table whose index file fails still counts as opened.
  // prepareWorkTables is stricter and fails in that case.
  openOrders(owner, *table, tags);
  return true;
}

void tellEmpty(Prompter& owner, const char* text) { owner.information("Daten", text); }

}  // namespace

bool DAT_CREATE(Prompter& owner, Context& context, std::string_view name) {
  if (name == "VERGLEICH") return createWorkTable(owner, context, "VERGLEICH", catalog::DBSTRUC_VERGLEICH());
  if (name == "MATFIND") {
    // The decimals are fixed when the file is created; a later change of Nachkomma reaches
    // MATFIND.DBF only when it is created again.
    return createWorkTable(owner, context, "MATFIND", catalog::DBSTRUC_MATFIND(context.settings.Nachkomma));
  }
  if (name == "VEINTRAG") {
    return catalog::DAT_CREATE(owner, context, {}, context.folders.data / "VEINTRAG", false);
  }
  owner.error(catalog::kErrorCaption, "Datei " + std::string(name) + "\r\nist nicht definiert");
  return false;
}

int catalogueYear(std::string_view jahr, std::string_view period) {
  const std::string year = alltrim(jahr);
  // JAHR holds the first year of the edition, hence the added 1: "23" with blanks around it gives
  // 2000 + 23 + 1 = 2024.
  if (twoDigits(year)) return 2000 + std::stoi(year) + 1;
  // The last two digits of the period already are the later year, so nothing is added: "2324"
  // gives 2024. A period of another length, such as "232", ends in 0.
  if (period.size() == 4 && twoDigits(period.substr(2))) return 2000 + std::stoi(std::string(period.substr(2)));
  return 0;
}

void takeCatalogueFacts(const dbf::Table& catalogue, Context& context, ConverterState& state) {
  std::string number;
  std::string jahr;
  // At the end of the file both texts stay empty, so scheme and length are reset and do not linger
  // from an earlier catalogue.
  if (!catalogue.eof()) {
    catalogue.getString("LPOSNR", number);
    catalogue.getString("JAHR", jahr);
  }
  number = alltrim(number);
  context.edition.POSNR_SCHEMA = ORDNUNGSZAHL(number);
  // Measured after trimming, so the padding of the field does not count: "0102" followed by blanks
  // gives 4.
  context.edition.POSNR_LAENGE = static_cast<int>(len(number));
  state.catalogueYear = catalogueYear(jahr, context.edition.DATEN_ZEITRAUM);
}

void readCatalogueFacts(Prompter& owner, Context& context, ConverterState& state) {
  // Uses a handle of its own, so H_Server and its position stay untouched. No order is set here,
  // whereas OPENDATABASES reads the first record in INPOS order.
  TableObject catalogue = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
  if (!SERVER_OK(catalogue)) return;
  catalogue->goTop();
  takeCatalogueFacts(*catalogue, context, state);
  CLOSE_SERVER(owner, catalogue);
}

bool OPENDATABASES(Prompter& owner, Context& context, ConverterState& state) {
  GlobalTables& tables = context.tables;
  // Closes the two work tables as well, so after a failure prepareWorkTables has to run again
  // before they can be used.
  const auto fail = [&] {
    DATABASECLOSE(tables, state.vergleich, state.matfind);
    return false;
  };
  if (!openInto(owner, context, tables.H_Server, "QOR.DBF", {"INPOS"})) return fail();
  // Needed because H_Server may still be open from before and stand on any record.
  tables.H_Server->goTop();
  takeCatalogueFacts(*tables.H_Server, context, state);
  if (tables.H_Server->recordCount() == 0) {
    tellEmpty(owner, "Leistungspositionen wurden noch nicht eingelesen !\r\nDie Daten können nicht ausgegeben werden.");
  }

  if (SERVER_OK(tables.VT_Server)) CLOSE_SERVER(owner, tables.VT_Server);
  tables.VT_Server = OPEN_SERVER(owner, context, context.folders.data / "VORTEXT.DBF");
  if (SERVER_OK(tables.VT_Server)) {
    openOrders(owner, *tables.VT_Server, {"INVOR"});
    context.switches.preText = tables.VT_Server->recordCount() > 0 &&
                               GETREG_EINZELWERT(context, "HKCU", "", "QORVText") != "TRUE";
  } else {
    // Without the pre-text table the writers take the positions' own pre-texts.
    context.switches.preText = false;
  }

  // Holds a reference to the global table object, so opening through it in the loop fills the
  // context's own handle.
  struct BillTable {
    TableObject& table;
    const char* file;
    std::initializer_list<std::string_view> tags;
    const char* emptyText;
  };
  const BillTable billTables[] = {
      {tables.M_Server, "Material.DBF", {"INMAT"},
       "Materialverknüpfungen wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht ausgegeben werden."},
      {tables.E_Server, "Bauzeit.DBF", {"INBAU"},
       "Bauzeiten wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden."},
      {tables.C_Server, "REFERENZ.DBF", {"INREF"},
       "Referenzverweise wurden (noch) nicht eingelesen !\r\n"
       "Das Material der Stückliste kann nicht ausgegeben werden."},
      {tables.A_Server, "ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"},
       "Artikelstammdaten wurden (noch) nicht eingelesen !\r\n"
       "Das Material der Stückliste kann nicht ausgegeben werden."},
  };
  for (const BillTable& bill : billTables) {
    if (!openInto(owner, context, bill.table, bill.file, bill.tags)) return fail();
    // Clearing the switch also silences the later tables: with Material.DBF and Bauzeit.DBF both
    // empty only the first is told. The loop still goes on, since every table must open even when
    // no bill is written.
    if (bill.table->recordCount() == 0 && context.switches.billOfMaterial) {
      tellEmpty(owner, bill.emptyText);
      context.switches.billOfMaterial = false;
    }
  }
  // These last two tables must open too, but may be empty without a message.
  if (!openInto(owner, context, tables.Z_Server, "Z_Daten.DBF", {"INROH"})) return fail();
  if (!openInto(owner, context, tables.G_Server, "GRUPPEN.DBF", {"INGRUPPE"})) return fail();
  return true;
}

bool prepareWorkTables(Prompter& owner, Context& context, ConverterState& state) {
  for (const char* name : {"VERGLEICH", "MATFIND"}) {
    if (!platform::fileExists(context.folders.temp / (std::string(name) + ".DBF")) && !DAT_CREATE(owner, context, name)) {
      return false;
    }
  }
  // Handles from an earlier run must be closed first, since they would stand in the way of the
  // exclusive opening below.
  for (TableObject* table : {&state.vergleich, &state.matfind}) {
    if (SERVER_OK(*table)) CLOSE_SERVER(owner, *table);
    table->reset();
  }
  state.vergleich = OPEN_SERVER(owner, context, context.folders.temp / "VERGLEICH.DBF", false, false);
  if (!SERVER_OK(state.vergleich)) return false;
  // The order counts: the table is emptied before the index is built, and INVER must be set as its
  // order because poolRows reads the pool in that sequence. The first step that fails skips the
  // rest.
  if (!state.vergleich->zap().isOk() ||
      !catalog::INDEX(owner, context, *state.vergleich, context.folders.temp / "INVER", "GH_KZ+NUM", false) ||
      !openOrders(owner, *state.vergleich, {"INVER"})) {
    return false;
  }
  // Gets no index and is not emptied here; billRows reads it in record order.
  state.matfind = OPEN_SERVER(owner, context, context.folders.temp / "MATFIND.DBF", false, false);
  return SERVER_OK(state.matfind);
}

}  // namespace common::exports
