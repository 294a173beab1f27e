/*
 * Keeps the log of saved positions in a DBF table that is opened and closed within each call, so
 * no handle or record lock outlives a function. Saving and reading both test for the file first
 * and treat a missing table as nothing to do; only createHistory makes one. The stamp functions
 * produce the date text a caller puts into an entry before saving it.
 */
#include "common/position/history_table.h"

#include <cstdio>

#include "common/catalog/dat_create.h"
#include "common/files/record_locks.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {

std::filesystem::path historyPath(const Context& context) {
  return platform::findPath(context.folders.data / "HISTORY.DBF");
}

bool historyExists(const Context& context) { return platform::fileExists(historyPath(context)); }

std::string historyStamp(const std::tm& time) {
  char text[80];  // room for any int in every field, so the compiler sees no truncation
  // tm counts months from 0 and years from 1900: tm_mon 3 and tm_year 124 print as "04.2024".
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

std::string historyStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of the static buffer that localtime shares.
  localtime_r(&now, &local);
  return historyStamp(local);
}

bool saveHistoryEntry(Prompter& owner, Context& context, const HistoryEntry& entry) {
  // Tested before opening, so a missing table ends quietly without the error box of a failed open.
  if (!historyExists(context)) return false;
  TableObject table = OPEN_SERVER(owner, context, historyPath(context));
  if (!SERVER_OK(table)) return false;
  bool written = false;
  // The lock is tried only after the append succeeded, and the fields are written only under the
  // lock.
  if (ADD_REC(owner, context.waiter(), table.get()) && LOCK(owner, context.waiter(), table.get(), "R")) {
    // Each put runs only if the one before it succeeded, so written is true only when all three
    // fields were accepted.
    written = table->putString("LPOSNR", entry.number) && table->putString("INFO", entry.info) &&
              table->putString("DATUM", entry.date);
    table->unlock();
  }
  // Reached after a failed append or lock as well, so the table is closed on every path once it is
  // open.
  table->close();
  return written;
}

bool createHistory(Prompter& owner, Context& context) {
  return catalog::DAT_CREATE(owner, context, {}, context.folders.data / "HISTORY", false);
}

std::vector<HistoryEntry> readHistory(Prompter& owner, Context& context) {
  std::vector<HistoryEntry> entries;
  if (!historyExists(context)) return entries;
  TableObject table = OPEN_SERVER(owner, context, historyPath(context), true, true);
  // An empty list therefore stands for a missing table, a failed open or a table without records;
  // the caller cannot tell them apart.
  if (!SERVER_OK(table)) return entries;
  for (table->goTop(); !table->eof(); table->skip(1)) {
    entries.push_back({alltrim(fieldText(*table, "LPOSNR")), alltrim(fieldText(*table, "INFO")),
                       alltrim(fieldText(*table, "DATUM"))});
  }
  table->close();
  return entries;
}

}  // namespace common
