/*
 * Runs the closing steps in a fixed order: the tables are closed, then the restart is offered
 * while LastExe still has its value, and only then is LastExe emptied.
 */
#include "settings/paths/pfad_close.h"

#include "common/programs/sibling_programs.h"
#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "common/tables/table_objects.h"

namespace settings {

void closeSettings(common::Context& context, std::chrono::system_clock::time_point now) {
  common::DATABASECLOSE(context.tables);
  common::offerLastProgramRestart(context.prompter(), context, "QOR-Programm ");
  common::SAVEREGISTRY(context, "HKCU", "", {{"LastExe", ""}, {"LastSession", common::sessionStamp(now)}});
}

}  // namespace settings
