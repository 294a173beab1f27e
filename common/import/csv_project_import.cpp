/*
 * Adds the CSV rows to the project table one record at a time and logs each row before the next
 * begins. runCsvProjectImport opens the log and then the table, and linkedFields turns the column
 * map into pairs of column and field position. importRow appends and locks a record, fills it
 * through putCsvCell, settles the quantity, unlocks and returns the log line. A log write that
 * fails ends the run through the fail lambda, which closes both log and table.
 */
#include "common/import/csv_project_import.h"

#include <cstdio>

#include "common/files/record_io.h"
#include "common/files/record_locks.h"
#include "common/import/code_page_conversion.h"
#include "common/strings/date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {
namespace {

// Each branch returns UTF-8 for putString. oem is tested first and so wins over utf8; its text
// takes the way through ANSI: byte 84 of code page 850 becomes E4 and then C3 A4, "ä".
std::string csvText(std::string_view cell, bool oem, bool utf8) {
  const std::string trimmed = alltrim(cell);
  if (oem) return platform::toUtf8(CODEPAGE_WANDEL(trimmed, 850, kCodePageAnsi), platform::CodePage::Windows1252);
  if (utf8) return UTF82ANSI(trimmed);
  return platform::toUtf8(trimmed, platform::CodePage::Windows1252);
}

// Upper-casing first makes "ja" and "True" count; an empty cell is false.
bool isTrue(std::string_view cell) {
  const std::string word = upper(cell);
  return word == "T" || word == "TRUE" || word == "JA" || word == "OK";
}

// std::tm holds years since 1900 and months from 0, so March 2024 arrives as 124 and 2 and is
// passed on as 2024 and 3.
std::string logHead(const CsvImportRun& run, std::uint32_t records) {
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", run.now.tm_hour, run.now.tm_min, run.now.tm_sec);
  const Date today = Date::fromYmd(run.now.tm_year + 1900, static_cast<unsigned>(run.now.tm_mon + 1),
                                   static_cast<unsigned>(run.now.tm_mday));
  return "Protokoll zum Projekt CSV-Import\r\n" + today.text() + " Zeit:" + time + "\r\nProjekt " +
         run.table.string() + "\r\nenthält " + std::to_string(records) + " Datensätze.\r\nCSV-Dateiname " +
         run.csvFile.string() + "\r\n\r\n";
}

// The messages are UTF-8 in memory and the log is Windows-1252, so text for the log goes through
// here.
bool writeLog(Prompter& owner, Context& context, platform::RecordFile& log, const std::string& text) {
  return BIN_W(owner, context, log, platform::fromUtf8(text, platform::CodePage::Windows1252));
}

// The linked columns with the field each one fills; links to fields the table lacks are left out.
std::vector<std::pair<std::size_t, std::size_t>> linkedFields(const dbf::Table& table, const ColumnMap& columns) {
  std::vector<std::pair<std::size_t, std::size_t>> linked;
  // The pairs keep column order and importRow writes in that order: when two columns name the same
  // field, the later cell is written last.
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (columns[j].fieldName.empty()) continue;
    const int field = table.fieldIndex(alltrim(columns[j].fieldName));
    // A negative index means the table has no such field.
    if (field >= 0) linked.emplace_back(j, static_cast<std::size_t>(field));
  }
  return linked;
}

// Writes one data row into a new record; the log text of the row.
std::string importRow(Prompter& owner, Context& context, const CsvImportRun& run, dbf::Table& table,
                      const std::vector<std::pair<std::size_t, std::size_t>>& linked, const StringList& row,
                      std::size_t number, std::size_t& taken) {
  // A callback in run takes the place of ADD_REC. Either one must leave the new record current,
  // since the lock and the puts that follow name no record.
  const bool appended = run.addRecord ? run.addRecord(owner, context, table) : ADD_REC(owner, context.waiter(), &table);
  if (!appended || !LOCK(owner, context.waiter(), &table, "R")) {
    // A record appended but not locked would stay as an empty row.
    if (appended) table.deleteRecord();
    return "Datensatz " + std::to_string(number) + " konnte nicht übernommen werden !";
  }
  for (const auto& [column, field] : linked) {
    // Rows may have fewer cells than the header has columns; the fields of the lacking cells stay
    // as the append left them.
    if (column < row.size()) putCsvCell(table, field, row[column], run.oem, run.utf8);
  }
  ++taken;
  std::string text = "Datensatz " + std::to_string(number) + " wurde übernommen.";
  // Taken from the record after the cells are in, so it is the stored value that decides: 0 is
  // replaced by 1, 3 is kept.
  double quantity = 0;
  table.getNumber("MENGE", quantity);
  if (quantity == 0) {
    table.putNumber("MENGE", 1);
    text += "; Menge 0 wurde durch 1 ersetzt.";
  } else {
    text += "; Menge aus CSV-Datei wurde übernommen.";
  }
  // Frees the record before the run writes the log line, so it is not held during that write.
  table.unlock();
  return text;
}

}  // namespace

std::filesystem::path csvImportLogPath(const Context& context) {
  return context.folders.temp / std::string(kCsvImportLogName);
}

void putCsvCell(dbf::Table& table, std::size_t field, std::string_view cell, bool oem, bool utf8) {
  switch (table.structure()[field].type) {
    case 'C':
    case 'M':
      table.putString(field, csvText(cell, oem, utf8));
      break;
    case 'N':
      table.putNumber(field, val(cell));
      break;
    case 'D': {
      const Date date = CTOD(cell);
      // An empty string clears the field when the cell holds no date; otherwise the date goes in
      // as its compact text.
      table.putDate(field, date.empty() ? std::string() : date.compact());
      break;
    }
    case 'L':
      table.putLogical(field, isTrue(cell));
      break;
    // Fields of other types are passed over and the row goes on.
    default:
      break;
  }
}

CsvImportOutcome runCsvProjectImport(Prompter& owner, Context& context, const CsvImportRun& run) {
  CsvImportOutcome outcome;
  // The log comes first: if it cannot be created, the table is never opened.
  FileHandle log = BIN_CREATE(owner, csvImportLogPath(context));
  if (!log) {
    owner.information("Fehler", "Kann Protokolldatei nicht erzeugen !");
    return outcome;
  }
  // Bound to the context's slot and not a copy, so CLOSE_SERVER closes the table that D_Server
  // holds.
  TableObject& project = context.tables.D_Server;
  project = OPEN_SERVER(owner, context, run.table);
  if (!SERVER_OK(project)) return outcome;
  dbf::Table& table = *project;
  // Lets go of the log and the table before the box is shown. The outcome returned has finished
  // false and the rows counted so far.
  const auto fail = [&](const char* text) {
    log.reset();
    CLOSE_SERVER(owner, project);
    owner.information("Fehler", text);
    return outcome;
  };
  if (!writeLog(owner, context, *log, logHead(run, table.recordCount()))) {
    return fail("Kann Protokolldatei nicht schreiben !");
  }
  const auto linked = linkedFields(table, run.columns);
  for (std::size_t i = 0; i < run.rows.size(); ++i) {
    const std::string text = importRow(owner, context, run, table, linked, run.rows[i], i + 1, outcome.taken);
    // The row's record is in the table by now, so a failure here still leaves it there and counted
    // in taken.
    if (!writeLog(owner, context, *log, text + "\r\n")) return fail("Kann Datensatz in Protokolldatei nicht schreiben !");
  }
  // recordCount is asked again, so this total includes the new records, while the log head gave
  // the count before them.
  const std::string summary = "\r\nEinlesevorgang beendet. Es wurden " + std::to_string(outcome.taken) + " von " +
                              std::to_string(run.rows.size()) + " Datensätze eingelesen.\r\n" +
                              "Die Projektdatenbank enthält jetzt " + std::to_string(table.recordCount()) +
                              " Datensätze.\r\n";
  if (!writeLog(owner, context, *log, summary)) return fail("Kann Protokolldatei nicht schreiben !");
  log.reset();
  table.unlock();
  CLOSE_SERVER(owner, project);
  outcome.finished = true;
  owner.information("FERTIG !", std::to_string(run.rows.size()) + " Datensätze bearbeitet. Siehe Protokoll.");
  return outcome;
}

}  // namespace common::import
