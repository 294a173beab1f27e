// A data folder for trying the program out: `QOR_VIEWER --demo FOLDER` (scripts/run) fills the folder with
// the demo catalogue (common/demo/demo_catalogue.h) through the import of the demo norm files when it holds
// no "QOR.DBF" yet, and makes it the data folder the start-up uses, as a set-up would. GUI thread (before the shell exists) only.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"

namespace viewer {

// When folder holds no "QOR.DBF": fills the catalogue tables by importing the demo norm files ("ZVEHNORM.001"
// and "ELDANORM.001" of supplier "GH01" from resources/demo beside the program, or written from the demo
// catalogue when they are missing) without end boxes, completes them from the demo catalogue
// (common/demo/table_top_up.h) and builds their index files, creates every other table the start-up checks
// empty, a LOHNSTD record with demo wages for the edition period in the folder's name ("DATEN_2627"),
// "STDPARAM.DAT" with the same demo parameters (construction-time factor "1,000"), the project table the
// `Projekt` setting names (default "TEST1") with two positions, and stamps the data version as an import
// does: today as yy/mm/dd in "DVersion.DAT" and `DUpdate`, date and time in `DTUpdate`. Then stores the folder (absolute, with a closing "/") as
// `InstallPath` and, when no set-up version is stored, the program's version as `Setup`. A folder that
// already holds a catalogue keeps its tables. False after the error box of the first failure.
bool installDemoData(common::Prompter& owner, common::Context& context, const std::filesystem::path& folder);

}  // namespace viewer
