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

// A value that does not fit its field leaves that field empty; the row stays.
void putValue(dbf::Table& table, const project::PrjColumn& column, const std::string& cell) {
  switch (column.type) {
    case 'D':
      table.putDate(column.field, Date::fromText(alltrimView(cell)).compact());
      break;
    case 'C':
      table.putString(column.field, alltrimView(cell));
      break;
    default:
      table.putNumber(column.field, val(cell));
  }
}

// The wait box over the import; closed once, at the latest when the import ends.
class WaitBox {
 public:
  explicit WaitBox(Progress& progress) : m_progress(progress) {
    m_progress.start(0, "Die Projekt-Datei wird generiert\r\nbitte warten");
  }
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

void appendPositionRows(dbf::Table& table, const project::PrjContent& content) {
  const std::vector<project::PrjColumn> columns = project::prjColumns(table, content.columns);
  for (const StringList& line : content.positions) {
    if (!table.appendBlank().isOk()) continue;
    for (const project::PrjColumn& column : columns) putValue(table, column, line[column.index]);
  }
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
  if (FileHandle handle = BIN_OPEN(owner, file)) bytes = readRest(owner, *handle);
  if (!bytes) return result;
  head.clear();
  const project::PrjContent content = project::parsePrj(*bytes, context.cancel, kTemplateRules);
  for (const project::HeadElement& element : content.head) head.emplace_back(element.text, element.flag);
  result.headRecord = content.headLine;
  if (!project::tellPrjContent(owner, content, kTemplateRules, [&wait] { wait.close(); })) {
    result.outcome = TemplateOutcome::NoContent;
    return result;
  }
  result.outcome = TemplateOutcome::NotBuilt;
  CLOSE_SERVER(owner, context.tables.D_Server);
  if (!catalog::CREATEDRUCK(owner, context, kTemplateProject)) return result;
  context.tables.D_Server =
      OPEN_SERVER(owner, context, project::projectFolder(context) / (std::string(kTemplateProject) + ".DBF"), false);
  if (!SERVER_OK(context.tables.D_Server)) return result;
  project::appendPrjHeadRows(owner, context, *context.tables.D_Server, content.head);
  appendPositionRows(*context.tables.D_Server, content);
  result.outcome = CLOSE_SERVER(owner, context.tables.D_Server) ? TemplateOutcome::Imported : TemplateOutcome::NotBuilt;
  return result;
}

}  // namespace common::exports
