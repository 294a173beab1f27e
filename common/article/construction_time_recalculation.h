// The recalculation of every construction time of BAUZEIT.DBF by one factor (1 plus or minus a percentage
// from 0,001 to 14,999), each record at most once (STCKL marks it), with the log "Prot_BerechBau.txt" in the
// temp folder (format page construction_time_log_format.md). GUI thread: it shows messages, and the table,
// shared with other programs, is held under its file lock for the whole run.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/progress.h"
#include "common/prompter.h"

namespace common::article {

inline constexpr double kLargestConstructionTime = 99999.999;

// The factor rule of the percentage edit: the value ("," or "." as separator, empty 0), above 14,999 cut
// to 14,999 (clipped: the edit is to show "14.999"), and the factor 1 ± p / 100 shown to three decimals.
struct PercentInput {
  double percent = 0;
  bool clipped = false;
  std::string factorShown;
};
PercentInput percentInput(const std::string& text, bool surcharge);

// The factor of the run: 1 ± p / 100 rounded to four decimals.
double recalculationFactor(double percent, bool surcharge);

// The text of the question "Wichtige Anfrage !" before a run.
std::string recalculationQuestion(double factor);

// Records of BAUZEIT.DBF in the data folder; nothing after OPEN_SERVER's box. The table is closed again.
std::optional<long> constructionTimeCount(Prompter& owner, Context& context);

enum class RecalculationEnd {
  Completed,    // the loop ran to the end of the table
  Cancelled,    // the context's cancel flag stopped it; records done stay done
  LockRefused,  // the user gave up the file lock: no record touched
  NotStarted,   // the log or the table could not be opened (after its box): nothing touched
  WriteFailed,  // a record or the commit did not reach the file: the run stopped there
};
struct Recalculation {
  RecalculationEnd end = RecalculationEnd::NotStarted;
  int errors = 0;
  std::filesystem::path log;  // written unless NotStarted
};

// The run: the log's head, then per record (progress every 10th record and at the last, where the events
// run and the cancel flag is looked at) AE100 × factor rounded to three decimals; a result above
// kLargestConstructionTime or that AE100 cannot hold otherwise, and a marked record, are logged and counted,
// every other record gets AE100, AE60 (AE100 × 0,6) and STCKL, all in one batch of the table under its file
// lock (lockBatch), committed once at the end or after a cancel. The log's foot in every case but
// NotStarted. E_Server is closed afterwards.
Recalculation recalculateConstructionTimes(Prompter& owner, Context& context, double factor, Progress& progress,
                                           const std::tm& now);

}  // namespace common::article
