// The import run behind button 120 (PSHOK): each listed file is tested by the format test its name routes
// it to and handed, by the test's result and the mode, to a reader or import; the run keeps the log
// NORM_EIN.TXT in the temp folder, reports the outcome, clears obsolete and temporary index files, has the
// catalogue re-indexed and brings the dialog back to its idle state. From before the first reader or import
// that the re-index follows until the re-index succeeded, the run holds the marker of indexes behind their
// tables (common/catalog/index_run_marker.h). GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/import/run/dialog_import_host.h"

namespace common::import {

// The routing name: the text before the last "." ("!" without one), after the last "/" or "\", upper case.
std::string routingName(std::string_view path);

// The readers and imports the run calls, each true when it read its file to the end (the supplier master:
// when it was generated and written).
struct ImportEntries {
  std::function<bool(const std::filesystem::path&)> K_RIRE2000, K_RIRE0196, K_ELDA2000, K_ELDA0196, PREIS,
      GH_IMPORT;
  std::function<bool()> _DBSCHREIBELDANORMGH;
};

// The entries of the readers and imports, each on the context and the host.
ImportEntries readerEntries(Context& context, ImportHost& host);

// What the run asks of the window around it.
struct RunWindow {
  std::function<bool()> reindex;  // the owner's REINDEX without a question, all tables: whether it succeeded
  std::function<void()> status;   // STATUS with the counts as they are now
  std::function<void()> showLog;  // PSHPROTOKOLL
};

// PSHOK. True when the run succeeded ("FERTIG"): a reader or import was called, none failed, and the
// cancel flag is clear.
bool PSHOK(DialogImportHost& host, const ImportEntries& entries, const RunWindow& window);

}  // namespace common::import
