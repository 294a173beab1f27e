/*
 * Keeps the service tables of the structure folder and the converter window's lists in step.
 * DATPRUEFZUGRIFF brings the tables into being with the right structure, STATUSPRUEF writes the
 * access page's permissions into them, and HOLEZUGRIFFDB and HOLEGHNAME read them back into the
 * shared ConverterLists. READLASTREC adds the record counts of the data tables. A service table is
 * closed again before the next step opens it, which the exclusive opening demands.
 */
#include "common/dataservice/connect/download_lists.h"

#include <algorithm>
#include <optional>

#include "common/catalog/data_folder_scope.h"
#include "common/catalog/data_service_tables.h"
#include "common/catalog/reorg.h"
#include "common/catalog/structure_check.h"
#include "common/dataservice/connect/access_page.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/files/path_names.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

// The records READLASTREC looks at when no row is named.
constexpr uint32_t kCountedRecords = 7;

std::string trimmed(const dbf::Table& table, std::string_view field) { return alltrim(fieldText(table, field)); }

void pump(const ConverterLists& lists) {
  // Calling an empty std::function would throw, so without a pump the loops simply run on.
  if (lists.pumpEvents) lists.pumpEvents();
}

FileListEntry fileListEntry(const dbf::Table& zugriff) {
  // The values are matched by position and must follow the field order of FileListEntry; two
  // swapped texts would still compile.
  return {trimmed(zugriff, "DATEI"),     fieldLogical(zugriff, "ZUGRIFF"),
          fieldText(zugriff, "METAPAKET"), trimmed(zugriff, "TP_DATEI"),
          rtrim(fieldText(zugriff, "STEUER_KZ")), trimmed(zugriff, "TDATE"),
          trimmed(zugriff, "TDATE_UP"),   trimmed(zugriff, "DATEI_DE")};
}

// The record count of the data folder's table name ("" when its file is missing or does not read): from the
// global table object that holds it, else from the file, opened shared and read-only without a box.
std::string recordCountText(const Context& context, const std::string& name) {
  const fs::path file = context.folders.data / (name + ".DBF");
  if (const dbf::Table* open = openGlobalTable(context.tables, file)) return std::to_string(open->recordCount());
  // An empty name, as from an empty TP_DATEI, would otherwise look for a file called ".DBF".
  if (name.empty() || !platform::fileExists(file)) return {};
  dbf::TableOptions options;
  options.readOnly = true;
  std::unique_ptr<dbf::Table> table;
  if (!dbf::Table::open(platform::findPath(file), options, table)) return {};
  const std::string count = std::to_string(table->recordCount());
  table->close();
  return count;
}

// A missing data-service table is created (and filled); an existing one with another structure reorganised.
// True when the table existed before.
bool checkServiceTable(Prompter& owner, Context& context, const std::string& name) {
  const fs::path folder = catalog::structureFolder(context);
  const fs::path file = folder / (name + ".DBF");
  if (!platform::fileExists(file)) {
    if (!catalog::DAT_CREATECONNECT(owner, context, file)) return false;
    if (name == "ZUPARAM") {
      catalog::ZUPARAM(owner, context);
    } else if (name == "ZUGRIFF") {
      TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
      if (SERVER_OK(zugriff)) fillFromTemplate(owner, context, *zugriff);
      CLOSE_SERVER(owner, zugriff);
    }
    // False even after a successful creation: a new ZUGRIFF.DBF has just been filled, so
    // DATPRUEFZUGRIFF need not compare its record count.
    return false;
  }
  if (catalog::PRUEFDB_STRUC(owner, context, folder, name)) return true;

  const std::string path = BACKSLASH2PFAD(folder.string()) + name + ".DBF";
  owner.information("Datenbank-Strukturprüfung",
                    "Zur Erweiterung der Funktionalität sind der Downloader-Datenbank\r\n" + path +
                        "\r\nseit dem letzten Setup/Update neue Felder hinzugefügt worden !\r\n"
                        "Die Datei wird jetzt reorganisiert.");
  const catalog::CreationSettings settings;  // the data-service tables use neither of its values
  bool reorganised = false;
  {
    // REORG gets a table name but no folder, so this scope names the structure folder for it. The
    // inner block ends the scope before the failure box.
    catalog::DataFolderScope scope(context, folder);
    reorganised = catalog::REORG(owner, context, settings, name);
  }
  if (!reorganised) {
    owner.information("Reorganisation in DatPruefZugriff", "Die Datei " + path + " konnte nicht reorganisiert werden !");
  }
  // True even when the reorganisation failed, since the result only says that the table was there
  // before.
  return true;
}

// Empties ZUGRIFF.DBF and refills it from ZUPARAM.DBF when their record counts differ.
void refreshAccessTable(Prompter& owner, const Context& context) {
  TableObject zuparam = openServiceTable(owner, context, "ZUPARAM.DBF");
  if (!SERVER_OK(zuparam)) return;
  const uint32_t templateCount = zuparam->recordCount();
  CLOSE_SERVER(owner, zuparam);

  TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
  if (!SERVER_OK(zugriff)) return;
  bool refreshed = false;
  // Only the counts are compared: a table with as many records as the template keeps its contents,
  // including its counts and dates.
  if (zugriff->recordCount() != templateCount) {
    refreshed = zugriff->zap() ? fillFromTemplate(owner, context, *zugriff) : tellWriteFailure(owner, *zugriff);
  }
  // A failed close counts as a failed refresh, so the box appears only when the close succeeded
  // too.
  if (!CLOSE_SERVER(owner, zugriff)) refreshed = false;
  if (refreshed) {
    owner.information("Reorganisation in DatPruefZugriff",
                      "Die Datei " + BACKSLASH2PFAD(catalog::structureFolder(context).string()) +
                          "ZUGRIFF.DBF wurde aktualisiert !");
  }
}

std::string reportValue(const std::optional<AccessPage>& page, bool status) {
  // An unreadable page leaves both values of the "Statusprüfung" box empty.
  if (!page) return {};
  return status ? (page->granted ? "true" : "false") : page->dateExpired;
}

// Marks the accessible pages in ZUGRIFF.DBF (filled from ZUPARAM.DBF first when empty).
bool markAccess(Prompter& owner, const Context& context, const AccessPage& page) {
  TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
  if (!SERVER_OK(zugriff)) return false;
  // The fill runs only for an empty table, because || stops at the first true operand.
  bool written = zugriff->recordCount() > 0 || fillFromTemplate(owner, context, *zugriff);
  for (uint32_t recno = 1; written && recno <= zugriff->recordCount(); ++recno) {
    if (!zugriff->goTo(recno)) break;
    const std::string datei = trimmed(*zugriff, "DATEI");
    const bool listed = std::find(page.methods.begin(), page.methods.end(), datei) != page.methods.end();
    // For a listed page || stops before putTexts, so its counts and date survive; only pages
    // without access lose theirs.
    written = putLogical(owner, *zugriff, "ZUGRIFF", listed) &&
              (listed || putTexts(owner, *zugriff, {{"TOTAL", ""}, {"TDATE", ""}, {"NEU", ""}, {"UPD", ""}, {"DEL", ""}}));
  }
  // The close stands first in the && so that the table is closed even when a write failed.
  return CLOSE_SERVER(owner, zugriff) && written;
}

// Rebuilds GHNAME.DBF from the page's suppliers; true when it then holds rows.
bool rebuildSuppliers(Prompter& owner, const Context& context, const AccessPage& page, bool& written) {
  // The two results are independent: a page without suppliers returns false with written true, and
  // STATUSPRUEF still grants access then.
  TableObject ghname = openServiceTable(owner, context, "GHNAME.DBF");
  written = SERVER_OK(ghname);
  if (!written) return false;
  if (!ghname->zap()) written = tellWriteFailure(owner, *ghname);
  for (const AccessSupplier& supplier : page.suppliers) {
    if (!written) break;
    written = ghname->appendBlank() ? putTexts(owner, *ghname, {{"STEUER_KZ", supplier.steuerKz}, {"NAME", supplier.name}}) &&
                                          putLogical(owner, *ghname, "ZUGRIFF", true)
                                    : tellWriteFailure(owner, *ghname);
  }
  const bool rows = ghname->recordCount() > 0;
  if (!CLOSE_SERVER(owner, ghname)) written = false;
  return rows;
}

}  // namespace

const std::vector<ViewColumn>& fileListColumns() {
  // The order must match the cells of fileListViewRow, which adds the record number as an eighth
  // cell without a column. SUMME is calculated there and is not read from a field of that name.
  static const std::vector<ViewColumn> columns = {
      {"Dateiname", "DATEI", 16, 0}, {"Neu", "NEU", 6, 2},        {"geändert", "UPD", 6, 2},
      {"gelöscht", "DEL", 6, 2},     {"Total", "SUMME", 6, 2},    {"GesamtDB", "TOTAL", 7, 2},
      {"Dateiname-DE", "DATEI_DE", 16, 0},
  };
  return columns;
}

ViewRow fileListViewRow(const dbf::Table& zugriff, bool hideTotal) {
  // NEU "12", an empty UPD and DEL "3" give 15 in the Total cell; three empty texts give 0 and
  // leave the cell empty.
  const double sum = counterValue(zugriff, "NEU") + counterValue(zugriff, "UPD") + counterValue(zugriff, "DEL");
  return {trimmed(zugriff, "DATEI"),
          fieldText(zugriff, "NEU"),
          fieldText(zugriff, "UPD"),
          fieldText(zugriff, "DEL"),
          sumText(sum),
          hideTotal ? std::string() : fieldText(zugriff, "TOTAL"),
          trimmed(zugriff, "DATEI_DE"),
          std::to_string(zugriff.recno())};
}

std::vector<ViewRow> HOLEZUGRIFFDB(Prompter& owner, const Context& context, ConverterLists& lists) {
  // Emptied before the open, so a failed open leaves no stale entries behind.
  lists.files.clear();
  TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
  if (!SERVER_OK(zugriff)) return {};

  std::vector<ViewRow> rows;
  lists.package.clear();
  for (uint32_t recno = 1; recno <= zugriff->recordCount(); ++recno) {
    pump(lists);
    if (!zugriff->goTo(recno)) break;
    FileListEntry entry = fileListEntry(*zugriff);
    if (entry.zugriff) {
      rows.push_back(fileListViewRow(*zugriff));
      // Codes 4, 3, 4 in record order give "43". An empty code is found in any text and so adds
      // nothing.
      if (lists.package.find(entry.metapaket) == std::string::npos) lists.package += entry.metapaket;
    }
    // Pages without access are entered too, so that entry n stays record n; LOADDATA picks its
    // entry by row on that basis. The move comes last because entry is still read above.
    lists.files.push_back(std::move(entry));
  }
  CLOSE_SERVER(owner, zugriff);
  return rows;
}

bool HOLEGHNAME(Prompter& owner, Context& context, ConverterLists& lists, const std::string& steuerKz,
                bool emptyCounters) {
  lists.suppliers.clear();
  TableObject ghname = openServiceTable(owner, context, "GHNAME.DBF");
  if (!SERVER_OK(ghname)) return true;

  // A flag left over from an earlier cancel would end the loop before the first record; from here
  // on only a new cancel, for example during pump, stops it.
  context.cancel = false;
  bool written = true;
  for (uint32_t recno = 1; recno <= ghname->recordCount() && !context.cancel; ++recno) {
    pump(lists);
    if (!ghname->goTo(recno)) break;
    const std::string code = rtrim(fieldText(*ghname, "STEUER_KZ"));
    if (!steuerKz.empty() && code != steuerKz) continue;
    // After a failed write the remaining records are still listed but no longer emptied, and the
    // result is false.
    if (emptyCounters && written) {
      written = putTexts(owner, *ghname,
                         {{"TOTAL", ""}, {"NEU", ""}, {"UPD", ""}, {"DEL", ""}, {"TDATE", ""}, {"TOTAL_UP", ""}, {"TDATE_UP", ""}});
    }
    // The dates are read after the emptying, so a record emptied in this call enters the list
    // without them.
    lists.suppliers.push_back({trimmed(*ghname, "NAME"), fieldLogical(*ghname, "ZUGRIFF"), code,
                               trimmed(*ghname, "TDATE"), trimmed(*ghname, "TDATE_UP")});
  }
  return CLOSE_SERVER(owner, ghname) && written;
}

std::vector<TotalUpdate> READLASTREC(Prompter& owner, const Context& context, std::size_t row) {
  TableObject zugriff = openServiceTable(owner, context, "ZUGRIFF.DBF");
  if (!SERVER_OK(zugriff)) return {};

  std::vector<TotalUpdate> updates;
  // Limited before the cast: row 4294967297 would otherwise wrap round to record 1 and change the
  // wrong page.
  const uint32_t first = row > 0 ? static_cast<uint32_t>(std::min<std::size_t>(row, UINT32_MAX)) : 1;
  // A named row is looked at alone; otherwise the range ends at record 7, or at the last record of
  // a shorter table.
  const uint32_t last = row > 0 ? first : std::min(kCountedRecords, zugriff->recordCount());
  bool written = true;
  for (uint32_t recno = first; written && recno <= last && recno <= zugriff->recordCount(); ++recno) {
    if (!zugriff->goTo(recno) || !fieldLogical(*zugriff, "ZUGRIFF")) continue;
    const std::string tables = fieldText(*zugriff, "TP_DATEI");
    // "A;B" gives "A". Without a ";" find returns npos and substr takes the whole text.
    const std::string total = recordCountText(context, alltrim(tables.substr(0, tables.find(';'))));
    written = putTexts(owner, *zugriff, {{"TOTAL", total}});
    if (written) updates.push_back({recno, total});
  }
  // One failure drops the whole list of updates, even though records written earlier in the loop
  // may already hold their new TOTAL.
  if (!CLOSE_SERVER(owner, zugriff) || !written) return {};
  return updates;
}

void DATPRUEFZUGRIFF(Prompter& owner, Context& context) {
  // ZUPARAM comes first because ZUGRIFF.DBF is filled from it, both when newly created and when
  // its count differs.
  checkServiceTable(owner, context, "ZUPARAM");
  if (checkServiceTable(owner, context, "ZUGRIFF")) refreshAccessTable(owner, context);
  checkServiceTable(owner, context, "GHNAME");
}

AccessResult STATUSPRUEF(Prompter& owner, Context& context, const std::string& pageText, ConverterLists& lists) {
  const std::optional<AccessPage> page = readAccessPage(pageText);
  AccessResult result;
  if (!page || !page->granted) {
    owner.information("Statusprüfung", std::string(page ? "" : "Die Zugriffsdatei ist nicht lesbar.\r\n") +
                                           "STATUS: " + reportValue(page, true) + "\r\nDATE_EXPIRED: " +
                                           reportValue(page, false));
    return result;
  }
  // A failure here ends the call before the supplier table is touched.
  if (!markAccess(owner, context, *page)) return result;
  bool written = false;
  // suppliers can be true although a later write failed, so a caller has to look at granted first.
  result.suppliers = rebuildSuppliers(owner, context, *page, written);
  if (!written) return result;
  result.granted = true;
  // Read only after markAccess has closed ZUGRIFF.DBF, so the rows show the new permissions.
  result.rows = HOLEZUGRIFFDB(owner, context, lists);
  return result;
}

}  // namespace common::dataservice
