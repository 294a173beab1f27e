// The copy run of the backup dialog: a backup copies the data folder into a chosen folder, a restore
// copies a chosen folder into the data folder. The run reads the copy program's command line the dialog
// built (common/files/copy_command.h) and copies with the copy engine.
//
// A restore never leaves the data folder half-replaced: everything is first copied into a staging folder
// beside the data folder, together with the project folder beside the source; the staged tables are
// checked (each opens, with its memo file); then the staging folder takes what the data folder keeps
// (all but its old index files, and nothing under /MIR) and replaces the data folder in one swap. Any
// failure before the swap removes the staging folder and leaves the data folder exactly as it was. A table
// of another program's in the source with a damaged header is named in the outcome's notes and copied as it is.
// A table's files come from one side: a source with a memo or index file but not its table, or with a table
// but not its memo file, is refused ("Im Quell-Verzeichnis fehlt die Datei"). A swap cut off between its
// two renames is completed first (recoverRestoreSwap, common/backup/restore_swap.h), with a note.
// Where the staging folder cannot be made beside the data folder (only the data folder itself may be
// written), the source is copied straight into the data folder, nothing erased first, and each file that
// could not be copied is named.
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
  bool targetChanged = false;      // something in the target folder was replaced, added or removed
  std::vector<std::string> notes;  // what the user should know of a run that went through, German
  bool projectsCopied = false;     // a restore brought the project folder beside the source in
};

// Runs the command line. hooks are passed to the copy of the source (progress, fault injection); a log the
// command asks for (/LOG:) replaces the hooks' log.
BackupOutcome runBackup(BackupMode mode, const std::string& commandLine, platform::CopyHooks hooks = {});

// The number of files the command line's copy takes from its source (for a progress bar; the restore's
// project folder is not counted). 0 for a line that does not read.
long countSourceFiles(const std::string& commandLine);

// The number of entries of the target that the command line's copy removes (a mirror, /MIR, removes what
// the source lacks); 0 without /MIR or for a line that does not read.
long countMirrorRemovals(const std::string& commandLine);

// The messages after a run: "Der XCopy-Prozess wurde durchgeführt." ("Hinweis"; a restore that brought a
// project folder in adds "Projektpfad verschoben, Programm bitte neu starten !"), or the failure box ("Fehler") with the exit code,
// what went wrong and, for a restore that changed nothing, that the target folder was not changed. After a
// run that went through, each note follows in a box "Hinweis".
void reportBackupOutcome(Prompter& owner, BackupMode mode, const BackupOutcome& outcome);

}  // namespace common
