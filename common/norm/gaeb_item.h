// One position of a GAEB 2000 or GAEB DA XML file as its writer takes it: its ordinal number and parts, the
// areas it closes and opens with their names, its values as KOMMA2PUNKT gives them and its two texts. Text in
// UTF-8 as stored: the writers escape it.
#pragma once

#include <string>

namespace common::norm::gaeb {

struct GaebItem {
  int phase = 81;       // 81, 83, 84 or 86
  std::string ordinal;  // the whole ordinal number
  std::string chapterPart, groupPart, itemPart;
  bool previous = false;    // a position was written before: areas are open
  bool newChapter = false;  // a new chapter begins (always a new group too)
  bool newGroup = false;
  std::string chapterName, groupName;  // filled where the area begins
  std::string standardNumber;          // option 12 (GAEB 2000: the dotted number, XML: StLNo); "" for none
  std::string quantity, unit;          // DA84 and DA86 also the prices and the time:
  std::string unitPrice, materialPart, wagePart, total, time;
  double totalValue = 0;  // the total as a number, for the categories' totals of GAEB DA XML DA84
  std::string shortText, longText;  // lines between CR LF
};

}  // namespace common::norm::gaeb
