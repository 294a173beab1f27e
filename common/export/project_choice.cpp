/*
 * Fills the project box, checks a chosen project and builds its one-line description. The check
 * borrows the shared D_Server slot: the table is opened there, counted and closed before any
 * message, so whatever the slot held before is replaced.
 */
#include "common/export/project_choice.h"

#include "common/domain/text_markup.h"
#include "common/project/entry_tables.h"
#include "common/project/project_files.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

constexpr std::size_t kFixedEntries = 6;

}  // namespace

std::vector<std::string> PROJEKTLIST(Prompter& owner, const Context& context) {
  std::vector<std::string> names = project::listProjects(context, false, true);
  if (names.empty()) owner.information("Projektdaten", project::kNoProjectsText);
  return names;
}

ProjectSelection selectProject(Prompter& owner, Context& context, ConverterState& state, const std::string& boxText,
                               bool hasCurrentItem) {
  ProjectSelection selection;
  const std::string name = alltrim(boxText);
  if (!name.empty()) {
    context.tables.D_Server = project::openEntryProject(owner, context, name, false);
    if (!SERVER_OK(context.tables.D_Server)) {
      selection.stopped = true;
      return selection;
    }
    // The count has to be taken before the close, which gives up the table.
    selection.rows = context.tables.D_Server->recordCount();
    CLOSE_SERVER(owner, context.tables.D_Server);
    if (*selection.rows == 0) {
      owner.information("Problem", "Die gewählte Projektdatei hat keine Datensätze !");
      selection.stopped = true;
      return selection;
    }
    selection.offerPages = true;
  }
  selection.reset = !hasCurrentItem;
  // A stopped choice returns earlier and keeps the old head.
  state.APROJEKT.clear();
  return selection;
}

std::string APROJEKT2TEXT(const std::vector<std::pair<std::string, std::string>>& head) {
  // With entries 7 and 8 being "Halle" and "Nord" and entry 4 "123", the text before markup
  // handling is "123 Halle Nord ". Six entries or fewer give an empty text.
  if (head.size() <= kFixedEntries) return {};
  std::string lines;
  for (std::size_t k = kFixedEntries; k < head.size(); ++k) lines.append(head[k].first).append(" ");
  return head[3].first + " " + DELTAGS(lines, true, HintPrefix::EveryBlock);
}

}  // namespace common::exports
