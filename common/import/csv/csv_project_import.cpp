/*
 * Appends the CSV rows to the project table and logs what became of each. runCsvProjectImport
 * opens the log and the table, resolves the column links to field positions once, and hands the
 * rows to importRow in batches under a file lock. importRow fills a new record through putCsvCell,
 * which converts by field type, and deletes the record again when a cell is refused. Row lines
 * gather in memory and go to the log in blocks, while the count of taken rows runs through to the
 * summary.
 */
#include "common/import/csv/csv_project_import.h"

#include <cstdio>

#include "common/files/record_io.h"
#include "common/files/record_locks.h"
#include "common/import/csv/code_page_conversion.h"
#include "common/strings/amount_text.h"
#include "common/strings/date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {
namespace {

// A text cell trimmed, in ANSI bytes: from OEM (850) or UTF-8 when asked, else as it stands. False, the field
// unchanged, when a C field is too narrow for it.
bool putCsvText(dbf::Table& table, std::size_t field, std::string_view cell, bool oem, bool utf8) {
  const std::string_view text = alltrimView(cell);
  const dbf::FieldDescriptor& descriptor = table.structure()[field];
  const auto width = static_cast<std::size_t>(descriptor.length);
  // Here the bytes go into the field directly, so the width is compared in bytes of the table's
  // own code page. The UTF-8 cell "Tür" has four bytes but three after conversion, and fits a
  // field of length 3.
  if (descriptor.type == 'C' && table.codePage() == platform::CodePage::Windows1252) {
    if (!oem && !utf8) return text.size() <= width && table.putBytes(field, text).isOk();
    const std::string converted = CODEPAGE_WANDEL(text, oem ? 850 : kCodePageUtf8, kCodePageAnsi);
    return converted.size() <= width && table.putBytes(field, converted).isOk();
  }
  // The remaining cases hand putString UTF-8 text; each of the three sources is first brought to
  // characters of Windows-1252.
  const std::string value = oem    ? platform::toUtf8(CODEPAGE_WANDEL(text, 850, kCodePageAnsi),
                                                      platform::CodePage::Windows1252)
                            : utf8 ? UTF82ANSI(text)
                                   : platform::toUtf8(text, platform::CodePage::Windows1252);
  // value is UTF-8 and can be longer than what is stored, so it is measured in the table's code
  // page. Memo fields have no such limit here.
  if (descriptor.type == 'C' && platform::fromUtf8(value, table.codePage()).size() > width) return false;
  return table.putString(field, value).isOk();
}

// Other words, "1" or an empty cell among them, give false and are not a refusal, so they do not
// cost the row.
bool isTrue(std::string_view cell) {
  const std::string word = upper(cell);
  return word == "T" || word == "TRUE" || word == "JA" || word == "OK";
}

constexpr const char* kTableNotWritten = "Die Datensätze konnten nicht in die Projektdatenbank geschrieben werden !";

// records is the count before the import; the summary gives the one after it. tm_year counts from
// 1900 and tm_mon from 0, hence the two additions.
std::string logHead(const CsvImportRun& run, std::uint32_t records) {
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", run.now.tm_hour, run.now.tm_min, run.now.tm_sec);
  const Date today = Date::fromYmd(run.now.tm_year + 1900, static_cast<unsigned>(run.now.tm_mon + 1),
                                   static_cast<unsigned>(run.now.tm_mday));
  return "Protokoll zum Projekt CSV-Import\r\n" + today.text() + " Zeit:" + time + "\r\nProjekt " +
         run.table.string() + "\r\nenthält " + std::to_string(records) + " Datensätze.\r\nCSV-Dateiname " +
         run.csvFile.string() + "\r\n\r\n";
}

std::string ansi(std::string_view text) { return platform::fromUtf8(text, platform::CodePage::Windows1252); }

// For the head and the summary. Row lines go to BIN_W directly because RowTexts is in ANSI
// already; converting them again would garble the umlauts.
bool writeLog(Prompter& owner, Context& context, platform::RecordFile& log, const std::string& text) {
  return BIN_W(owner, context, log, ansi(text));
}

// Looked up once per run so that the rows need no search by name. quantity stays negative when the
// table has no MENGE.
struct Fields {
  std::vector<std::pair<std::size_t, std::size_t>> linked;  // column, field
  int quantity = -1;                                        // MENGE
};

// The linked columns with the field each one fills; links to fields the table lacks are left out.
Fields fieldsOf(const dbf::Table& table, const ColumnMap& columns) {
  Fields fields;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (columns[j].fieldName.empty()) continue;
    const int field = table.fieldIndex(alltrim(columns[j].fieldName));
    if (field >= 0) fields.linked.emplace_back(j, static_cast<std::size_t>(field));
  }
  // Looked up whether linked or not, because the rule for a zero quantity applies to unlinked
  // tables too.
  fields.quantity = table.fieldIndex("MENGE");
  return fields;
}

// Rows are written in batches under one file lock of the project table, released between batches so that
// other workstations get their turn; the log is written in blocks.
constexpr std::size_t kBatchRows = 2000;
// Compared after a whole row line is added, so a block can run slightly over this size and a line
// is never split.
constexpr std::size_t kLogBlock = 64 * 1024;

// The texts of the row lines of the log, in the log's code page.
struct RowTexts {
  std::string taken = ansi(" wurde übernommen.");
  std::string notTaken = ansi(" konnte nicht übernommen werden !");
  std::string quantityReplaced = ansi("; Menge 0 wurde durch 1 ersetzt.");
  std::string quantityKept = ansi("; Menge aus CSV-Datei wurde übernommen.");
};

// Writes one data row into a new record and its line to the log. In a batch the record is appended under
// the batch's file lock and written with the batch; else it is appended, locked and written at once.
void importRow(Prompter& owner, Context& context, const CsvImportRun& run, dbf::Table& table, const Fields& fields,
               const StringList& row, std::size_t number, std::size_t& taken, const RowTexts& texts,
               std::string& log) {
  // Once LOCK has succeeded, a record outside a batch is unlocked on both ways out; in a batch the
  // unlocking is left to the run, whose unlock also writes the rows.
  const bool batch = table.batching();
  const bool appended = run.addRecord ? run.addRecord(owner, context, table)
                        : batch       ? table.appendBlank().isOk()
                                      : ADD_REC(owner, context.waiter(), &table);
  log.append("Datensatz ").append(std::to_string(number));
  if (!appended || !LOCK(owner, context.waiter(), &table, "R")) {
    // A record appended but not locked would stay as an empty row.
    if (appended) table.deleteRecord();
    log.append(texts.notTaken).append("\r\n");
    return;
  }
  bool complete = true;
  for (const auto& [column, field] : fields.linked) {
    // putCsvCell stands before && so that the remaining cells are still put after a refusal. A row
    // shorter than the column's position leaves that field blank, which does not count as a
    // refusal.
    if (column < row.size()) complete = putCsvCell(table, field, row[column], run.oem, run.utf8) && complete;
  }
  if (!complete) {
    // A row is taken whole or not at all.
    table.deleteRecord();
    log.append(texts.notTaken).append("\r\n");
    if (!table.batching()) table.unlock();
    return;
  }
  ++taken;
  log.append(texts.taken);
  // Read back from the record, not from the cell, so the test sees what the field holds: an empty
  // linked cell was stored as 0 and becomes 1, while "2,5" stays.
  double quantity = 0;
  if (fields.quantity >= 0) table.getNumber(static_cast<std::size_t>(fields.quantity), quantity);
  if (quantity == 0) {
    if (fields.quantity >= 0) table.putNumber(static_cast<std::size_t>(fields.quantity), 1);
    log.append(texts.quantityReplaced);
  } else {
    log.append(texts.quantityKept);
  }
  log.append("\r\n");
  if (!table.batching()) table.unlock();
}

}  // namespace

std::filesystem::path csvImportLogPath(const Context& context) {
  return context.folders.temp / std::string(kCsvImportLogName);
}

bool putCsvCell(dbf::Table& table, std::size_t field, std::string_view cell, bool oem, bool utf8) {
  switch (table.structure()[field].type) {
    case 'C':
    case 'M':
      return putCsvText(table, field, cell, oem, utf8);
    case 'N': {
      // Without a readable number the field is not touched and false makes importRow drop the row.
      const std::optional<double> amount = readAmount(cell);
      return amount && table.putNumber(field, *amount).isOk();
    }
    case 'D': {
      const Date date = CTOD(cell);
      // A cell that is no date stores an empty date and the row is still taken, unlike a bad
      // number.
      return table.putDate(field, date.empty() ? std::string() : date.compact()).isOk();
    }
    case 'L':
      return table.putLogical(field, isTrue(cell)).isOk();
    default:
      // True, because a field type without a conversion must not cost the row.
      return true;
  }
}

CsvImportOutcome runCsvProjectImport(Prompter& owner, Context& context, const CsvImportRun& run) {
  CsvImportOutcome outcome;
  // Created before the table is opened, so a run that cannot log leaves the table alone.
  FileHandle log = BIN_CREATE(owner, csvImportLogPath(context));
  if (!log) {
    owner.information("Fehler", "Kann Protokolldatei nicht erzeugen !");
    return outcome;
  }
  // A reference to the shared slot in the context, so opening and closing act on D_Server itself.
  // table below refers into it and must not be used after CLOSE_SERVER.
  TableObject& project = context.tables.D_Server;
  project = OPEN_SERVER(owner, context, run.table);
  if (!SERVER_OK(project)) return outcome;
  dbf::Table& table = *project;
  // The common way out once both are open: finished stays false, while taken keeps the count
  // reached so far.
  const auto fail = [&](const char* text) {
    log.reset();
    CLOSE_SERVER(owner, project);
    owner.information("Fehler", text);
    return outcome;
  };
  if (!writeLog(owner, context, *log, logHead(run, table.recordCount()))) {
    return fail("Kann Protokolldatei nicht schreiben !");
  }
  const Fields fields = fieldsOf(table, run.columns);
  const RowTexts texts;
  std::string rowLog;
  for (std::size_t i = 0; i < run.rows.size(); ++i) {
    // With 4500 rows this is true at i = 0, 2000 and 4000. The unlock writes the batch before and
    // lets others in; the last 500 rows are written by the unlock after the loop.
    if (i % kBatchRows == 0) {
      if (table.batching() && !table.unlock().isOk()) return fail(kTableNotWritten);
      // The result is not needed: importRow asks table.batching() and handles the record singly
      // when there is no batch.
      lockBatch(owner, context.waiter(), &table);
    }
    importRow(owner, context, run, table, fields, run.rows[i], i + 1, outcome.taken, texts, rowLog);
    // The second condition writes out the rest after the last row, which seldom fills a block.
    if (rowLog.size() >= kLogBlock || i + 1 == run.rows.size()) {
      if (!BIN_W(owner, context, *log, rowLog)) return fail("Kann Datensatz in Protokolldatei nicht schreiben !");
      rowLog.clear();
    }
  }
  // Comes before the summary, so that rows are reported as read in after the last batch has been
  // written.
  if (table.batching() && !table.unlock().isOk()) return fail(kTableNotWritten);
  const std::string summary = "\r\nEinlesevorgang beendet. Es wurden " + std::to_string(outcome.taken) + " von " +
                              std::to_string(run.rows.size()) + " Datensätze eingelesen.\r\n" +
                              "Die Projektdatenbank enthält jetzt " + std::to_string(table.recordCount()) +
                              " Datensätze.\r\n";
  if (!writeLog(owner, context, *log, summary)) return fail("Kann Protokolldatei nicht schreiben !");
  log.reset();
  table.unlock();
  // finished is set after the close, so a table that fails to close does not count as a finished
  // run.
  if (!CLOSE_SERVER(owner, project)) return outcome;
  outcome.finished = true;
  owner.information("FERTIG !", std::to_string(run.rows.size()) + " Datensätze bearbeitet. Siehe Protokoll.");
  return outcome;
}

}  // namespace common::import
