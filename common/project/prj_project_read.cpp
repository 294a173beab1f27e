/*
 * Turns a PRJ text template into a DBF project table. readPrjProject drives the whole course: it
 * asks the user, reads and parses the file, has tellPrjContent judge the result, fills a work
 * table through fillPrjProject and finally puts that table in the place of the project of the same
 * name. File columns are matched to table fields by name, and the cells of a line are converted by
 * field type. While it is filled, the work table sits in context.tables.D_Server, which is empty
 * again afterwards, whether or not the filling succeeded.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "common/catalog/table_files.h"
#include "common/catalog/work_tables.h"
#include "common/files/record_io.h"
#include "common/files/record_locks.h"
#include "common/project/catalogue_use.h"
#include "common/project/prj_project.h"
#include "common/project/project_files.h"
#include "common/project/project_rows.h"
#include "common/strings/amount_text.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

namespace fs = std::filesystem;

// Counted from one: the number of positions stands in the sixth head element, which is head[5].
constexpr std::size_t kCountElement = 6;

// The question before the table is made; an existing table of the name is named as the one replaced, a
// protected one refused.
bool askCreate(Prompter& owner, const Context& context, const std::string& name) {
  const std::string caption = "Hinweis und Anfrage zu Projekt: " + name;
  const fs::path table = projectFolder(context) / (name + ".DBF");
  const bool exists = platform::fileExists(table);
  if (exists && isProtectedProject(table)) {
    tellProtectedNotReplaced(owner, caption, platform::findPath(table).filename().string());
    return false;
  }
  return owner.question(caption, "Externe Projekte mit der Erweiterung PRJ sind Text-Vorlagen\r\n"
                                 "für die Generierung von editierbaren DBF-Projekten\r\n" +
                                     std::string(exists ? "Das bestehende Projekt " + name +
                                                              ".DBF wird dabei ersetzt !\r\n"
                                                        : "") +
                                     "Soll das bearbeitungsfähige Projekt\r\n" + name +
                                     ".DBF\r\njetzt erzeugt werden  ?");
}

// The whole file; nothing after BIN_OPEN's box or a read error.
std::optional<std::string> readWhole(Prompter& owner, const fs::path& file) {
  FileHandle handle = BIN_OPEN(owner, file);
  if (!handle) return std::nullopt;
  return readRest(owner, *handle);
}

// Appends a record and locks it under the retry rule; false when either is not had. A table opened
// exclusively needs no locks, and its appends are written in batches.
bool addLockedRow(Prompter& owner, Context& context, dbf::Table& table) {
  if (table.exclusive()) return table.appendBlank().isOk();
  return ADD_REC(owner, context.waiter(), &table) && LOCK(owner, context.waiter(), &table, "R");
}

// Counterpart of addLockedRow and must make the same distinction: an exclusive table took no lock
// there, so there is none to release.
void unlockRow(dbf::Table& table) {
  if (!table.exclusive()) table.unlock();
}

// The fields of a position line as the table takes them, into values (one per column): characters trimmed,
// numbers with their thousands points removed (common/strings/amount_text.h), dates as dd.mm.yyyy. texts holds, by column, what is not a part of the line.
// Their number.
std::size_t lineValues(const std::vector<PrjColumn>& columns, const StringList& line, std::vector<std::string>& texts,
                       std::vector<dbf::Table::FieldText>& values) {
  std::size_t n = 0;
  for (const PrjColumn& column : columns) {
    // prjColumns gives the columns in ascending index order, so once one lies beyond the end of
    // the line all later ones do too. With columns at 0, 2 and 5 and a line of four cells, two
    // values are returned.
    if (column.index >= line.size()) break;
    const std::string& cell = line[column.index];
    // The slot is chosen by the column's place in the file, so texts needs one entry per file
    // column, not per matched column. The values may refer to texts and to the line, so both must
    // stay unchanged until the record is written.
    std::string& text = texts[column.index];
    dbf::Table::FieldText& value = values[n++];
    value.field = column.field;
    switch (column.type) {
      case 'D':
        text = Date::fromText(alltrimView(cell)).compact();
        value.text = text;
        break;
      case 'C':
        value.text = alltrimView(cell);
        break;
      default:
        value.text = withoutThousandsPoints(cell, text);
    }
  }
  return n;
}

}  // namespace

// Pairs the file's column names with the table's fields. Each result keeps the column's place in
// the file, so a name the table does not have is skipped without shifting the others: for LPOSNR,
// X, MENGE with X unknown, the indexes are 0 and 2.
std::vector<PrjColumn> prjColumns(const dbf::Table& table, const StringList& names) {
  std::vector<PrjColumn> columns;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const int field = names[k].empty() ? -1 : table.fieldIndex(names[k]);
    if (field < 0) continue;
    const char type = table.structure()[static_cast<std::size_t>(field)].type;
    // Fields of other types, such as logical ones, are not taken from the file and stay as the new
    // record has them.
    if (type == 'C' || type == 'N' || type == 'F' || type == 'D') {
      columns.push_back({k, static_cast<std::size_t>(field), type});
    }
  }
  return columns;
}

// Tells what parsePrj found and decides whether reading may go on. Refused are a missing position
// column, an empty column list and an empty position list; a differing column count or a count
// that disagrees with the head is told, but the positions that were read are still taken.
bool tellPrjContent(Prompter& owner, const PrjContent& content, const PrjReadRules& rules,
                    const std::function<void()>& beforeRefusal) {
  const std::string fileBox = std::string(rules.fileKind) + "-Datei";
  if (content.stop == PrjContent::Stop::NoPositionColumn) {
    owner.information(fileBox, "Das Feld LPOSNR fehlt im Header der " + fileBox +
                                   " !\r\nDer Einlese-Vorgang wird abgebrochen.");
  } else if (content.stop == PrjContent::Stop::ColumnCount) {
    owner.information(fileBox, "Die Spaltenzahl des Headers (" + std::to_string(content.columns.size()) +
                                   ") ist ungleich der der Datensätze (" + std::to_string(content.refusedFields) +
                                   ") !\r\nDer Vorgang wird abgebrochen.");
  }
  if (content.stop == PrjContent::Stop::NoPositionColumn || content.columns.empty() || content.positions.empty()) {
    // Lets the caller do its own step before the last box is shown; an empty function is allowed.
    if (beforeRefusal) beforeRefusal();
    owner.information("Projekt-Datei",
                      "Keinen gültigen Datensatz in der Projekt-Datei gefunden !\r\nDer Vorgang wird abgebrochen.");
    return false;
  }
  // Without a head line in the file there is no stated count to compare with.
  if (!content.headLine) return true;
  const std::string& count = content.head[kCountElement - 1].text;
  std::string scratch;
  // The count may carry thousands points: "1.250" is compared as 1250. A difference leads to a
  // message, and the result stays true.
  if (val(withoutThousandsPoints(count, scratch)) != static_cast<double>(content.positions.size())) {
    owner.information("Projekt-Datei",
                      rules.countsInMessage
                          ? "Die Anzahl der importierbaren Leistungspositionen(" +
                                std::to_string(content.positions.size()) + ") stimmt nicht mit dem Header(" + count +
                                ") überein."
                          : "Die Anzahl der importierbaren Leistungspositionen stimmt nicht mit dem Header überein.");
  }
  return true;
}

// Writes one record per head element, numbered from 1 by headRowNumber, with its text in INFO. A
// record that cannot be added is passed over here; fillPrjProject notices the gap by its final
// count.
void appendPrjHeadRows(Prompter& owner, Context& context, dbf::Table& table, const ProjectHead& head) {
  const int lposnr = table.fieldIndex("LPOSNR");
  const int info = table.fieldIndex("INFO");
  const int pproz = table.fieldIndex("PPROZ");
  for (std::size_t k = 0; k < head.size(); ++k) {
    if (!addLockedRow(owner, context, table)) continue;
    table.putString(static_cast<std::size_t>(lposnr), headRowNumber(k + 1));
    table.putString(static_cast<std::size_t>(info), head[k].text);
    // PPROZ is optional in the table; without it the flag of the head element is not stored.
    if (pproz >= 0) table.putString(static_cast<std::size_t>(pproz), head[k].flag);
    unlockRow(table);
  }
}

bool fillPrjProject(Prompter& owner, Context& context, dbf::Table& table, const PrjContent& content) {
  // Taken before the head rows are added, so the final check covers the records added by this call
  // and not those already in the table.
  const std::uint32_t before = table.recordCount();
  appendPrjHeadRows(owner, context, table, content.head);
  const int lposnr = table.fieldIndex("LPOSNR");
  const std::vector<PrjColumn> columns = prjColumns(table, content.columns);
  // Both buffers are shared by all lines. texts is sized by the file's columns and values by the
  // matched ones, as lineValues indexes them.
  std::vector<std::string> texts(content.columns.size());
  std::vector<dbf::Table::FieldText> values(columns.size());
  // A file without minutes (written before they were a column) takes the catalogue's.
  const int minutes = table.fieldIndex("AE60");
  std::optional<CatalogueUse> catalogue;
  // The catalogue is opened just when it is needed: the table has a minutes field and the file
  // brings no column for it.
  if (minutes >= 0 && std::find(content.columns.begin(), content.columns.end(), "AE60") == content.columns.end()) {
    catalogue.emplace(owner, context);
  }
  std::string number;
  for (std::size_t k = 0; k < content.positions.size(); ++k) {
    if (!addLockedRow(owner, context, table)) continue;
    bool taken = table.putFields(std::span(values.data(), lineValues(columns, content.positions[k], texts, values)))
                     .isOk();
    number.clear();
    // The number is read back from the record just written, so the search uses what the table
    // really holds. A number the catalogue does not know leaves the minutes untouched and is no
    // error.
    table.getString(static_cast<std::size_t>(lposnr), number);
    if (taken && catalogue && seekKey(catalogue->table(), alltrim(number))) {
      taken = table.putNumber(static_cast<std::size_t>(minutes), fieldNumber(*catalogue->table(), "AE")).isOk();
    }
    // A value that does not fit its field would leave the line half read: it is refused.
    if (!taken) {
      // A deleted record still counts in recordCount, so a refused position is told to the user
      // but does not make the whole import fail.
      table.deleteRecord();
      owner.information("PRJ-Datei", "Datensatz " + std::to_string(k + 1) + " konnte nicht übernommen werden !");
    }
    unlockRow(table);
  }
  // False when a record could not be added. With 6 head rows and 40 positions the table must have
  // grown by 46 records.
  return table.recordCount() - before == content.head.size() + content.positions.size();
}

// Runs the import for path, which is given without extension, and returns the project name, or an
// empty string when the user declines or a step fails. On success the finished table is in the
// Projekt folder but not open, so the caller has to open it.
std::string readPrjProject(Prompter& owner, Context& context, const fs::path& path, ProjectHead& head) {
  const std::string name = path.filename().string();
  if (!askCreate(owner, context, name)) return {};
  const std::optional<std::string> bytes = readWhole(owner, fs::path(path.string() + ".PRJ"));
  if (!bytes) return {};
  // head is left as it was until the file has been read, and is filled again only when the content
  // is accepted.
  head.clear();
  PrjContent content = parsePrj(*bytes, context.cancel);
  if (!tellPrjContent(owner, content)) return {};
  head = content.head;

  // Closed before the work starts, since the open table may be the very one that is replaced at
  // the end.
  CLOSE_SERVER(owner, context.tables.D_Server);
  // The new table is filled beside the old one of that name and takes its place only once it is complete
  // on the disk. Opened exclusively, its rows need no locks.
  fs::path work;
  if (!catalog::createProjectWork(owner, context, name, work)) return {};
  context.tables.D_Server = OPEN_SERVER(owner, context, work, false);
  // Closing belongs to the condition: a table that cannot be closed properly counts as not filled
  // and never replaces the old project.
  const bool filled = SERVER_OK(context.tables.D_Server) &&
                      fillPrjProject(owner, context, *context.tables.D_Server, content) &&
                      CLOSE_SERVER(owner, context.tables.D_Server);
  // Also lets go of the table when the chain above ended before CLOSE_SERVER, so that the work
  // file is no longer held when it is erased or moved.
  context.tables.D_Server.reset();
  std::error_code ignored;
  if (!filled) {
    // Up to here only the work file was written, so erasing it leaves an existing project of that
    // name untouched.
    platform::eraseFile(work, ignored);
    // New text.
    owner.error("Projekt-Datei", "Projekt-Daten konnten nicht geschrieben werden !\r\nDas Projekt " + name +
                                     ".DBF bleibt, wie es war.");
    return {};
  }
  if (!catalog::replaceTable(work, projectFolder(context) / (name + ".DBF"))) {
    platform::eraseFile(work, ignored);
    owner.error(catalog::kErrorCaption, "Datei " + name + ".DBF konnte nicht erzeugt werden");
    return {};
  }
  return name;
}

}  // namespace common::project
