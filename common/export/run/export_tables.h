// The converter's tables: its work tables in the temp folder and the header-data table (DAT_CREATE in the
// converter's form), the catalogue facts of QOR.DBF and the catalogue tables a generation run reads
// (OPENDATABASES). GUI thread only; the tables are the context's global table objects.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::exports {

// Creates one of the converter's tables by name, empty, replacing a closed table of that name:
// "VERGLEICH" (DBSTRUC_VERGLEICH) and "MATFIND" (DBSTRUC_MATFIND with the decimals setting Nachkomma of now)
// in the temp folder, "VEINTRAG" in the data folder. Another name: error box "Datei " + name + CR LF +
// "ist nicht definiert"; a failed creation: error box with the folder and name + CR LF + "konnte nicht
// erzeugt werden"; both FALSE. The new table is closed on return.
bool DAT_CREATE(Prompter& owner, Context& context, std::string_view name);

// The catalogue's year (four digits) from the field JAHR of its first record: the readers store the edition's
// first year there ("24" for "Daten_2425"), so the year is 2000 + JAHR + 1. When JAHR is not two digits,
// "20" + the second year of the edition period ("2425" gives 2025); 0 when that is no number either.
int catalogueYear(std::string_view jahr, std::string_view period);

// From the table's current record: the catalogue year into state, the position-number scheme (ORDNUNGSZAHL of
// the trimmed LPOSNR) and its length into the context's edition values. An empty table (end of file) gives
// an empty scheme, length 0 and the year from the period alone.
void takeCatalogueFacts(const dbf::Table& catalogue, Context& context, ConverterState& state);

// The catalogue facts of the window's set-up: QOR.DBF of the data folder opened shared, its first record read,
// closed again. When it does not open (OPEN_SERVER tells why) the facts keep their values.
void readCatalogueFacts(Prompter& owner, Context& context, ConverterState& state);

// OPENDATABASES: opens the catalogue tables of a run shared with their index files, each into its global
// object where that holds no open table: QOR.DBF (H_Server, INPOS; its first record in that order gives the
// catalogue facts), VORTEXT.DBF (VT_Server, INVOR; always opened anew), Material.DBF (M_Server, INMAT),
// Bauzeit.DBF (E_Server, INBAU), REFERENZ.DBF (C_Server, INREF), ELDANORM.DBF (A_Server, INEAN, INGHN, INHSN),
// Z_Daten.DBF (Z_Server, INROH) and GRUPPEN.DBF (G_Server, INGRUPPE).
// - An empty QOR.DBF is told ("Daten") and the run goes on.
// - The pre-text switch: on when VORTEXT.DBF holds records and the setting QORVText is not "TRUE"; off for
//   this run when VORTEXT.DBF does not open.
// - The first empty one of the four bill-of-material tables is told ("Daten") while the material-output
//   switch (Switches::billOfMaterial) is on, and the switch goes off.
// FALSE when a table other than VORTEXT.DBF does not open: OPEN_SERVER has told why and every table is closed
// (DATABASECLOSE in the converter's form). A missing or damaged index file is told and leaves its table open.
bool OPENDATABASES(Prompter& owner, Context& context, ConverterState& state);

// The work tables of a generation run, each created first when missing in the temp folder (DAT_CREATE):
// VERGLEICH.DBF opened exclusively into state.vergleich, emptied, its index INVER ("GH_KZ+NUM") built anew
// in the temp folder as its order; MATFIND.DBF opened exclusively into state.matfind as it is. False when a
// table cannot be created or opened or the index cannot be built (the box has told why).
bool prepareWorkTables(Prompter& owner, Context& context, ConverterState& state);

}  // namespace common::exports
