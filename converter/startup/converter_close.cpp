/*
 * Decides whether the converter may close and, if so, shuts it down in a fixed order: tables,
 * temporary files, geometry, restart offer, registry. A close during a run takes two passes: the
 * first only requests the stop, the second does the work.
 */
#include "converter/startup/converter_close.h"

#include "common/catalog/table_delete.h"
#include "common/programs/sibling_programs.h"
#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "common/tables/table_objects.h"
#include "converter/startup/converter_startup.h"

namespace converter {

bool QUERYCLOSE(common::Context& context, common::exports::ConverterState& state, CloseWindow& window,
                std::chrono::system_clock::time_point now) {
  common::Prompter& prompter = context.prompter();
  // The question is evaluated last, so it appears only if neither flag already allows the close.
  state.LALLOWCLOSE = context.switches.closeWithoutQuestion || state.closeAfterRun ||
                      prompter.question("Anfrage", "Möchten Sie die Anwendung wirklich beenden ?");
  if (state.LALLOWCLOSE && state.LTURN) {
    // The run still uses the tables: it stops at its next check and then ends the window once more.
    context.cancel = true;
    // On the second pass this flag answers the question in advance, so the user is not asked
    // twice.
    state.closeAfterRun = true;
    state.LALLOWCLOSE = false;
  } else if (state.LALLOWCLOSE) {
    // The tables are closed before their temporary files are erased, since an open table would
    // still hold its file.
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
    window.pumpEvents();
    DELETETEMPDBF(prompter, context);
    context.windowSettings().saveGeometry(kWindowName, window.geometry());
    common::offerLastProgramRestart(prompter, context);
    // LastExe is emptied only after the restart offer, which needs the name stored there.
    common::SAVEREGISTRY(context, "HKCU", "", {{"LastExe", ""}, {"LastSession", common::sessionStamp(now)}});
  }
  window.pumpEvents();
  return state.LALLOWCLOSE;
}

void DELETETEMPDBF(common::Prompter& owner, common::Context& context) {
  common::catalog::DELETETEMPDBF(owner, context, common::catalog::converterTempFileNames(context.tables.defaultDriver),
                                 true);
}

}  // namespace converter
