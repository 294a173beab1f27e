// The line commands of the project window on the open project table (D_Server): the quantity entry, the
// exchange of two lines, the deletion of one line, the values the line change window starts from and the
// text of a line's bill of material. Every write takes the program's lock first (common/files/
// record_locks.h), so other windows and programs on the same table lose nothing.
// GUI thread; the table belongs to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calc/bill_of_material.h"
#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// The quantity typed in the window's quantity edit ("," or "." as the decimal separator, empty for 0), or
// nothing for a value MENGE (N 8.3) cannot hold: then the box "Eingabewert" / "Der eingegebene Wert ist
// nicht erfassbar." has been shown.
std::optional<double> readQuantity(Prompter& owner, std::string_view text);

// Writes quantity into MENGE of the current record under its record lock. False when the lock was refused
// or the write failed (told in a box); the record is then unchanged.
bool storeQuantity(Prompter& owner, Context& context, dbf::Table& table, double quantity);

enum class ExchangeResult { Exchanged, OntoHeadRow, Refused };

// SATZTAUSCH: exchanges every field of records current and target (RECNO included) under the table's file
// lock. A target that is a head row is refused with the box "SatzTausch"; a refused lock or a failed write
// leaves both records as they were. The record pointer ends on current.
ExchangeResult exchangeLines(Prompter& owner, Context& context, dbf::Table& table, std::uint32_t current,
                             std::uint32_t target);

// The question "Löschen der aktuellen Zeile" about record recno. True for Yes.
bool askDeleteLine(Prompter& owner, std::uint32_t recno);

enum class DeleteResult { NotOpened, Deleted, DeleteFailed, PackFailed };

// Closes projectTable, opens the project name's table exclusively into it, marks record recno deleted and
// packs the table. A table that does not open exclusively (another program holds it) is told by the
// opening and nothing is deleted; a failed delete or pack is told in the box "Problem". The caller sets
// the window up again in every case, which opens the table shared.
DeleteResult deleteLine(Prompter& owner, Context& context, TableObject& projectTable, const std::string& name,
                        std::uint32_t recno);

// The nine values the line change window starts from: LPOSNR as stored, LOHNSTD, MATPROZ, MENGE, AE60,
// MAT as trimmed number texts, PLOHN and PPROZ ("" without these fields) and the project name.
std::array<std::string, 9> lineChangeValues(const dbf::Table& table, const std::string& projectName);

// The heading of the bill display of a line.
inline constexpr std::string_view kBillHeading = "Artikel|Menge|Bezeichnung1|Type|Preis|AE60\r\n";

// The heading followed by one line per bill row (article | quantity | description | type | price |
// minutes, CR LF each), or by "Diese Position hat keine Stückliste".
std::string billText(const std::vector<calc::BillListRow>& rows);

}  // namespace common::project
