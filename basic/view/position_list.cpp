/*
 * Builds tree keys, sorts the position list and seeks a number in the catalogue, each as a free
 * function on its arguments.
 */
#include "basic/view/position_list.h"

#include "common/strings/sort_exact.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace basic {

// With a chapter of 2 and a group of 2 the trimmed form cuts after 2 + 2 + 1 = 5 characters, so
// "01.02 Text" is reduced to "01.02".
std::string treeItemKey(std::string_view itemText, const common::search::NumberScheme& scheme, bool trimmedCut) {
  if (!trimmedCut) return common::search::chapterKey(itemText, scheme);
  return common::search::chapterKey(common::alltrim(common::left(itemText, scheme.chapter + scheme.group + 1)),
                                    scheme);
}

void sortPositionRows(std::vector<PositionListRow>& rows, int column) {
  // A pointer to member selects the compared text, so one comparison serves the three columns;
  // null marks a column without a sort.
  std::string PositionListRow::*field = column == 1   ? &PositionListRow::number
                                        : column == 2 ? &PositionListRow::shortText
                                        : column == 3 ? &PositionListRow::longText
                                                      : nullptr;
  if (!field) return;
  common::ASORTEXACT(rows, [field](const PositionListRow& a, const PositionListRow& b) { return a.*field < b.*field; });
}

bool seekShownPosition(dbf::Table& catalogue, std::string_view number) {
  const std::uint32_t shown = catalogue.recno();
  if (common::seekKey(&catalogue, number)) return true;
  catalogue.goTo(shown);
  return false;
}

}  // namespace basic
