// The history of the position window: HISTORY.DBF in the data folder, one record per position the user
// saved (LPOSNR as shown, INFO, DATUM "dd.mm.yyyy hh:mm:ss"). GUI thread; the table is shared with other
// programs and opened only for the time of one call.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common {

struct HistoryEntry {
  std::string number;  // LPOSNR: the position number as shown (with dots)
  std::string info;    // INFO
  std::string date;    // DATUM
};

// data folder + HISTORY.DBF as found on disk (any letter case).
std::filesystem::path historyPath(const Context& context);
bool historyExists(const Context& context);

// The saving time as DATUM holds it: "dd.mm.yyyy hh:mm:ss".
std::string historyStamp(const std::tm& time);
// The same for now, in local time.
std::string historyStampNow();

// Appends the entry: opens the table shared (its error box when that fails), appends a record and locks it
// (with the retries and questions of ADD_REC and LOCK), writes, unlocks and closes. Nothing when the table
// does not exist. True when the record was written.
bool saveHistoryEntry(Prompter& owner, Context& context, const HistoryEntry& entry);

// Creates the empty table (DAT_CREATE). True when it was created.
bool createHistory(Prompter& owner, Context& context);

// Every record not deleted, in record order, fields trimmed. Empty when the table cannot be opened.
std::vector<HistoryEntry> readHistory(Prompter& owner, Context& context);

}  // namespace common
