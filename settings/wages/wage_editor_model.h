// The rules of the wage and surcharge parameter editor without its window: mode texts, the checks that
// enable saving, the forms of amounts and ranges, and the table changes of LOHNMONT.DBF. Every row is
// addressed by the record number it carries, never by its place in the list, so records marked deleted by
// another program are never written over. GUI thread only; other programs may have the table open (a save
// writes under the record lock, deleting and moving need the table exclusively).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/domain/wage_table_generator.h"
#include "common/prompter.h"

namespace settings {

// The editor's modes, each with its text.
enum class WageEditorMode { Choose, Selected, Editing, New, Left };
std::string modeText(WageEditorMode mode);

// The nine fields SLE1 ... SLE9 in table field order (the six amounts, the range from and to, the wage group).
using WageForm = common::WageTableRecord;

// One list row: the trimmed field texts and the record number.
struct WageListRow {
  common::WageTableRecord fields;
  uint32_t recno = 0;
};

// Save may be pressed: the six amounts are filled and each below 100000 (so none is stored cut), both range
// ends hold 6 characters and the wage group 2.
bool saveAllowed(const WageForm& form);

// An amount field's text once the field is left: the number it holds with two decimals and a decimal comma
// ("45,7" gives "45,70"); an empty text stays empty.
std::string formattedAmount(std::string_view text);

// "010203" gives "01.02.03"; the range as a row shows it in the form, every "." removed.
std::string dottedRange(std::string_view digits);
std::string undottedRange(std::string_view text);

// The range's from end lies after its to end (compared as text).
bool rangeReversed(const WageForm& form);

// Every record of LOHNMONT.DBF in the data folder not marked deleted, in record order; empty when the table
// is missing or does not open (after OPEN_SERVER's box).
std::vector<WageListRow> readWageList(common::Prompter& owner, const common::Context& context);

enum class WageSave { NotFound, AppendFailed, NotWritten, Written };

// Writes the form (ranges dotted) into record recno, or into a new record appended after the last when recno
// is 0; recno then names the new record. NotFound after "Die Datei LOHNMONT.DBF konnte nicht gefunden
// werden."; AppendFailed after "Es konnte kein neuer Datensatz erstellt werden, Abbruch."; NotWritten when
// the table did not open, the lock was refused or a write failed (each told).
WageSave saveWageRow(common::Prompter& owner, common::Context& context, uint32_t& recno, const WageForm& form);

// Marks record recno deleted and packs the table (opened exclusively). False, with nothing changed, when the
// table is missing or held by another program (told).
bool deleteWageRow(common::Prompter& owner, common::Context& context, uint32_t recno);

// Swaps the field values of records a and b (table opened exclusively). False, with nothing changed, as above.
bool swapWageRows(common::Prompter& owner, common::Context& context, uint32_t a, uint32_t b);

}  // namespace settings
