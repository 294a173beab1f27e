// The take-over of project tables from another yearly edition (UEBERNAHME): the user picks table files,
// normally in the "Projekt" folder of another edition, and they are copied as they are into the "Projekt"
// folder of the current data folder under their names in upper case. GUI thread only; another program may
// hold a target open, which is reported and skipped.
#pragma once

#include "common/context.h"
#include "common/prompter.h"

namespace common {

enum class TakeOverEnd {
  SingleEdition,  // fewer than two editions beside the data folder: the notice was shown
  Declined,       // the warning question was not answered Yes
  NothingChosen,  // the file dialog was cancelled
  Done,           // every chosen file was handled (copied, skipped or reported)
};

// Runs the command on the current data folder (context.folders.data) and the edition folders beside it.
// The caller disables the menu item for the rest of the run on SingleEdition.
// For each chosen file, in the dialog's order: a target that exists already (without regard to case) is
// replaced only after the question "Anfrage" was answered Yes; a file chosen from the target folder
// itself is skipped; a copy that fails (target in use, folder not writable, source unreadable) is
// reported with its file and reason, and the next file follows. A file whose name the project-name rule
// refuses (common/catalog/work_tables.h) is reported and skipped. A replaced target is never left
// half-written.
TakeOverEnd UEBERNAHME(Prompter& owner, Context& context);

}  // namespace common
