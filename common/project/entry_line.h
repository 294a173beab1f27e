// The project line the entry windows append for a catalogue position: the choice of wage rate and
// material surcharge, the bounds of a typed quantity and the row itself with its unit price. The quick
// entry and the single entry write the same row through these functions. GUI thread; the tables belong to
// the caller and other programs may append to the project table meanwhile (the appends lock it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/domain/wage_parameters.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// The two boxes "markiert = Lohn 2" and "markiert = MatZuschlag 2".
struct LineChoice {
  bool wage2 = false;
  bool surcharge2 = false;
};

// Rate per hour and surcharge percent of a line: LOHN2 / MATZU2 of the row when a box is ticked, else
// LOHN1 / MATZU1; without a row the settings' LOHN1/LOHN2 and ZU1/ZU2 by the same boxes.
struct LineRates {
  double rate = 0;
  double surcharge = 0;
};
LineRates chooseLineRates(const GlobalSettings& settings, const std::optional<WageParameterRow>& row,
                          LineChoice choice);

// A typed quantity against the width of MENGE (N 8.3): above 9999.999 the box "Projektdaten" / "Menge kann
// max. 9999.999 sein !", below -999.999 the box "Eingabewert" / "Der eingegebene Wert ist nicht
// erfassbar.". The quantity is the number the text begins with (0 for no number). Nothing after a box.
std::optional<double> checkedQuantity(Prompter& owner, std::string_view typed);

// What a line takes of a catalogue position.
struct EntryPosition {
  std::string lposnr;  // LPOSNR as stored (dotted)
  std::string info;    // INFO
  std::string lohngr;  // LOHNGR, the wage group
  double ae = 0;       // AE, book minutes
  double mat = 0;      // MAT, book material
  double grund = 0;    // GRUND, base amount
  std::uint32_t recno = 0;
};

// The fields of the catalogue's current record (blank for a field that cannot be read).
EntryPosition readEntryPosition(const dbf::Table& catalogue);

// What appendEntryLine reads: the sorted rows of the wage table (common/domain/wage_parameter_table.h)
// and the settings and boxes for the rates.
struct LinePricing {
  const std::vector<WageParameterRow>& wageRows;
  const GlobalSettings& settings;
  LineChoice choice;
};

// Appends one line for the catalogue position: LPOSNR, INFO, MENGE = quantity, LOHNSTD and
// MATPROZ (the row of the wage table that applies to the position, else the settings), AE60 = AE,
// MAT = MAT, then EP = lineUnitPrice of the stored AE60, LOHNSTD, catalogue GRUND + stored MAT and stored
// MATPROZ, PLOHN / PPROZ "1" or "2" when the table has them, RECNO = the position's record number.
// The row is appended with its fields under the file lock (LOCK "F") and written whole when the lock is
// released, so a crash never leaves a blank row. False after the box "Projektdaten" / "Daten konnten nicht
// gespeichert werden !" when the lock, the append or the write failed, or a value did not fit its field: such a
// row is marked deleted again. Head rows and other rows are not touched.
bool appendEntryLine(Prompter& owner, Waiter& waiter, dbf::Table& project, const EntryPosition& position,
                     double quantity, const LinePricing& pricing);

// The same line inside a batch of the project table (common/files/record_locks.h lockBatch), whose file lock
// holds the new record: nothing to wait for and nothing told. False when the table is full or a value did not
// fit its field (such a row is marked deleted again).
bool appendBatchLine(dbf::Table& project, const EntryPosition& position, double quantity,
                     const LinePricing& pricing);

}  // namespace common::project
