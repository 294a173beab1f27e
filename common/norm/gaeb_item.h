// One position of a GAEB file as its writer takes it. GaebOutline is what the three writers share: its
// ordinal number and parts, those of the position written before, the areas it closes and opens with their
// names, its unit and its two texts; GaebItem adds the values of GAEB 2000 and GAEB DA XML as KOMMA2PUNKT
// gives them. Text in UTF-8 as stored: the writers escape it.
#pragma once

#include <string>

namespace common::norm::gaeb {

struct GaebOutline {
  int phase = 81;       // 81, 83, 84 or 86
  std::string ordinal;  // the whole ordinal number
  std::string chapterPart, groupPart, itemPart;
  std::string previousChapterPart, previousGroupPart;  // of the position written before
  bool previous = false;    // a position was written before: areas are open
  bool newChapter = false;  // a new chapter begins (always a new group too)
  bool newGroup = false;
  std::string chapterName, groupName;  // filled where the area begins
  std::string number;                  // the dotted catalogue number
  std::string unit;
  std::string shortText, longText;  // lines between CR LF
};

struct GaebItem : GaebOutline {
  std::string standardNumber;  // option 12 (GAEB 2000: the dotted number, XML: StLNo); "" for none
  std::string quantity;        // DA84 and DA86 also the prices and the time:
  std::string unitPrice, materialPart, wagePart, total, time;
  double totalValue = 0;  // the total as a number, for the categories' totals of GAEB DA XML DA84
};

}  // namespace common::norm::gaeb
