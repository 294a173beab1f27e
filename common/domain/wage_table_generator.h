// Rebuilding the wage-parameter table LOHNMONT.DBF from the wage groups of the
// catalogue QOR.DBF: every unbroken run of positions of wage group 11, and
// every one of group 12, becomes one row with the catalogue period's wage
// values of that group (LOHNSTD.DBF). Used by the settings program's editor and
// at the end of a full data-service import. GUI thread only; LOHNMONT.DBF is
// held exclusively during the rebuild, so another program that holds it open
// makes the rebuild fail without a change.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/domain/wage_parameters.h"
#include "common/progress.h"
#include "common/prompter.h"

namespace common {

// The nine field texts of one LOHNMONT.DBF record in field order: EINSTAND1,
// LOHN1, EINSTAND2, LOHN2, MATZU1, MATZU2, ABLPOS, BISLPOS, LOHNGR.
using WageTableRecord = std::array<std::string, 9>;

// The rows for the catalogue's positions (LPOSNR, LOHNGR as stored) in
// position-number order and the eleven field values of the period's LOHNSTD.DBF
// record (ZEIT, E1_PG11 ... S2_PG12, MATZU1, MATZU2). Values are copied
// unchanged; the bounds are the trimmed LPOSNR of a run's first and last
// position. Empty when periodValues has fewer than eleven values.
std::vector<WageTableRecord> wageTableRows(std::span<const WagePosition> positions,
                                           const std::vector<std::string>& periodValues);

// How a rebuild ended.
enum class WageTableRebuild {
  CatalogueNotOpen,  // OPEN_SERVER has told why
  CatalogueEmpty,    // "Problem" / "Es wurden noch keine Daten eingelesen !" was
                     // shown
  Cancelled,         // the context's cancel flag was set during the walk; nothing
                     // written, nothing shown
  NoRows,            // no position of group 11 or 12; nothing written, nothing shown
  NotWritten,        // LOHNMONT.DBF missing, not opened exclusively, or the new rows
                     // not written whole; a box told it, the table is as it was
  Rebuilt,           // every row is on the disk
};

// The walk and the rebuild: opens QOR.DBF of the data folder into H_Server
// (closed again on return), clears the context's cancel flag, reads the
// positions in the order of the index INPOS (record order when it is missing)
// and reports each to progress, which lets window events run; the walk ends
// before the next position once the cancel flag is set or progress is cancelled
// (which sets the flag). Positions marked deleted are read too when
// withDeletedPositions (the settings program's way). Then the rows replace the
// records of LOHNMONT.DBF: while the table is held exclusively, a new table of
// its structure and driver is written beside it and renamed over it once every
// row is on the disk, so a failed write (a full disk) or a killed run leaves the
// old table byte for byte. Shows no success notice: the caller does.
WageTableRebuild rebuildWageTable(Prompter& owner, Context& context, const std::vector<std::string>& periodValues,
                                  Progress& progress, bool withDeletedPositions);

// The settings program's offer after a rebuild: when the INI folder (the
// trimmed HKCU value ProgPath + "INI/") holds "start.dot", asks under "Abfrage"
// whether LOHNMONT.DBF is to be copied there as LOHNMONT_<period>.DBF, and on
// Yes copies it (replacing an older copy whole) and tells whether that worked.
void offerDeliveryCopy(Prompter& owner, Context& context);

// The import run's step: the period's wage values (PRUEFLOHNZEITRAUM, main
// program's form, through periodValues) are rebuilt into LOHNMONT.DBF; logs
// "Abbruch durch Benutzer." when cancelled and "Eine neue Lohn-Material-Tabelle
// wurde generiert." when every row was written. log receives each line.
void GENLOHNTABELLE(Prompter& owner, Context& context, const std::vector<std::string>& periodValues, Progress& progress,
                    const std::function<void(const std::string&)>& log);

}  // namespace common
