/*
 * Checks two helpers of the position list: the search key cut from a tree item's caption, and the
 * sorting of rows by a column.
 */
#include "basic/view/position_list.h"

#include <gtest/gtest.h>

namespace {

using basic::PositionListRow;

TEST(PositionList, TreeItemKeysByThePattern) {
  const common::search::NumberScheme scheme = common::search::numberScheme("224");
  const struct {
    const char* item;
    bool trimmedCut;
    const char* key;
    // In these cases a four-character key lists positions and a two-character key does not. The
    // plain cut takes two characters on each side of the dot, so "01.1 Kurz" gives "011 " with its
    // blank.
    bool listed;
  } cases[] = {
      {"01.02 Steckdosen", false, "0102", true}, {"01.02 Steckdosen", true, "0102", true},
      {"01. Installation", false, "01", false},  {"01.00 Allgemein", false, "01", false},
      {"Kapitelstruktur", false, "Ka", false},   {"01.1 Kurz", true, "01.1", true},
      {"01.1 Kurz", false, "011 ", true},
  };
  for (const auto& c : cases) {
    const std::string key = basic::treeItemKey(c.item, scheme, c.trimmedCut);
    EXPECT_EQ(key, c.key) << c.item;
    EXPECT_EQ(common::search::listsPositions(key, scheme), c.listed) << c.item;
  }
}

TEST(PositionList, AColumnSortsAscendingByExactComparison) {
  std::vector<PositionListRow> rows = {{"01.02.0030", "b", "Z", "3"},
                                       {"01.02.0010", "B", "y", "1"},
                                       {"01.02.0020", "a", "x", "2"},
                                       {"01.02.0040", "b", "w", "4"}};
  // Joins the record numbers, so the row order can be compared as one short text.
  const auto numbers = [&] {
    std::string joined;
    for (const PositionListRow& row : rows) joined += row.recno;
    return joined;
  };
  basic::sortPositionRows(rows, 2);
  EXPECT_EQ(numbers(), "1234") << "upper case first, equal texts in their order";
  basic::sortPositionRows(rows, 2);
  EXPECT_EQ(numbers(), "1234") << "a second click sorts ascending again";
  // The third column holds Z, y, x, w for records 3, 1, 2, 4. Upper case sorts first, then w, x,
  // y, which gives 3421. Each sort starts from the order the previous one left.
  basic::sortPositionRows(rows, 3);
  EXPECT_EQ(numbers(), "3421");
  basic::sortPositionRows(rows, 1);
  EXPECT_EQ(numbers(), "1234");
  basic::sortPositionRows(rows, 0);
  EXPECT_EQ(numbers(), "1234");
}

}  // namespace
