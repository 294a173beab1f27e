// The copy run of the backup dialog: a backup copies the data folder into a chosen folder, a restore
// copies a chosen folder into the data folder. The run reads the copy program's command line the dialog
// built (common/files/copy_command.h) and copies with the copy engine.
//
// A restore never leaves the data folder half-replaced: everything is first copied into a staging folder
// beside the data folder, together with the project folder beside the source; the staged tables are
// checked (each opens, with its memo file); then the staging folder takes what the data folder keeps
// (all but its old index files, and nothing under /MIR) and replaces the data folder in one swap. Any
// failure before the swap removes the staging folder and leaves the data folder exactly as it was.
// A table's files are one unit: memo and index files of the source whose table (.DBF) the source lacks are
// not taken over (the data folder's table keeps its own) and are named in the outcome.
// A swap cut off between its two renames is completed by recoverRestoreSwap (common/backup/restore_swap.h),
// which run calls first.
//
// No Qt and no messages during the run, so it may run on a worker thread; reportBackupOutcome tells the
// user afterwards, on the GUI thread. One run at a time per data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/copy_command.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common {

enum class BackupMode { Backup = 1, Restore = 2 };

// The staging and set-aside folders of a restore, hidden beside the data folder.
extern const char* const kRestoreStagingName;
extern const char* const kRestoreAsideName;

struct BackupOutcome {
  CopyProgram program = CopyProgram::XCopy;
  bool started = false;   // the command line could be read and its log made ("the process started")
  bool ok = false;        // every file arrived; a restore has replaced the data folder
  int exitCode = 0;       // the copy program's exit code for a failure: 5 (XCopy), 8 (Robocopy)
  std::string failure;    // what went wrong, German, lines separated by "\r\n"; empty when ok
  std::vector<std::string> strayFiles;  // a restore's source files left out: the source lacks their table
  std::string recovered;  // the message of recoverRestoreSwap when the run first had to put the data back
};

// Runs the command line. hooks are passed to the copy of the source (progress, fault injection); a log the
// command asks for (/LOG:) replaces the hooks' log.
BackupOutcome runBackup(BackupMode mode, const std::string& commandLine, platform::CopyHooks hooks = {});

// The number of files the command line's copy takes from its source (for a progress bar; the restore's
// project folder is not counted). 0 for a line that does not read.
long countSourceFiles(const std::string& commandLine);

// The messages after a run: "Der XCopy-Prozess wurde durchgeführt." ("Hinweis"; a restore adds
// "Projektpfad verschoben, Programm bitte neu starten !"), or the failure box ("Fehler") with the exit code,
// what went wrong and, for a restore, that the target folder was not changed. Before them the message of a
// recovered swap; after a restore's notices the files left out.
void reportBackupOutcome(Prompter& owner, BackupMode mode, const BackupOutcome& outcome);

}  // namespace common
