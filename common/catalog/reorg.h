// REORG rebuilds a table with its catalogue structure: the new table is built and filled in the work folder
// (common/catalog/reorg_leftovers.h) while the old files keep their names and get second names (TEMP.DBF,
// TEMP.FPT / TEMP.DBT, the sort index INTEMP); every record not marked deleted is carried over by field name
// (optionally in the order of a sort key); only when the new table holds them all and every memo reads are
// its files renamed over the old ones, so that a run ended at any point leaves a whole table under the
// table's name. The old table is read with the driver that wrote it and the new one written with the
// context's default driver, so the same run converts between drivers. FUELLENEUEFELDER then fills a newly
// added field.
//
// Both need the table exclusively: no other window and no other program may have it open (the callers see
// to that). Only one reorganisation may run in a folder at a time. GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/strings/date.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::catalog {

// The sort key that means: records in their old file order.
inline constexpr std::string_view kNoSorting = "keine Sortierung";

// REORG(owner, table name, sort key, program folder). The table is working folder + name + ".DBF" (name upper
// case without extension; the file found without regard to case); the working folder is the program folder
// when programFolder, else the data folder. An empty sort key means kNoSorting; any other is a key expression
// over the old table's fields (LPOSNR+ILN). The context's data folder points to the working folder during
// the call and is the same as before afterwards.
//
// Leftovers of an interrupted run in the folder are kept under dated names first, and the box "Hinweis"
// says where (reportReorganisationLeftovers). True when the new table was built and holds every record of
// the old one that was not marked deleted; the box "Datei-Reorganisation beendet." then ends the run. False
// after an error box on every failure: the temporary names cannot be cleared, the table is held by another
// opener or cannot be given its second names, the creation fails (an unknown name: "ist nicht definiert"; the
// data-service tables ZUGRIFF, GHNAME, ZUPARAM are created as DAT_CREATECONNECT creates them),
// or not every record could be carried over (the box names the records). A failed run leaves the table as
// it was. A failed sort-index build is reported and the records are then carried over in file order. The
// progress is told after every few hundred records copied, so that a window stays answering.
bool REORG(Prompter& owner, Context& context, const CreationSettings& settings, const std::string& name,
           const std::string& sortKey = {}, bool programFolder = false);

// A value to fill a field with: text for C and M fields, a number for N, a logical for L, a date for D.
using FieldValue = std::variant<std::string, double, bool, Date>;

// True when the value counts as empty for a field of this type: blank text, zero, the empty date, FALSE.
bool isEmptyFieldValue(const dbf::Table& table, std::size_t field);

// FUELLENEUEFELDER: writes value into field of every record of folder + name + ".DBF" (all records), or only
// of the records where the field is empty. The table is opened exclusively with the default driver. False
// without a message when the table file does not exist; false after the box "Fehler !" when it has no such
// field; false when the table does not open (OPEN_SERVER has told why) or a value cannot be written (a value
// of the wrong kind for the field, a number too wide). The table is closed on every path.
bool FUELLENEUEFELDER(Prompter& owner, Context& context, const std::filesystem::path& folder, const std::string& name,
                      const std::string& field, const FieldValue& value, bool allRecords);

}  // namespace common::catalog
