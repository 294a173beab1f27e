// The header steps every catalogue reader shares: the record-kind check, the same-file question against
// VORLAUF.DBF and, on NO, the emptying of the tables of the file's record kinds. GUI thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/import/run/import_run.h"
#include "common/prompter.h"
#include "common/tables/global_tables.h"

namespace common::import {

// Every character of kinds must be one of known. At the first other one: the error box "Satzart-Kennung >"
// + the character + "< fehlerhaft !" ..., the run ended by a file error, false.
bool checkRecordKinds(ImportRun& run, std::string_view kinds, std::string_view known);

// A 01/96 header's record-kind flags: each "0" or "1". Any other character: "Satzart-Kennung fehlerhaft !" ...
// in the run's log and an error box, the run ended by a file error, false.
bool checkRecordFlags0196(ImportRun& run, std::string_view flags);

// The key that identifies an imported file: the header's date (YYYYMMDD, or DDMMYYYY in 01/96 files) + the
// last 12 characters of the file path.
std::string sameFileKey(const ImportRun& run, std::string_view date);

// How G_DATUM is written in the key.
enum class KeyDate { YearFirst, DayFirst, Display };  // YYYYMMDD, DDMMYYYY, DD.MM.YYYY

// Looks for the key in VORLAUF.DBF (open in the context's V_Server) by record number; the name part is
// compared without regard to case. At the first match asks the question "Gleicher Dateiname" with text and
// returns the answer and the record's number; nothing is asked and Yes returned when no record matches.
Answer askSameFile(ImportRun& run, const std::string& key, const std::string& text, uint32_t& record,
                   KeyDate order = KeyDate::YearFirst);

// A table the run has open as a global table object and the index tag opened with it so that emptying it
// empties the index too (empty for none).
struct TableToEmpty {
  TableObject GlobalTables::*slot;
  std::string_view indexTag;
};

// The answer NO, once the run has opened every table and built its orders: opens the index of every table
// to be emptied, deletes record of VORLAUF.DBF, packs it, and empties the tables. False when the run ended.
bool emptyTables(ImportRun& run, uint32_t record, std::span<const TableToEmpty> tables);

}  // namespace common::import
