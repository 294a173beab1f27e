/*
 * Reads the head rows of a project table and replaces the table by one with a new head.
 * PROJEKTTEMPDBF builds the new table completely in a work file beside the project, using
 * headToWrite for the fixed elements and writeWorkTable for the rows, and then renames it over the
 * project file under a file lock. Until that rename the project file is left as it was, so a
 * failed step costs only the work file.
 */
#include "common/project/project_head.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "common/catalog/structures.h"
#include "common/files/record_locks.h"
#include "common/project/project_rows.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFixedElements = 6;

// Stops at the first failed step; the caller then gives up the whole work table, so a half-filled
// row never reaches the project.
bool appendHeadRow(dbf::Table& table, std::size_t element, const HeadElement& value) {
  return table.appendBlank().isOk() && table.putString("LPOSNR", headRowNumber(element)).isOk() &&
         table.putString("INFO", value.text).isOk() && table.putString("PPROZ", value.flag).isOk();
}

// The whole new table: head rows, then the position rows copied from project field by field by name.
bool writeWorkTable(const fs::path& work, const Context& context, const ProjectHead& head, dbf::Table& project,
                    const std::vector<std::uint32_t>& positions) {
  if (!dbf::Table::create(work, catalog::projectStructure(), context.tables.defaultDriver).isOk()) return false;
  dbf::TableOptions options;
  options.exclusive = true;
  options.driver = context.tables.defaultDriver;
  std::unique_ptr<dbf::Table> table;
  if (!dbf::Table::open(work, options, table).isOk()) return false;
  // Head elements are numbered from 1, while the vector counts from 0.
  for (std::size_t k = 0; k < head.size(); ++k) {
    if (!appendHeadRow(*table, k + 1, head[k])) return false;
  }
  std::vector<std::uint32_t> notCopied;
  // A single position that could not be copied rejects the new table, as renaming it would lose
  // that row from the project.
  if (!table->appendFrom(project, positions, notCopied).isOk() || !notCopied.empty()) return false;
  // The result of closing counts too: only a table closed without error may replace the project.
  return table->close().isOk();
}

}  // namespace

// Walks the records by number and ends at the first undeleted row that is not a head row, so head
// rows further down are not read. Deleted rows are skipped, and the table is put back on its
// former record.
ProjectHead readProjectHead(dbf::Table& table) {
  ProjectHead head;
  const std::uint32_t current = table.recno();
  for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (!table.goTo(recno).isOk()) break;
    if (table.deleted()) continue;
    if (!isHeadRow(fieldText(table, "LPOSNR"))) break;
    head.push_back({rtrim(fieldText(table, "INFO")), alltrim(fieldText(table, "PPROZ"))});
  }
  table.goTo(current);
  return head;
}

ProjectHead headToWrite(ProjectHead head, std::size_t positionRows) {
  // A project without head rows stays without them; the fixed elements are only completed for an
  // existing head.
  if (head.empty()) return head;
  if (head.size() < kFixedElements) head.resize(kFixedElements);
  head[2].text = "ANSI";
  // Compared as numbers, so a stored "012" stays as it is for 12 positions, while "11" becomes
  // "12".
  if (val(head[5].text) != static_cast<double>(positionRows)) head[5].text = std::to_string(positionRows);
  for (std::size_t k = 0; k < kFixedElements; ++k) head[k].flag = "0";
  return head;
}

bool PROJEKTTEMPDBF(Prompter& owner, const Context& context, dbf::Table& project, ProjectHead head) {
  const fs::path projectFile = project.path();
  // In the project's own folder, so the rename stays within one file system.
  const fs::path work = projectFile.parent_path() / kHeadWorkTable;
  std::error_code error;
  if (!platform::eraseFile(work, error)) {
    owner.information("Problem", "Die temporäre Datei\r\n" + work.stem().string() + "\r\nkonnte nicht gelöscht werden !");
    return false;
  }
  const RowNumbers rows = projectRowNumbers(project);
  bool written =
      writeWorkTable(work, context, headToWrite(std::move(head), rows.positions.size()), project, rows.positions);
  // The lock is taken only once the work table is complete, which keeps it short. A refused lock
  // counts as a failure like a failed write. The project object is not reopened here after the
  // rename.
  if (written && LOCK(owner, context.waiter(), &project, "F")) {
    written = platform::renameFile(work, projectFile, error);
    project.unlock();
  } else {
    written = false;
  }
  if (!written) {
    platform::eraseFile(work, error);
    owner.information("Problem", "Die Projektdatei\r\n" + tableAlias(project) + "\r\nkonnte nicht gezappt werden.!");
  }
  return written;
}

}  // namespace common::project
