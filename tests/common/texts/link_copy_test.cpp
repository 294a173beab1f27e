/*
 * Checks the working copy of an evaluated bill in which lines with equal article numbers are added
 * together. Each fixture test writes a bill into P_Server, and sortAndPack then takes it through
 * copying, merging, packing and reporting before reading the remaining rows back. The order of
 * those calls matters, because merging works on the sorted copy and the report uses what merging
 * returned. The copy handle is a fixture member, so a test can go on to inspect, replace or drop
 * the copy.
 */
#include "common/texts/link_copy.h"

#include <gtest/gtest.h>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
namespace texts = common::texts;

struct Line {
  std::string number;
  double quantity = 0;
  double price = 0;
  double minutes = 0;
  std::string called{};
};

struct Shown {
  std::string number;
  double quantity;
  double price;
  double minutes;
  bool operator==(const Shown&) const = default;
};

class LinkCopyTest : public ::testing::Test {
 protected:
  LinkCopyTest() { testing_support::makeFolders(context, t.dir.path()); }
  ~LinkCopyTest() override { copy.reset(); }

  void writeBill(const std::vector<Line>& lines) {
    std::vector<testing_support::PTempRow> rows;
    for (const Line& line : lines) rows.push_back({line.quantity, line.number, "Text " + line.number, ""});
    testing_support::openBill(context, rows);
    dbf::Table& bill = *context.tables.P_Server;
    // The helper rows carry just quantity, number and text, so price, minutes and called position
    // are added per record. Record numbers start at 1 and the vector at 0, hence lines[n - 1].
    for (std::uint32_t n = 1; n <= lines.size(); ++n) {
      ASSERT_TRUE(bill.goTo(n));
      ASSERT_TRUE(bill.putNumber("EL_PREIS", lines[n - 1].price));
      ASSERT_TRUE(bill.putNumber("E_AE60S", lines[n - 1].minutes));
      ASSERT_TRUE(bill.putString("M_LPREK", lines[n - 1].called));
    }
    ASSERT_TRUE(bill.commit());
  }

  // Copy, merge, pack and report as "Sortieren und packen" does; the packed rows.
  std::vector<Shown> sortAndPack(texts::LinkOrder order) {
    std::vector<Shown> shown;
    // A failed copy returns no rows, which makes the caller's comparison fail instead of reading a
    // closed table.
    if (!texts::makeLinkCopy(t.prompter, context, order, copy)) return shown;
    // The merged lines are kept before packing, since packing removes records and renumbers those
    // behind them, while the report names the record numbers from before.
    const std::vector<texts::MergedLine> merged = texts::mergeLinkCopy(*copy);
    EXPECT_TRUE(texts::packLinkCopy(t.prompter, context, copy));
    texts::reportMergedLines(t.prompter, merged);
    for (std::uint32_t n = 1; n <= copy->recordCount(); ++n) {
      EXPECT_TRUE(copy->goTo(n));
      shown.push_back({common::alltrim(common::fieldText(*copy, "C_ART_NUM")), common::fieldNumber(*copy, "M_MENGE"),
                       common::fieldNumber(*copy, "EL_PREIS"), common::fieldNumber(*copy, "E_AE60S")});
    }
    return shown;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  common::TableObject copy;
};

TEST(LinkDuplicates, OnlyARepeatFromTheThirdRowOnCountsAndAGtinEndsTheTest) {
  // A, A, B has its repeat in the second row and does not count, while A, B, A repeats in the
  // third and does. Blanks around a number are ignored. A 13-digit number gives false even when it
  // follows a repeat that would have counted.
  const struct {
    std::vector<std::string> numbers;
    bool duplicates;
  } cases[] = {
      {{"A", "A"}, false},
      {{"A", "A", "B"}, false},
      {{"A", "B", "A"}, true},
      {{"A", "A", "A"}, true},
      {{" A ", "B", "A"}, true},
      {{"A", "B", "A", "4012345000016"}, false},
      {{"4012345000016", "4012345000016", "4012345000016"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::DOPPELARTIKEL(c.numbers), c.duplicates) << ::testing::PrintToString(c.numbers);
}

TEST_F(LinkCopyTest, SortedByArticleTheLaterEqualLinesAreAddedToTheFirst) {
  // Quantity, price and minutes are all summed: 1 + 3 = 4, 10.5 + 31.5 = 42 and 2.25 + 6.75 = 9.
  writeBill({{"A", 1, 10.5, 2.25}, {"B", 2, 4, 1}, {"A", 3, 31.5, 6.75}});
  EXPECT_EQ(sortAndPack(texts::LinkOrder::ArticleNumber),
            (std::vector<Shown>{{"A", 4, 42, 9}, {"B", 2, 4, 1}}));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "kumulierte Artikel");
  // The report gives the quantity of the line that was merged away, 3, not the total of 4. Its
  // record is 2 because sorting put the second A directly behind the first, although it was third
  // in the bill.
  EXPECT_EQ(t.prompter.messages()[0].text,
            "1 doppelte Artikel zusammengeführt.\r\n\r\nArt.Nr. > A Menge >  3,00 Record >    2 \r\n");
  // The evaluated bill itself is untouched.
  EXPECT_EQ(context.tables.P_Server->recordCount(), 3u);
}

TEST_F(LinkCopyTest, UnsortedKeepsTheEvaluationOrder) {
  // The equal lines are not neighbours here, so merging has to look past other articles. B becomes
  // 2 + 1 = 3 and stays ahead of A, and the report names records 3 and 4 as they stood in the
  // bill.
  writeBill({{"B", 2, 4, 1}, {"A", 1, 1, 1}, {"B", 1, 2, 0.5}, {"A", 5, 5, 5}});
  EXPECT_EQ(sortAndPack(texts::LinkOrder::Evaluation), (std::vector<Shown>{{"B", 3, 6, 1.5}, {"A", 6, 6, 6}}));
  EXPECT_EQ(t.prompter.messages().back().text,
            "2 doppelte Artikel zusammengeführt.\r\n\r\n"
            "Art.Nr. > B Menge >  1,00 Record >    3 \r\n"
            "Art.Nr. > A Menge >  5,00 Record >    4 \r\n");
}

TEST_F(LinkCopyTest, LinesWithoutNumberMergeAndCalledPositionsComeLast) {
  // Z before A shows that lines without a called position keep their bill order. The two lines
  // with an empty number count as equal and give 1 + 2 = 3.
  writeBill({{"", 1, 0, 0, "02.01.00010"}, {"Z", 1, 1, 1}, {"", 2, 0, 0, "01.01.00010"}, {"A", 1, 1, 1}});
  EXPECT_EQ(sortAndPack(texts::LinkOrder::CalledPosition),
            (std::vector<Shown>{{"Z", 1, 1, 1}, {"A", 1, 1, 1}, {"", 3, 0, 0}}));
  ASSERT_TRUE(copy->goTo(3));
  // 01.01.00010 sorts before 02.01.00010, so its line comes first, survives the merge and keeps
  // its own called position.
  EXPECT_EQ(common::alltrim(common::fieldText(*copy, "M_LPREK")), "01.01.00010");
}

TEST_F(LinkCopyTest, NoDuplicatesNoBoxAndTheCopyGoesWithTheWindow) {
  writeBill({{"A", 1, 1, 1}, {"B", 1, 1, 1}});
  EXPECT_EQ(sortAndPack(texts::LinkOrder::ArticleNumber).size(), 2u);
  EXPECT_TRUE(t.prompter.messages().empty());
  // A second run replaces the open copy.
  EXPECT_EQ(sortAndPack(texts::LinkOrder::Evaluation).size(), 2u);
  EXPECT_TRUE(fs::exists(context.folders.temp / "TEMP.DBF"));
  // Dropping closes the handle and also deletes TEMP.DBF from the temp folder.
  texts::dropLinkCopy(t.prompter, context, copy);
  EXPECT_FALSE(common::SERVER_OK(copy));
  EXPECT_FALSE(fs::exists(context.folders.temp / "TEMP.DBF"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
