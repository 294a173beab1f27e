// The converter window's file list and supplier list, loaded from ZUGRIFF.DBF and GHNAME.DBF of the structure
// folder, and the list-view rows of the accessible files, which the window only shows: HOLEZUGRIFFDB,
// HOLEGHNAME, READLASTREC; the set-up's check of the data-service tables (DATPRUEFZUGRIFF) and its evaluation
// of the access page (STATUSPRUEF). Every table is opened exclusively for the length of one call and closed
// again; failures are shown on owner. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::dataservice {

// One ZUGRIFF.DBF record: a page ("method") of the data service. Entry n of the file list is record n.
struct FileListEntry {
  std::string datei;     // trimmed
  bool zugriff = false;  // the service grants access to the page
  std::string metapaket;  // as stored
  std::string tpDatei;   // trimmed; the target tables joined by ";"
  std::string steuerKz;  // trailing blanks removed
  std::string tdate;     // trimmed
  std::string tdateUp;   // trimmed
  std::string dateiDe;   // trimmed
};

// One GHNAME.DBF record that passed the control-code filter.
struct SupplierListEntry {
  std::string name;      // trimmed
  bool zugriff = false;  // set by the supplier choice of a run
  std::string steuerKz;  // trailing blanks removed
  std::string tdate;     // trimmed
  std::string tdateUp;   // trimmed
};

// What the window and its runs share for the window's lifetime.
struct ConverterLists {
  std::vector<FileListEntry> files;
  std::vector<SupplierListEntry> suppliers;
  std::string package = "4";        // the package codes of the accessible files, each once ("345")
  std::function<void()> pumpEvents;  // lets pending window events run; may be empty
  bool running = false;              // an import run works: run buttons do nothing, "Beenden" cancels
};

// A list-view column: width in characters, alignment 0 left, 1 right, 2 centred.
struct ViewColumn {
  std::string caption;
  std::string name;
  int width = 0;
  int alignment = 0;
};

// One list-view row: one text per column of fileListColumns, then the record number (the hidden RECNO).
using ViewRow = std::vector<std::string>;

// The columns of the file list's view (layout 1): "Dateiname", "Neu", "geändert", "gelöscht", "Total",
// "GesamtDB", "Dateiname-DE".
const std::vector<ViewColumn>& fileListColumns();

// The view row of ZUGRIFF.DBF's current record: DATEI trimmed, NEU, UPD, DEL as stored, their sum (their
// numeric values, a text without a number counting as 0) or "" unless it is above 0, TOTAL as stored (""
// when hideTotal), DATEI_DE trimmed, the record number.
ViewRow fileListViewRow(const dbf::Table& zugriff, bool hideTotal = false);

// HOLEZUGRIFFDB: replaces lists.files with one entry per ZUGRIFF.DBF record and lists.package with the
// package codes of the accessible ones; returns one view row per accessible record, in record order, for the
// window to show (nothing to show when empty). When the table does not open (OPEN_SERVER tells why) the
// file list is empty, the package text stays and no rows come back.
std::vector<ViewRow> HOLEZUGRIFFDB(Prompter& owner, const Context& context, ConverterLists& lists);

// HOLEGHNAME: replaces lists.suppliers with the GHNAME.DBF records whose STEUER_KZ is steuerKz (all when it
// is empty), in record order. emptyCounters (mode 1) also empties TOTAL, NEU, UPD, DEL, TDATE, TOTAL_UP and
// TDATE_UP of those records. Clears the cancel flag and stops at its next test when it is set again. When
// the table does not open (OPEN_SERVER tells why) the list stays empty. False only when a record could not
// be written (after a box).
bool HOLEGHNAME(Prompter& owner, Context& context, ConverterLists& lists, const std::string& steuerKz = {},
                bool emptyCounters = false);

// A new TOTAL of a view row: the row whose record number (last cell) is recno gets total in its GesamtDB cell.
struct TotalUpdate {
  uint32_t recno = 0;
  std::string total;
};

// READLASTREC: for records 1 to 7 of ZUGRIFF.DBF whose ZUGRIFF is TRUE (only record row when row is above 0)
// writes into TOTAL the record count of the first table of TP_DATEI (the data folder's table of that name,
// the global table object when one holds it open), "" when the table's file is missing or cannot be read.
// Returns the changes for the window's view rows; nothing when ZUGRIFF.DBF does not open (OPEN_SERVER tells
// why) or a record cannot be written (after a box).
std::vector<TotalUpdate> READLASTREC(Prompter& owner, const Context& context, std::size_t row = 0);

// DATPRUEFZUGRIFF: ZUPARAM.DBF, ZUGRIFF.DBF and GHNAME.DBF of the structure folder, in this order: a missing
// table is created (ZUPARAM.DBF with the nine package rows, ZUGRIFF.DBF filled from ZUPARAM.DBF); an
// existing one whose structure differs from the catalogue's is reorganised after the box
// "Datenbank-Strukturprüfung" ("Reorganisation in DatPruefZugriff" when that fails); a ZUGRIFF.DBF whose
// record count differs from ZUPARAM.DBF's is emptied and refilled, and the box "Reorganisation in
// DatPruefZugriff" says so. Needs the three tables exclusively.
void DATPRUEFZUGRIFF(Prompter& owner, Context& context);

// The result of STATUSPRUEF.
struct AccessResult {
  bool granted = false;        // the window may be shown
  bool suppliers = false;      // GHNAME.DBF holds rows: the window ticks CHK7
  std::vector<ViewRow> rows;   // the view rows of HOLEZUGRIFFDB
};

// STATUSPRUEF: evaluates the text of the access page (common/dataservice/connect/access_page_format.md). Refused or
// not readable: the box "Statusprüfung" ("STATUS: " value, "DATE_EXPIRED: " value), no table changed, not
// granted. Granted: ZUGRIFF.DBF (filled from ZUPARAM.DBF first when empty) gets ZUGRIFF TRUE in every record
// whose trimmed DATEI is listed under "methods" and FALSE, with empty TOTAL, TDATE, NEU, UPD and DEL, in every
// other; GHNAME.DBF is rebuilt from "supplier" (STEUER_KZ, NAME, ZUGRIFF TRUE); then the file list is
// reloaded (HOLEZUGRIFFDB). When a table does not open or cannot be written the boxes tell it and the result
// is not granted.
AccessResult STATUSPRUEF(Prompter& owner, Context& context, const std::string& pageText, ConverterLists& lists);

}  // namespace common::dataservice
