/*
 * Supplies the project box with names, checks a chosen project and turns its head entries into
 * display text. selectProject reports its decision in a ProjectSelection and touches no window
 * itself; the only state it changes is the head array, which it empties. The text functions read
 * such a head by position, with the first six entries fixed and text lines after them.
 */
#include "common/export/project/project_choice.h"

#include "common/domain/text_markup.h"
#include "common/project/entry_tables.h"
#include "common/project/project_files.h"
#include "common/strings/text.h"

namespace common::exports {
namespace {

constexpr std::size_t kFixedEntries = 6;

using Head = std::vector<std::pair<std::string, std::string>>;

// Entry n (1-based); empty past the end.
std::string entry(const Head& head, std::size_t n) { return n <= head.size() ? head[n - 1].first : std::string(); }

}  // namespace

std::vector<std::string> PROJEKTLIST(Prompter& owner, const Context& context) {
  std::vector<std::string> names = project::listProjects(context, false, true);
  if (names.empty()) owner.information("Projektdaten", project::kNoProjectsText);
  return names;
}

ProjectSelection selectProject(Prompter& owner, const Context& context, ConverterState& state, const std::string& boxText,
                               bool hasCurrentItem) {
  ProjectSelection selection;
  const std::string name = alltrim(boxText);
  if (!name.empty()) {
    selection.rows = project::projectRowCount(owner, context, name, false);
    // An empty optional means the count failed and a zero means an empty table. Both stop before
    // the head array is cleared, so a rejected choice keeps the previous head.
    if (!selection.rows) {
      selection.stopped = true;
      return selection;
    }
    if (*selection.rows == 0) {
      owner.information("Problem", "Die gewählte Projektdatei hat keine Datensätze !");
      selection.stopped = true;
      return selection;
    }
    selection.offerPages = true;
  }
  selection.reset = !hasCurrentItem;
  state.APROJEKT.clear();
  return selection;
}

std::string APROJEKT2TEXT(const std::vector<std::pair<std::string, std::string>>& head) {
  // More than six entries also guarantees that head[3] exists below.
  if (head.size() <= kFixedEntries) return {};
  std::string lines;
  for (std::size_t k = kFixedEntries; k < head.size(); ++k) lines.append(head[k].first).append(" ");
  return head[3].first + " " + DELTAGS(lines, true, HintPrefix::EveryBlock);
}

std::string templateCaption(const Head& head) {
  return "ProjektX > " + entry(head, 4) + " Titel: " + entry(head, 5);
}

std::string templateText(const Head& head) {
  std::string body;
  for (std::size_t k = kFixedEntries; k < head.size(); ++k) {
    body += head[k].first;
    const std::string& flag = head[k].second;
    // The separator belongs to the text before it: "A" with flag 2 and "B" with flag 1 give A, a
    // line break, B and a blank.
    if (flag == "1") body += " ";
    else if (flag == "2") body += "\r\n";
    else if (flag == "3") body += "\r\n\r\n";
  }
  return "ProjektX >" + entry(head, 4) + " Titel: " + entry(head, 5) + " vom " + entry(head, 1) +
         "\r\nHinweis: Die Texte können im Dialog 'Projektdruck' des QOR-Viewers bearbeitet werden.\r\n\r\n" +
         DELTAGS(body, true, HintPrefix::EveryBlock);
}

}  // namespace common::exports
