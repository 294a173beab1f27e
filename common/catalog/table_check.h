// The start-up check of the data folder's tables: DAT_PRUEF creates missing tables, reorganises tables whose
// structure differs from the catalogue and fills the fields a reorganisation added; INDEX_PRUEF has every
// missing or unusable standard index file rebuilt. Both run on the GUI thread before any window opens a table; they
// open the tables themselves and close them before they return.
#pragma once

#include <string>
#include <vector>

#include "common/catalog/creation_settings.h"
#include "common/catalog/reorg.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::catalog {

// The tables DAT_PRUEF checks when it is given none, in this order (17 names).
const std::vector<std::string>& standardTableNames();

// Asks that, after table was reorganised, field be set to value in every record (allRecords) or only where
// it is empty.
struct FillEntry {
  std::string table;
  std::string field;
  FieldValue value;
  bool allRecords = false;
};

// The fill list of the start-up: "RIRE", the default supplier code, into GH_KZ of ELDANORM, GH_KZ and
// GH_KZ1 of REFERENZ and GH_KZ of Z_DATEN, where a reorganisation left them empty.
std::vector<FillEntry> startupFillList();

// DAT_PRUEF(owner, table names, re-index, fill list) for the tables of the context's data folder; no names
// means standardTableNames(). A missing table is announced ("Datenbank-Überprüfung") and created (a new
// LOHNMONT or VEINTRAG offers the take-over of another file's records), but neither compared nor filled.
// GHKZ is adjusted (GHKZ_ANPASSEN) first. A table whose structure differs is announced and reorganised;
// after a successful reorganisation the fill-list entries of that table are applied in order. When any
// table was reorganised and reindex is set, every standard index file is rebuilt (REINDEX, without a
// question). A failed reorganisation or fill is reported and the check goes on. False only when that
// closing re-index reported a failure.
bool DAT_PRUEF(Prompter& owner, Context& context, const CreationSettings& settings,
               const std::vector<std::string>& tableNames = {}, bool reindex = true,
               const std::vector<FillEntry>& fillList = {});

// INDEX_PRUEF: first, when a run that wrote the tables without their index files ended before its re-index
// (repairAfterCutOffRun, common/catalog/index_run_marker.h), REINDEX of all tables. Then every standard index file (common/catalog/index_catalogue.h) whose file is missing from the
// data folder (tag + the default driver's index extension, found without regard to case), that does not open
// (its last change cut off, the file cut short), or that holds another number of keys than its table has
// records (a run that appended without it), is rebuilt by REINDEX for that table and tag, without a
// question, with its progress run. The rebuilds report their own failures; always true.
bool INDEX_PRUEF(Prompter& owner, Context& context);

}  // namespace common::catalog
