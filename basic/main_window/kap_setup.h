// What KAP_WND:SETUP decides before the main window is shown, without the window: the stored display options
// and parameters, the caption, the global tables opened (QOR.DBF, VORTEXT.DBF, the temporary bill of
// material P_TEMP.DBF made anew and held exclusively, the bill-of-material tables, Z_DATEN.DBF, GRUPPEN.DBF)
// with the catalogue facts and switches, and whether the update timer is armed. GUI thread only.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/domain/wage_parameter_table.h"

namespace basic {

// The registry values of the main window, as read by SETUP.
struct KapOptions {
  bool mergeVPText = false;  // CHK1
  bool kurztext = false;     // CHK2
  bool stueckl = false;      // CHK3
  std::string startGHKZ = "DXL ";
  std::string fontName = "Courier New";
  int fontPoints = 10;
  bool fontBold = false;
  bool fontItalic = false;
  bool kalk = false;
  std::string lohn;
  std::string matZu;
};

struct KapSetup {
  bool ok = false;  // every table needed is open
  std::string caption;
  KapOptions options;
  std::vector<common::WageParameterRow> wageRows;
  bool armUpdateTimer = false;
};

// The registry values of the table of options (GETREGISTRY with their buffer lengths), their defaults where
// empty. Also sets the context's WndMove and StartGH, and the decimals setting to 2.
KapOptions readKapOptions(common::Context& context);

// SETUP's steps. On failure every table it opened is closed again (DATABASECLOSE) and ok is false: QOR.DBF
// or P_TEMP.DBF or a bill-of-material table that does not open (the table layer told the user), an empty
// QOR.DBF ("Daten" / "Im gewählten Server-Pfad stehen keine QOR-Daten zur Verfügung !"). An empty
// bill-of-material table shows its notice once and switches the bill of material off. VORTEXT.DBF may be
// missing: the pre-text switch is then off. The update timer is due when UpdateDatum plus Intervall days is
// not after now's day and PRGUpdate is "TRUE" (any case) or empty.
KapSetup KAP_SETUP(common::Context& context, std::chrono::system_clock::time_point now);

}  // namespace basic
