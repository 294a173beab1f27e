// The bill-of-material tree: entries of the P_TEMP rows and the nodes built from them.
#include "common/calc/bill_tree.h"

#include <gtest/gtest.h>

#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::calc::BillTreeNode;

// One P_TEMP row as a test states it. The defaults describe an article that belongs to the
// position itself; a value in called puts it under a called position. The record becomes EL_RECNO,
// which the tree hands on as the value of the article's node.
struct Row {
  const char* article;
  double quantity;
  const char* called = "";
  double callQuantity = 0;
  const char* positionText = "";
  double record = 0;
};

class BillTree : public ::testing::Test {
 protected:
  BillTree() { testing_support::makeFolders(context, t.dir.path()); }

  // openBill() creates the rows with quantity, article and texts; the loop then adds the call
  // fields and the record number, entry i going to record i + 1. The pointer is left on the last
  // row filled, so the reader has to go to the top itself.
  dbf::Table& bill(const std::vector<Row>& rows) {
    std::vector<testing_support::PTempRow> plain;
    for (const Row& r : rows) plain.push_back({r.quantity, r.article, std::string("Text ") + r.article, "Typ"});
    testing_support::openBill(context, plain);
    dbf::Table& table = *context.tables.P_Server;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(table.goTo(uint32_t(i + 1)));
      EXPECT_TRUE(table.putString("M_LPREK", rows[i].called));
      EXPECT_TRUE(table.putNumber("M_MG_REK", rows[i].callQuantity));
      EXPECT_TRUE(table.putString("M_TEXT_REK", rows[i].positionText));
      EXPECT_TRUE(table.putNumber("EL_RECNO", rows[i].record));
    }
    EXPECT_TRUE(table.commit());
    return table;
  }

  // The number is passed with blanks around it, and the root text is expected without them.
  common::calc::BillTree tree(const std::vector<Row>& rows) {
    return common::calc::buildBillTree(" 02.01.00020 ", common::calc::readBillTreeEntries(bill(rows)));
  }

  testing_support::TestContext t;
  // Refers into t and so has to be declared after it.
  common::Context& context = t.context;
};

// Seven rows become four article nodes and two called positions. A pair of called position and
// article is entered once, from its first row, so the second 4011 and the second 4020 change
// neither quantity nor call quantity.
TEST_F(BillTree, CalledPositionsAndArticlesUnderTheRoot) {
  const common::calc::BillTree result = tree({
      {"4011", 2, "", 0, "", 7},
      {"4011", 5, "", 0, "", 8},  // the same article again: dropped, its quantity not added
      {"4020", 6, "01.01.00010", 2, "Leitung verlegen", 3},
      {"4021", 4, "01.01.00010", 2, "Leitung verlegen", 4},
      {"4020", 9, "01.01.00010", 3, "zweiter Aufruf", 5},  // the second call of the pair adds nothing
      {"4030", 6, "02.01.00010", 0, "Schalter", 6},
      {"", 1, "", 0, "", 0},  // neither article nor call: no node
  });
  const BillTreeNode& root = result.root;
  EXPECT_EQ(root.name, "_ROOT");
  EXPECT_EQ(root.text, "Stücklistenstruktur > 02.01.00020");
  EXPECT_EQ(root.value, 0);
  ASSERT_EQ(root.children.size(), 3u);
  // Keys sorted as strings: position numbers beginning with 0 before the article beginning with 4.
  const BillTreeNode& first = root.children[0];
  EXPECT_EQ(first.name, "01.01.00010");
  EXPECT_EQ(first.text, "    2,00 x 01.01.00010 | Leitung verlegen");
  // A called position is no article and has no record number, hence 0 as for the root.
  EXPECT_EQ(first.value, 0);
  ASSERT_EQ(first.children.size(), 2u);
  EXPECT_EQ(first.children[0].name, "4020");
  EXPECT_EQ(first.children[0].text, "    3,00 x 4020 | Text 4020 Typ") << "6 over the call quantity 2";
  // This is EL_RECNO of the third row, not the quantity, which happens to be 3 as well.
  EXPECT_EQ(first.children[0].value, 3);
  EXPECT_EQ(first.children[1].text, "    2,00 x 4021 | Text 4021 Typ");
  const BillTreeNode& second = root.children[1];
  // The call quantity 0 is shown as it is but must not become a divisor: the article below keeps
  // its 6.
  EXPECT_EQ(second.text, "    0,00 x 02.01.00010 | Schalter");
  ASSERT_EQ(second.children.size(), 1u);
  EXPECT_EQ(second.children[0].text, "    6,00 x 4030 | Text 4030 Typ") << "call quantity 0: the quantity itself";
  const BillTreeNode& article = root.children[2];
  EXPECT_EQ(article.name, "4011");
  EXPECT_EQ(article.text, "    2,00 x 4011 | Text 4011 Typ");
  EXPECT_EQ(article.value, 7);
  EXPECT_TRUE(article.children.empty());
  EXPECT_EQ(result.calledPositions, 2);
  // Counts nodes, not rows: 4011, 4020, 4021 and 4030.
  EXPECT_EQ(result.articles, 4);
  EXPECT_EQ(context.tables.P_Server->recno(), 1u) << "the pointer ends on the first row";
}

TEST_F(BillTree, ALineNamingItsArticleByGtinIsKnownByTheGtin) {
  // Kind "1" rows carry no reference (C_ART_NUM empty): their GTIN (M_NUMMER) names the article; other
  // rows without a reference stay without a node.
  dbf::Table& rows = bill({{"", 1, "", 0, "", 5}, {"", 6, "01.01.00010", 2, "Leitung", 6}, {"", 2, "", 0, "", 0}});
  // bill() does not fill kind and number, so they are written afterwards, one entry per row. The
  // third has neither a reference nor kind 1 and is left out of the counts.
  const struct {
    const char* kind;
    const char* number;
  } lines[] = {{"1", "4012345000018"}, {"1", "4012345000025"}, {"3", "CU"}};
  for (uint32_t recno = 1; recno <= 3; ++recno) {
    ASSERT_TRUE(rows.goTo(recno));
    ASSERT_TRUE(rows.putString("M_SCHALTER", lines[recno - 1].kind));
    ASSERT_TRUE(rows.putString("M_NUMMER", lines[recno - 1].number));
  }
  ASSERT_TRUE(rows.commit());
  const common::calc::BillTree result =
      common::calc::buildBillTree("02.01.00020", common::calc::readBillTreeEntries(rows));
  ASSERT_EQ(result.root.children.size(), 2u);
  // 6 over the call quantity 2 gives 3,00. The children follow their keys, 01.01.00010 before
  // 4012345000018, although the GTIN's row comes first.
  EXPECT_EQ(result.root.children[0].children.at(0).text, "    3,00 x 4012345000025 | Text Typ");
  EXPECT_EQ(result.root.children[1].text, "    1,00 x 4012345000018 | Text Typ");
  EXPECT_EQ(result.root.children[1].value, 5);
  EXPECT_EQ(result.calledPositions, 1);
  EXPECT_EQ(result.articles, 2);
}

// Without rows the root is still built, and both counts are 0.
TEST_F(BillTree, AnEmptyBillHasOnlyTheRoot) {
  const common::calc::BillTree result = tree({});
  EXPECT_TRUE(result.root.children.empty());
  EXPECT_EQ(result.calledPositions, 0);
  EXPECT_EQ(result.articles, 0);
}

// Two decimals after a comma, with blanks on the left up to eight characters: 99999,99 fits
// exactly. 123456,00 needs nine and is written in full, so callers cannot count on a fixed width.
TEST(BillTreeQuantity, RightAlignedInEightCharacters) {
  EXPECT_EQ(common::calc::treeQuantityText(3), "    3,00");
  EXPECT_EQ(common::calc::treeQuantityText(12.345), "   12,35");
  EXPECT_EQ(common::calc::treeQuantityText(99999.99), "99999,99");
  EXPECT_EQ(common::calc::treeQuantityText(123456), "123456,00") << "too wide: all its digits";
}

}  // namespace
