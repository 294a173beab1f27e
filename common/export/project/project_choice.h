// The converter's choice of the project it writes: the project list of its project box, the check of a
// chosen project table, and the one-line project description built from the window's head array (entries
// 1 date, 2 program, 3 character code, 4 number, 5 title, 6 number of positions, 7 on the text lines).
// GUI thread; a chosen table is open only while it is counted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/prompter.h"

namespace common::exports {

// The hints of the window's next-step text.
inline constexpr const char* kChooseProjectHint = "Projekt wählen oder neu anlegen";
inline constexpr const char* kChooseVersionHint = "Dateiversion wählen > ggf. Stückliste ja/nein";

// The names of the data folder's project tables (hidden ones too), sorted; none after the box "Projektdaten"
// "Es sind bisher keine Projekte angelegt." ...
std::vector<std::string> PROJEKTLIST(Prompter& owner, const Context& context);

// What the window does after a choice in its project box.
struct ProjectSelection {
  std::optional<std::uint32_t> rows;  // the count of all rows (head rows too) to show, when the table opened
  bool stopped = false;     // the table did not open or has no rows: nothing of the rest happens
  bool offerPages = false;  // the format pages are enabled, the hint and arrow point at the tabs
  bool reset = false;       // the box has no current item: the format state is reset, the hint and arrow point at the box
};

// The choice of the project named by boxText (trimmed; an empty text opens nothing): its table is opened
// exclusively, counted and closed again; without rows the box "Problem" "Die gewählte
// Projektdatei hat keine Datensätze !". Unless stopped, the head array of state is emptied.
ProjectSelection selectProject(Prompter& owner, const Context& context, ConverterState& state, const std::string& boxText,
                               bool hasCurrentItem);

// _APROJEKT2TEXT: entry 4 + " " + the texts of entries 7 on, each followed by a blank, their bold markup made
// notes (the converter's DELTAGS); empty when the head has no text lines.
std::string APROJEKT2TEXT(const std::vector<std::pair<std::string, std::string>>& head);

// The text window of an imported head: its caption "ProjektX > " + number + " Titel: " + title, and its text:
// "ProjektX >" + number + " Titel: " + title + " vom " + date, CR LF, the note where the texts are edited,
// an empty line, then the text lines (entries 7 on), each followed by what its flag asks ("1" a blank, "2" a
// line break, "3" an empty line, else nothing), their bold markup made notes. A head of fewer than six
// entries takes empty texts for the missing ones.
std::string templateCaption(const std::vector<std::pair<std::string, std::string>>& head);
std::string templateText(const std::vector<std::pair<std::string, std::string>>& head);

}  // namespace common::exports
