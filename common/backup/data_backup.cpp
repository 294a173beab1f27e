#include "common/backup/data_backup.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/backup/restore_swap.h"
#include "common/catalog/dat_create.h"
#include "common/catalog/index_catalogue.h"
#include "common/files/dos_error_box.h"
#include "common/files/path_names.h"
#include "common/strings/text.h"
#include "common/files/xcopy.h"
#include "dbf/table.h"
#include "platform/copy_log.h"
#include "platform/dos_error.h"
#include "platform/file_lookup.h"
#include "platform/folder_swap.h"

namespace common {

const char* const kRestoreStagingName = ".QOR-Ruecksicherung.neu";
const char* const kRestoreAsideName = ".QOR-Ruecksicherung.alt";

namespace {
namespace fs = std::filesystem;

constexpr int kXCopyFailed = 5;
constexpr int kRobocopyFailed = 8;

std::string reasonOf(std::error_code error) {
  if (error.value() == ELOOP) return "Quell- und Ziel-Verzeichnis liegen ineinander.";
  return dosErrorText(platform::dosErrorCode(error.value()));
}

std::string describe(const platform::CopyResult& result) {
  if (result.ok()) return "";
  const platform::CopyFailure& first = result.failures.front();
  std::string text = first.path.string() + "\r\n" + reasonOf(first.error);
  if (result.failures.size() > 1) text += "\r\n(und " + std::to_string(result.failures.size() - 1) + " weitere Fehler)";
  return text;
}

void add(platform::CopyResult& total, const platform::CopyResult& part) {
  total.filesCopied += part.filesCopied;
  total.filesKept += part.filesKept;
  total.entriesRemoved += part.entriesRemoved;
  total.failures.insert(total.failures.end(), part.failures.begin(), part.failures.end());
}

bool isIndexFile(const fs::path& relative) {
  if (std::distance(relative.begin(), relative.end()) != 1) return false;
  const std::string extension = upper(relative.extension().string());
  return extension == ".CDX" || extension == ".NTX";
}

// The table (file name) an index file of the catalogues belongs to; empty for a tag of no catalogue.
std::string_view tableOfTag(std::string_view tag) {
  auto find = [&](const auto& tags) -> std::string_view {
    for (const catalog::IndexTag& entry : tags) {
      if (platform::sameNameIgnoringCase(entry.tag, tag)) return entry.table;
    }
    return {};
  };
  for (std::string_view table : {find(catalog::kStandardTags), find(catalog::kOnDemandTags), find(catalog::kWorkTags)}) {
    if (!table.empty()) return table;
  }
  return {};
}

std::string missingFile(const fs::path& source, const std::string& name) {
  return "Im Quell-Verzeichnis fehlt die Datei\r\n" + (source / name).string();
}

// A table's files come from one side only: a memo or index file in the staging folder's top whose table the
// source did not bring belongs to another state than the table the data folder keeps, and refuses the
// restore (the missing table is returned, the first in name order). The table of an index file is the one
// the catalogues name for its tag, else the table of its name where either side has one.
std::string checkTablesOfFiles(const fs::path& staging, const fs::path& target, const fs::path& source) {
  std::vector<std::string> missing;
  std::error_code ec;
  for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const fs::path& file = it->path();
    const std::string extension = upper(file.extension().string());
    std::string table;
    if (extension == ".FPT" || extension == ".DBT") {
      table = file.stem().string() + ".DBF";
    } else if (extension == ".CDX" || extension == ".NTX") {
      table = std::string(tableOfTag(file.stem().string()));
      if (table.empty() && platform::fileExists(platform::findPath(target / (file.stem().string() + ".DBF")))) {
        table = file.stem().string() + ".DBF";
      }
    }
    if (table.empty() || platform::fileExists(platform::findPath(staging / table))) continue;
    missing.push_back(table);
  }
  if (missing.empty()) return "";
  return missingFile(source, *std::min_element(missing.begin(), missing.end()));
}

// The staged tables that do not open. A missing memo file refuses the restore for every table (the data
// folder's one would be paired with it); a damaged header refuses it for a table of the suite's own, while
// any other table is only named in notes. The first refusal is returned.
std::string checkTables(const fs::path& staging, const fs::path& source, std::vector<std::string>& notes) {
  for (const fs::path& file : platform::listMatching(staging, "*.DBF")) {
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.readOnly = true;
    const dbf::Status status = dbf::Table::open(file, options, table);
    if (status) continue;
    const bool missing = status.kind() == dbf::StatusKind::NotFound;
    const std::string text = missing ? missingFile(source, fs::path(status.file()).filename().string())
                                     : "Die Tabelle\r\n" + (source / file.filename()).string() +
                                           "\r\nim Quell-Verzeichnis ist nicht lesbar (" + status.message() + ").";
    if (!missing && !catalog::datCreateChoice(staging, staging / file.stem())) {
      notes.push_back(text);
      continue;
    }
    return text;
  }
  return "";
}

// Every failure of a copy, one line each.
std::string describeEach(const platform::CopyResult& result) {
  std::string text;
  for (const platform::CopyFailure& failure : result.failures) {
    text += (text.empty() ? "" : "\r\n") + failure.path.string() + ": " + reasonOf(failure.error);
  }
  return text;
}

class Restore {
 public:
  Restore(const CopyCommand& command, platform::CopyHooks& hooks, platform::CopyResult& total, BackupOutcome& outcome)
      : m_command(command), m_hooks(hooks), m_total(total), m_outcome(outcome) {}

  // Empty on success, else what went wrong.
  std::string run() {
    std::error_code ec;
    if (std::string recovered = recoverRestoreSwap(platform::findPath(m_command.target)); !recovered.empty()) {
      if (m_hooks.log) m_hooks.log->note(strtran(recovered, "\r\n", " "));
      m_outcome.notes.push_back(std::move(recovered));
    }
    m_target = fs::weakly_canonical(platform::findPath(m_command.target), ec);
    if (ec || !fs::is_directory(m_target, ec)) {
      return "Das Ziel-Verzeichnis\r\n" + m_command.target.string() + "\r\nist nicht vorhanden.";
    }
    const fs::path parent = m_target.parent_path();
    m_staging = parent / kRestoreStagingName;
    m_aside = parent / kRestoreAsideName;
    if (std::string failure = clearWorkFolders(); !failure.empty()) {
      // Where only the data folder itself may be written (no room beside it), the copy goes straight in.
      if (m_hooks.log) m_hooks.log->note(strtran(failure, "\r\n", " "));
      return copyInPlace();
    }
    std::string failure = stage();
    if (failure.empty()) failure = replace();
    if (!failure.empty()) fs::remove_all(m_staging, ec);
    return failure;
  }

 private:
  // Empty when the staging folder is ready, else why not (the log keeps it).
  std::string clearWorkFolders() {
    for (const fs::path& folder : {m_staging, m_aside}) {
      std::error_code ec;
      fs::remove_all(folder, ec);
      if (ec) return "Der Arbeitsordner\r\n" + folder.string() + "\r\nkonnte nicht gelöscht werden.\r\n" + reasonOf(ec);
    }
    std::error_code ec;
    fs::create_directory(m_staging, m_target, ec);
    if (ec) return "Der Arbeitsordner\r\n" + m_staging.string() + "\r\nkonnte nicht angelegt werden.\r\n" + reasonOf(ec);
    return "";
  }

  // The copy without staging folder: every file of the source (and of the project folder beside it) over
  // the data folder's, nothing erased first. Each file that could not be copied is named.
  std::string copyInPlace() {
    const fs::path source = platform::findPath(m_command.source);
    if (std::string nested = nestedMirror(source); !nested.empty()) return nested;
    m_outcome.targetChanged = true;
    platform::CopyResult copied = platform::copyTree(source, m_target, m_command.switches, m_hooks);
    add(m_total, copied);
    const platform::CopyResult projects = copyProjects(source, m_target / "Projekt");
    add(copied, projects);
    return describeEach(copied);
  }

  // The source and the project folder beside it into the staging folder, then the check of the tables.
  std::string stage() {
    const fs::path source = platform::findPath(m_command.source);
    if (std::string nested = nestedMirror(source); !nested.empty()) return nested;
    platform::CopyResult copied = platform::copyTree(source, m_staging, m_command.switches, m_hooks);
    add(m_total, copied);
    if (!copied.ok()) return describe(copied);
    copied = copyProjects(source, m_staging / "Projekt");
    if (!copied.ok()) return describe(copied);
    if (std::string missing = checkTablesOfFiles(m_staging, m_target, source); !missing.empty()) return missing;
    return checkTables(m_staging, source, m_outcome.notes);
  }

  // A mirror whose source lies inside the data folder would remove it.
  std::string nestedMirror(const fs::path& source) const {
    if (!m_command.switches.mirror || !platform::isWithin(source, m_target)) return "";
    return source.string() + "\r\n" + reasonOf(std::make_error_code(std::errc::too_many_symbolic_link_levels));
  }

  // The project folder beside the source, as the second copy program run "xCopy  <folder> <target> /E /Y /V /H /R".
  platform::CopyResult copyProjects(const fs::path& source, const fs::path& into) {
    const fs::path projects = fs::path(PFADNAME(source.string())) / "Projekt/";
    const std::string projectLine = xcopyCommandLine(projects, m_target / "Projekt/");
    if (m_hooks.log) m_hooks.log->note("Projektpfad: " + projectLine);
    platform::CopyResult copied =
        platform::copyTree(projects, into, *readCopySwitches(CopyProgram::XCopy, kXCopyOptions), m_hooks);
    add(m_total, copied);
    if (!copied.sourceMissing) m_outcome.projectsCopied = true;
    return copied;
  }

  // Completes the staging folder with what the data folder keeps and swaps the two.
  std::string replace() {
    if (m_command.switches.mirror) {
      logExtras();
    } else {
      const platform::CopyResult carried = platform::carryMissing(m_target, m_staging, isIndexFile);
      if (!carried.ok()) {
        add(m_total, carried);
        return describe(carried);
      }
    }
    if (const std::error_code ec = platform::swapFolder(m_target, m_staging, m_aside)) {
      return "Der Datenpfad\r\n" + m_target.string() + "\r\nkonnte nicht ersetzt werden.\r\n" + reasonOf(ec);
    }
    m_outcome.targetChanged = true;
    std::error_code ec;
    fs::remove_all(m_aside, ec);
    if (ec && m_hooks.log) m_hooks.log->note("Der alte Datenpfad blieb stehen: " + m_aside.string());
    return "";
  }

  // Under /MIR the data folder's entries that the source lacks are not taken over: they are logged as removed.
  void logExtras() {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(m_target, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path relative = it->path().lexically_relative(m_target);
      std::error_code statusError;
      if (fs::exists(fs::symlink_status(m_staging / relative, statusError))) continue;
      const bool folder = it->is_directory(statusError) && !it->is_symlink(statusError);
      if (folder) it.disable_recursion_pending();
      ++m_total.entriesRemoved;
      if (m_hooks.log) m_hooks.log->removed(relative, folder);
    }
  }

  const CopyCommand& m_command;
  platform::CopyHooks& m_hooks;
  platform::CopyResult& m_total;
  BackupOutcome& m_outcome;
  fs::path m_target;
  fs::path m_staging;
  fs::path m_aside;
};

}  // namespace

BackupOutcome runBackup(BackupMode mode, const std::string& commandLine, platform::CopyHooks hooks) {
  BackupOutcome outcome;
  const std::optional<CopyCommand> command = readCopyCommand(commandLine);
  if (!command) return outcome;
  outcome.program = command->program;
  std::optional<platform::CopyLog> log;
  if (!command->logFile.empty()) {
    log.emplace(command->logFile);
    if (!log->ok()) return outcome;
    log->head(commandLine, command->source, command->target);
    hooks.log = &*log;
  }
  outcome.started = true;

  platform::CopyResult total;
  std::string failure;
  if (!platform::folderExists(command->source)) {
    failure = "Das Quell-Verzeichnis\r\n" + command->source.string() + "\r\nist nicht vorhanden.";
  } else if (mode == BackupMode::Backup) {
    total = platform::copyTree(command->source, command->target, command->switches, hooks);
    failure = describe(total);
    outcome.targetChanged = total.filesCopied + total.entriesRemoved > 0;
  } else {
    failure = Restore(*command, hooks, total, outcome).run();
  }
  if (log) {
    if (!failure.empty()) log->note(strtran(failure, "\r\n", " "));
    log->summary(total);
  }
  outcome.ok = failure.empty();
  outcome.failure = failure;
  if (!outcome.ok) outcome.exitCode = command->program == CopyProgram::Robocopy ? kRobocopyFailed : kXCopyFailed;
  return outcome;
}

long countSourceFiles(const std::string& commandLine) {
  const std::optional<CopyCommand> command = readCopyCommand(commandLine);
  if (!command) return 0;
  const platform::CopySwitches& switches = command->switches;
  const bool below = switches.subfolders || switches.emptyFolders || switches.mirror;
  long count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(platform::findPath(command->source), ec), end; !ec && it != end;
       it.increment(ec)) {
    const bool hidden = it->path().filename().string().starts_with('.');
    std::error_code typeError;
    if (it->is_symlink(typeError)) {
      if (!hidden || switches.hidden) ++count;  // copied as the link
    } else if (it->is_directory(typeError)) {
      if (!below || (hidden && !switches.hidden)) it.disable_recursion_pending();
    } else if (it->is_regular_file(typeError) && (!hidden || switches.hidden)) {
      ++count;
    }
  }
  return count;
}

long countMirrorRemovals(const std::string& commandLine) {
  const std::optional<CopyCommand> command = readCopyCommand(commandLine);
  if (!command || !command->switches.mirror) return 0;
  return static_cast<long>(platform::countMirrorExtras(platform::findPath(command->source),
                                                       platform::findPath(command->target), command->switches));
}

void reportBackupOutcome(Prompter& owner, BackupMode mode, const BackupOutcome& outcome) {
  const std::string process = "Der " + copyProcessPrefix(outcome.program) + "Copy-Prozess ";
  if (!outcome.started) {
    owner.information("Fehler", process + "konnte nicht ausgeführt werden.");
    return;
  }
  if (!outcome.ok) {
    std::string text = process + "konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = " +
                       std::to_string(outcome.exitCode) + "\r\n\r\n" + outcome.failure;
    if (mode == BackupMode::Restore && !outcome.targetChanged) text += "\r\n\r\nDas Ziel-Verzeichnis wurde nicht verändert.";
    owner.information("Fehler", text);
    return;
  }
  owner.information("Hinweis", process + "wurde durchgeführt.");
  if (mode == BackupMode::Restore && outcome.projectsCopied) {
    owner.information("Hinweis", "Projektpfad verschoben, Programm bitte neu starten !");
  }
  for (const std::string& note : outcome.notes) owner.information("Hinweis", note);
}

}  // namespace common
