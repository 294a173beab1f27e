/*
 * Checks the record-kind characters of a file header, finds out whether the file was imported
 * before and clears the way for a fresh import. A reader checks the kinds, builds the key and has
 * it searched in VORLAUF.DBF; the record number found there goes to emptyTables after the answer
 * No. The header checks end the run themselves, so a caller only has to return on false.
 */
#include "common/import/catalogue/same_file.h"

#include "common/strings/date.h"
#include "common/strings/text.h"
#include "common/tables/table_orders.h"

namespace common::import {

bool checkRecordKinds(ImportRun& run, std::string_view kinds, std::string_view known) {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (known.find(kinds[i]) != std::string_view::npos) continue;
    run.prompter().error("Fehler", "Satzart-Kennung >" + left(kinds.substr(i), 1) +
                                       "< fehlerhaft !\r\nDatenbanken können nicht richtig geöffnet werden\r\n"
                                       "Abbruch des Lesevorganges");
    run.end(EndReason::FileError);
    return false;
  }
  return true;
}

bool checkRecordFlags0196(ImportRun& run, std::string_view flags) {
  if (flags.find_first_not_of("01") == std::string_view::npos) return true;
  const std::string text =
      "Satzart-Kennung fehlerhaft !\r\nDatenbanken können nicht richtig geöffnet werden\r\nAbbruch des Lesevorganges";
  run.host().SCHREIBPROT(text);
  run.prompter().error("Fehler", text);
  run.end(EndReason::FileError);
  return false;
}

std::string sameFileKey(const ImportRun& run, std::string_view date) { return std::string(date) + run.fileTail(); }

Answer askSameFile(ImportRun& run, const std::string& key, const std::string& text, uint32_t& record,
                   KeyDate order) {
  dbf::Table& vorlauf = *run.context().tables.V_Server;
  const std::string wanted = upper(key);
  const uint32_t count = vorlauf.recordCount();
  for (uint32_t n = 1; n <= count; ++n) {
    std::string date, name;
    // A record that cannot be read is passed over and does not end the run; it simply cannot
    // match.
    if (!vorlauf.goTo(n) || !vorlauf.getDate("G_DATUM", date) || !vorlauf.getString("DATNAME", name)) continue;
    // Brings the stored date into the order of the key: 19960131 becomes 31011996.
    if (order == KeyDate::DayFirst && date.size() == 8) date = date.substr(6, 2) + date.substr(4, 2) + date.substr(0, 4);
    if (order == KeyDate::Display) date = Date::fromCompact(date).text();
    if (upper(date + rtrim(name)) != wanted) continue;
    record = n;
    return run.prompter().questionYesNoCancel("Gleicher Dateiname", text);
  }
  return Answer::Yes;
}

bool emptyTables(ImportRun& run, uint32_t record, std::span<const TableToEmpty> tables) {
  GlobalTables& globals = run.context().tables;
  // A missing or damaged index file is not emptied; the re-index after the run builds it afresh.
  for (const TableToEmpty& table : tables) {
    if (!table.indexTag.empty()) openIndex(run.prompter(), *(globals.*table.slot), table.indexTag);
  }
  dbf::Table& vorlauf = *globals.V_Server;
  // The record number is good only up to the pack, which closes the gap and moves later records
  // up. The header record goes before the data, and a failure here leaves the other tables
  // unemptied.
  if (!run.written(vorlauf.goTo(record)) || !run.written(vorlauf.deleteRecord()) || !run.written(vorlauf.pack())) {
    return false;
  }
  run.tableEmptied(vorlauf);
  for (const TableToEmpty& table : tables) {
    dbf::Table& emptied = *(globals.*table.slot);
    if (!run.written(emptied.zap())) return false;
    run.tableEmptied(emptied);
  }
  return true;
}

}  // namespace common::import
