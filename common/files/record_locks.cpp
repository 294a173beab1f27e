/*
 * Guards changes to a shared table by trying, pausing and asking. The status of a lock or append
 * is sorted into held, refused or impossible, and only a refusal is worth another try. lockBatch
 * and ADD_REC build on LOCK and give its file lock back when their own step fails, so the caller
 * has nothing to undo. DAT_APPEND stands apart: it fills a table from a file the user picks and
 * does not go through LOCK.
 */
#include "common/files/record_locks.h"

#include "common/files/path_names.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

constexpr int kTriesBeforeAsking = 10;

enum class Attempt { Held, Refused, Impossible };

// Invalid means the lock can never be had here (read-only table, end of file): retrying would only ask.
Attempt classify(const dbf::Status& status) {
  if (status) return Attempt::Held;
  return status.kind() == dbf::StatusKind::Invalid ? Attempt::Impossible : Attempt::Refused;
}

}  // namespace

bool LOCK(Prompter& owner, Waiter& waiter, dbf::Table* table, std::string_view kind) {
  const std::string letter = upper(kind);
  if (!table || (letter != "F" && letter != "R")) return false;
  const bool wholeFile = letter == "F";
  auto tryLock = [&] { return classify(wholeFile ? table->lockFile() : table->lockRecord()); };

  Attempt attempt = tryLock();
  for (int failures = 0; attempt == Attempt::Refused;) {
    // The try before the loop is not counted, and there is no pause between it and this one. Tries
    // 2 to 11 bring failures to 10, hence the first question after 11; the reset to 0 makes the
    // next one come after 10 more.
    attempt = tryLock();
    if (attempt != Attempt::Refused) break;
    ZEITSCHLEIFE(waiter, 1);
    if (++failures < kTriesBeforeAsking) continue;
    const bool again =
        wholeFile ? owner.question("Datei-Verriegelung",
                                   "Die Datei konnte zur Speicherung nicht verriegelt werden \r\n\r\n"
                                   "Möchten Sie es erneut versuchen ?")
                  : owner.question("Satz-Verriegelung",
                                   "Der Satz konnte zur Speicherung nicht verriegelt werden \r\n\r\n"
                                   "Möchten Sie es erneut versuchen ?");
    if (!again) return false;
    failures = 0;
  }
  return attempt == Attempt::Held;
}

bool lockBatch(Prompter& owner, Waiter& waiter, dbf::Table* table) {
  if (!LOCK(owner, waiter, table, "F")) return false;
  if (table->beginBatch()) return true;
  // The file lock is already held here, so it must be given back before false is returned.
  table->unlock();
  return false;
}

bool ADD_REC(Prompter& owner, Waiter& waiter, dbf::Table* table) {
  if (!LOCK(owner, waiter, table, "F")) return false;
  for (int failures = 0;;) {
    const Attempt attempt = classify(table->appendBlank());
    // The appended record is written when the locks are released; only then is it really there.
    if (attempt == Attempt::Held) return table->unlock().isOk();
    // Leaves without a question, since another try could not succeed; the file lock is released
    // below.
    if (attempt == Attempt::Impossible) break;
    ZEITSCHLEIFE(waiter, 1);
    if (++failures < kTriesBeforeAsking) continue;
    if (!owner.question("Datei-Satz anhängen",
                        "Ein neuer Satz kann nicht an die Datei angehängt werden \r\n\r\n"
                        "Möchten Sie es erneut versuchen ?")) {
      break;
    }
    failures = 0;
  }
  table->unlock();
  return false;
}

void DAT_APPEND(Prompter& owner, Context& context, std::string_view name) {
  std::filesystem::path& lastFolder = context.tables.lastAppendFolder;
  if (lastFolder.empty()) lastFolder = context.folders.data;
  const std::string fileName = std::string(name) + ".DBF";
  const auto chosen = owner.chooseFile(std::string(name) + "-Datei für Inhaltsübernahme auswählen",
                                       "DBF-Dateien (*.dbf)", lastFolder / fileName, false);
  if (!chosen) return;
  // lastFolder refers into the context, so the folder is remembered for the next call even when
  // the import below fails.
  lastFolder = PFADNAME(chosen->string());

  TableObject target = OPEN_SERVER(owner, context, context.folders.data / fileName, false);
  if (!target) return;
  dbf::TableOptions options;
  options.readOnly = true;  // the driver follows the chosen file's own header
  TableObject source;
  // The short circuit keeps *source from being used after a failed open; the check before close
  // covers the same case.
  if (!dbf::Table::open(platform::findPath(*chosen), options, source) || !target->appendFrom(*source)) {
    owner.information("Fehler", "gewählte Datei " + chosen->string() + " konnte nicht importiert werden.");
  }
  if (source) source->close();
  target->close();
}

}  // namespace common
