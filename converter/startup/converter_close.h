// The close request of the converter window (QUERYCLOSE) and the erasing of its temporary tables
// (DELETETEMPDBF), without the window. Every way of closing the window passes through QUERYCLOSE: the
// "Beenden" button, the window's close box, the end of a start-up that gave up and the update notice.
// GUI thread only.
#pragma once

#include <chrono>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/settings/window_settings.h"

namespace converter {

// What the close request asks of the window.
class CloseWindow {
 public:
  virtual ~CloseWindow() = default;
  // Lets pending window events run.
  virtual void pumpEvents() = 0;
  // Origin and size of the window now.
  virtual common::WindowGeometry geometry() const = 0;
};

// True when the window may close; kept in state.LALLOWCLOSE. Without the close-without-asking switch (and
// unless a run ended that the user had let close) the question "Anfrage" / "Möchten Sie die Anwendung
// wirklich beenden ?" comes first; No changes nothing. When the window may close while a run is in progress,
// the cancel flag is raised and the close is marked for the run's end (state.closeAfterRun): the result is
// false, and the run, once returned, ends the window again. Otherwise every table is closed (DATABASECLOSE
// with the work tables), the temporary tables are erased, the geometry is stored under "NORM_WND", the
// program named by LastExe is offered a restart, and LastExe "" and LastSession (now) are written.
bool QUERYCLOSE(common::Context& context, common::exports::ConverterState& state, CloseWindow& window,
                std::chrono::system_clock::time_point now);

// The converter's temporary tables and index files in the temp folder (common/catalog/table_delete.h,
// converterTempFileNames), each failure told in a box "Fehler", then every index file of the temp folder
// silently. Nothing while the temp folder is not known yet.
void DELETETEMPDBF(common::Prompter& owner, common::Context& context);

}  // namespace converter
