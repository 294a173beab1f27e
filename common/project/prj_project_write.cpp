/*
 * Brings an open project table out of the program's working form, either as PRJ template text or
 * as a copy in another DBF table. For a template, DBF2PRJDATEN collects head texts and position
 * lines, prjTextOf joins them to the full text and writePrjFile puts it on the disk. For a copy,
 * copyProjectTable creates the target in the Projekt folder and appends the records.
 * chooseProjectTarget supplies a file whose name passes the project name rule.
 */
#include <memory>
#include <system_error>

#include "common/catalog/work_tables.h"
#include "common/files/record_io.h"
#include "common/project/prj_project.h"
#include "common/project/project_commands.h"
#include "common/project/project_files.h"
#include "common/project/project_rows.h"
#include "common/strings/number_text.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

namespace fs = std::filesystem;

// From this many head rows on, the table's own head is kept; the last of these six, index 5, holds
// the position count.
constexpr std::size_t kFixedElements = 6;

// Gives one field as PRJ text by its type. Numbers keep the decimals of their field, an empty date
// stays empty, logicals become TRUE or FALSE, and everything else is trimmed and passed through
// prjValue.
std::string valueText(const dbf::Table& table, std::size_t field, const dbf::FieldDescriptor& descriptor) {
  std::string text;
  switch (descriptor.type) {
    case 'N':
    case 'F': {
      double number = 0;
      table.getNumber(field, number);
      return numberText(number, descriptor.decimals);
    }
    case 'D':
      table.getDate(field, text);
      return text.empty() ? std::string() : Date::fromCompact(text).text();
    case 'L': {
      bool logical = false;
      table.getLogical(field, logical);
      return logical ? "TRUE" : "FALSE";
    }
    default:
      table.getString(field, text);
      return prjValue(alltrim(text));
  }
}

}  // namespace

// Walks the table once in stored order and separates head rows from positions. The caller's record
// position is restored at the end.
PrjPositions DBF2PRJDATEN(dbf::Table& project, std::string_view fieldNames) {
  std::vector<std::size_t> fields;
  for (const std::string& name : STRING2ARRAY(fieldNames)) {
    const int index = project.fieldIndex(name);
    if (index >= 0) fields.push_back(static_cast<std::size_t>(index));
  }
  const int lposnr = project.fieldIndex("LPOSNR");
  const int info = project.fieldIndex("INFO");
  PrjPositions result;
  const std::uint32_t current = project.recno();
  std::string text;
  const dbf::Table::ReadScope scope(project);
  for (std::uint32_t recno = 1; recno <= project.recordCount(); ++recno) {
    // Deleted and unreadable records go neither into the lines nor into the count.
    if (!project.goTo(recno).isOk() || project.deleted()) continue;
    text.clear();
    if (lposnr >= 0) project.getString(static_cast<std::size_t>(lposnr), text);
    // Head rows are recognised by their number alone; just their INFO text is kept, with the flag
    // set to "0".
    if (isHeadRow(text)) {
      text.clear();
      if (info >= 0) project.getString(static_cast<std::size_t>(info), text);
      result.head.push_back({alltrim(text), "0"});
      continue;
    }
    for (std::size_t k = 0; k < fields.size(); ++k) {
      result.lines.append(valueText(project, fields[k], project.structure()[fields[k]]));
      // A semicolon stands between the values and a line end after the last, so three fields give
      // "a;b;c" and a line break.
      result.lines.append(k + 1 < fields.size() ? ";" : "\r\n");
    }
    ++result.count;
  }
  project.goTo(current);
  const std::string count = std::to_string(result.count);
  // The stored count may be out of date, so the counted one replaces it: if the sixth row says 12
  // and 15 positions were found, it becomes 15. With fewer than six head rows these are dropped,
  // and the count is the only head element.
  if (result.head.size() >= kFixedElements) {
    result.head[5].text = count;
  } else {
    result.head = {{count, "0"}};
  }
  return result;
}

// prjText gets kPrjFieldNames as its column names, so the positions should have been collected by
// DBF2PRJDATEN with the same list.
std::string prjTextOf(const PrjPositions& positions, const ProjectHead& head, const Date& today) {
  return prjText(kPrjFieldNames, head, positions.lines, today, positions.count);
}

// Asks until the name is acceptable or the user cancels, which gives nullopt. Only the stem is
// checked, so "Haus.PRJ" is judged as "Haus".
std::optional<fs::path> chooseProjectTarget(Prompter& owner, const Context& context, const std::string& caption,
                                            const std::string& filter, const std::string& defaultName) {
  fs::path start = platform::findPath(context.folders.data / "Projekt") / defaultName;
  while (true) {
    const std::optional<fs::path> chosen = owner.chooseFile(caption, filter, start, true);
    if (!chosen) return std::nullopt;
    if (checkedProjectName(owner, chosen->stem().string())) return chosen;
    // The dialog opens again at the refused choice, so the user can correct it instead of starting
    // over.
    start = *chosen;
  }
}

// Copies all of project into a newly created table named after the stem of chosen. Protection and
// the question about replacing come first, because CREATEPROJEKT is the step that puts a new table
// in the old one's place.
bool copyProjectTable(Prompter& owner, const Context& context, dbf::Table& project, const fs::path& chosen) {
  const std::string name = chosen.stem().string();
  // The copy is made in the Projekt folder whatever folder was chosen: that table is the one replaced.
  const fs::path target = projectFolder(context) / (name + ".DBF");
  if (platform::fileExists(target)) {
    const std::string file = platform::findPath(target).filename().string();
    if (isProtectedProject(target)) {
      tellProtectedNotReplaced(owner, "Projekt kopieren", file);
      return false;
    }
    if (!owner.question("Projekt kopieren", "Die Projektdatei\r\n" + file +
                                                "\r\nbesteht bereits.\r\nSoll sie durch die Kopie ersetzt werden ?")) {
      return false;
    }
  }
  if (!catalog::CREATEPROJEKT(owner, context, name)) return false;
  dbf::TableOptions options;
  options.exclusive = true;
  options.driver = context.tables.defaultDriver;
  std::unique_ptr<dbf::Table> table;
  // If opening succeeds but appending fails, the target stays with the records copied so far; the
  // user is told and false is returned.
  const bool copied = dbf::Table::open(target, options, table).isOk() && table->appendFrom(project).isOk();
  if (table) table->close();
  owner.information("Projekt kopieren",
                    copied ? "Projekt-Daten wurden kopiert !" : "Projekt-Daten konnten nicht geschrieben werden !");
  return copied;
}

bool writePrjFile(Prompter& owner, Context& context, const fs::path& file, std::string_view text) {
  // The new file takes the old one's place only when it is complete on the disk.
  fs::path temporary = platform::findPath(file);
  temporary += ".~tmp";
  FileHandle handle = BIN_CREATE(owner, temporary);
  if (!handle) {
    owner.information("Projektdatei", "Die Projektdatei konnte nicht erzeugt werden !");
    return false;
  }
  std::error_code error;
  // The data is forced to the disk before the rename; otherwise a power failure could leave the
  // new name on incomplete content.
  const bool written = BIN_W(owner, context, *handle, prjBytes(text)) && handle->sync();
  // The handle must be closed first, as Windows does not normally rename or erase a file that is
  // still open.
  handle.reset();
  if (!written || !platform::renameFile(temporary, file, error)) {
    platform::eraseFile(temporary, error);
    owner.information("Projekt schreiben", "Projekt-Daten konnten nicht geschrieben werden !");
    return false;
  }
  return true;
}

void tellPrjWritten(Prompter& owner) {
  owner.information("Projekt schreiben",
                    "Die Projektdatei wurde als externes Projekt(PRJ) geschrieben !\r\n"
                    "Sie muss zur Bearbeitung neu aufgerufen werden.\r\n");
}

}  // namespace common::project
