/*
 * Turns a semicolon project file into the fixed project table and hands its head entries back to
 * the caller. importProjectTemplate runs in a strict order: read the bytes, parse them, check the
 * content, rebuild the table, write head rows, then position rows. The old table is left alone
 * until the content has passed its check. The outcome is set ahead of each stage, so an early
 * return already carries the right result.
 */
#include "common/export/project/project_template.h"

#include <optional>
#include <vector>

#include "common/catalog/table_files.h"
#include "common/catalog/work_tables.h"
#include "common/files/record_io.h"
#include "common/project/prj_project.h"
#include "common/project/project_files.h"
#include "common/strings/date.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

namespace fs = std::filesystem;

// False when the field does not take the value (a number too wide for it).
bool putValue(dbf::Table& table, const project::PrjColumn& column, const std::string& cell) {
  // Dates are parsed from text and stored in compact form, characters are stored trimmed, and
  // every other field type goes through val as a number.
  switch (column.type) {
    case 'D':
      return table.putDate(column.field, Date::fromText(alltrimView(cell)).compact()).isOk();
    case 'C':
      return table.putString(column.field, alltrimView(cell)).isOk();
    default:
      return table.putNumber(column.field, val(cell)).isOk();
  }
}

// The wait box over the import; closed once, at the latest when the import ends.
class WaitBox {
 public:
  explicit WaitBox(Progress& progress) : m_progress(progress) {
    m_progress.start(0, "Die Projekt-Datei wird generiert\r\nbitte warten");
  }
  // The destructor covers the early returns; m_open keeps finish() from running twice when close()
  // was called before.
  ~WaitBox() { close(); }
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;

  void close() {
    if (!m_open) return;
    m_open = false;
    m_progress.finish();
  }

 private:
  Progress& m_progress;
  bool m_open = true;
};

// A row is taken whole or not at all: a row with a value its field does not take is refused, and the
// refused rows are told in one box.
void appendPositionRows(Prompter& owner, dbf::Table& table, const project::PrjContent& content) {
  const std::vector<project::PrjColumn> columns = project::prjColumns(table, content.columns);
  std::string refused;
  for (std::size_t n = 0; n < content.positions.size(); ++n) {
    const StringList& line = content.positions[n];
    if (!table.appendBlank().isOk()) continue;
    bool taken = true;
    // putValue stands left of &&, so the remaining columns are still tried after a failure;
    // swapping the operands would skip them.
    for (const project::PrjColumn& column : columns) taken = putValue(table, column, line[column.index]) && taken;
    if (taken) continue;
    // The blank row was appended before its values were tested, so a refused row has to be marked
    // deleted again.
    table.deleteRecord();
    // Row numbers are told from 1: refused indexes 2 and 4 appear as "3, 5".
    refused += (refused.empty() ? "" : ", ") + std::to_string(n + 1);
  }
  if (refused.empty()) return;
  owner.information("Hinweis", "Nicht übernommen, weil ein Wert nicht in sein Feld passt: Positionszeile " +
                                   refused);
}

}  // namespace

bool checkedTemplateName(Prompter& owner, const fs::path& file) {
  const std::string name = upper(file.string());
  if (name.ends_with(".PRJ")) return true;
  owner.error(catalog::kErrorCaption, "Falsche Datei " + name);
  return false;
}

TemplateImport importProjectTemplate(Prompter& owner, Context& context, const fs::path& file,
                                     std::vector<std::pair<std::string, std::string>>& head) {
  WaitBox wait(context.progress());
  TemplateImport result;
  std::optional<std::string> bytes;
  // The handle lives only inside this if, so the file is closed before parsing starts.
  if (FileHandle handle = BIN_OPEN(owner, file)) bytes = readRest(owner, *handle);
  if (!bytes) return result;
  // Reached only with the bytes in hand, so a file that could not be read leaves the caller's head
  // unchanged.
  head.clear();
  const project::PrjContent content = project::parsePrj(*bytes, context.cancel, kTemplateRules);
  for (const project::HeadElement& element : content.head) head.emplace_back(element.text, element.flag);
  result.headRecord = content.headLine;
  // The callback lets the wait box be closed before a message appears. The head array is already
  // filled here, so it holds the new file's entries even when the import ends with NoContent.
  if (!project::tellPrjContent(owner, content, kTemplateRules, [&wait] { wait.close(); })) {
    result.outcome = TemplateOutcome::NoContent;
    return result;
  }
  result.outcome = TemplateOutcome::NotBuilt;
  // D_Server may still hold a table from earlier work; it is released before the project table is
  // created anew and opened into the same slot.
  CLOSE_SERVER(owner, context.tables.D_Server);
  if (!catalog::CREATEDRUCK(owner, context, kTemplateProject)) return result;
  context.tables.D_Server =
      OPEN_SERVER(owner, context, project::projectFolder(context) / (std::string(kTemplateProject) + ".DBF"), false);
  if (!SERVER_OK(context.tables.D_Server)) return result;
  project::appendPrjHeadRows(owner, context, *context.tables.D_Server, content.head);
  appendPositionRows(owner, *context.tables.D_Server, content);
  // The import counts as done only when the close succeeds too.
  result.outcome = CLOSE_SERVER(owner, context.tables.D_Server) ? TemplateOutcome::Imported : TemplateOutcome::NotBuilt;
  return result;
}

}  // namespace common::exports
