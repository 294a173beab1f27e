// The project head dialog's rules without the dialog: what it shows of a head array, the head it saves, and
// the head text of a chapter-99 template position from the catalogue (HOL99TEXT). GUI thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/project/project_head.h"
#include "common/prompter.h"
#include "common/strings/date.h"

namespace common::project {

// The placeholder of a head without text.
inline constexpr std::string_view kHeadTextPrompt = "Geben Sie hier den Text für die Projekt-Beschreibung ein.";

// Lines of at most width characters, broken at blanks (a longer word is cut); CR LF and LF keep their
// breaks, and an empty line stays an empty line.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

// The head as the dialog keeps it: an empty head, or any head when number is given, gets the six default
// elements (today, "QOR-Viewer", "ANSI", number, no title, "1"); a head of one to five elements is
// completed to six from the same defaults.
void completeHead(ProjectHead& head, const std::string& number, const Date& today);

// True when the number is that of a chapter-99 template position.
bool isTemplateNumber(std::string_view number);

// The text the dialog shows: the text lines (from element 7 on) joined, their bold blocks as hints,
// wrapped at 70, each line ended by CR LF; without text lines the placeholder, or for a template number the
// text that fetch99 gives for it.
template <class Fetch>
std::string headDialogText(const ProjectHead& head, Fetch fetch99);
std::string joinedHeadText(const ProjectHead& head);

// PSHSAVE: the saved head. kept is the dialog's head; a head of fewer than six elements gets the new
// defaults with the picked date. text has ";" and line breaks made blanks and is wrapped at 100 into text
// lines (flag "1", the last "0"). deleteAll gives the empty head.
ProjectHead savedHead(const ProjectHead& kept, const std::string& pickedDate, std::string_view text,
                      const std::string& number, const std::string& title, bool deleteAll);

// HOL99TEXT: the pre-text and the long text of the catalogue position number, wrapped at 70, every line
// trimmed and ended by CR LF; "" when the catalogue or the pre-texts do not open or number is not found.
// The catalogue and pre-text tables of the context are used when open (the catalogue goes back to its
// order and record); what is closed is opened for the call only.
std::string HOL99TEXT(Prompter& owner, Context& context, const std::string& number);

template <class Fetch>
std::string headDialogText(const ProjectHead& head, Fetch fetch99) {
  if (head.size() > 6) return joinedHeadText(head);
  if (head.size() > 3 && isTemplateNumber(head[3].text)) return fetch99(head[3].text);
  return std::string(kHeadTextPrompt);
}

}  // namespace common::project
