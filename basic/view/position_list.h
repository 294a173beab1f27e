// The navigation of the main window without the window: the key of a tree item, the sort of the position
// list by a column and the seek of a chosen position number. GUI thread for the seek; the rest is pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/search/chapter_navigation.h"
#include "dbf/table.h"

namespace basic {

// The key of a tree item's text by the chapter navigator's rule (chapterKey); the mouse-click form takes it
// from the all-trimmed first c + g + 1 characters.
std::string treeItemKey(std::string_view itemText, const common::search::NumberScheme& scheme, bool trimmedCut);

// One row of the position list: the texts of its columns NUM, SUCH, LPOS and RECNO.
struct PositionListRow {
  std::string number;
  std::string shortText;
  std::string longText;
  std::string recno;
};

// The sort of a column click: ascending by the text of column 1 (NUM), 2 (SUCH) or 3 (LPOS), compared
// exactly; equal texts keep their order. Any other column leaves the rows as they are.
void sortPositionRows(std::vector<PositionListRow>& rows, int column);

// Seeks the number on the catalogue's order as a leading part. After a miss the catalogue goes back to the
// record it was on, so that the pane, the options and the CSV keep to the position shown. True when found.
bool seekShownPosition(dbf::Table& catalogue, std::string_view number);

}  // namespace basic
