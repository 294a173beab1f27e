/*
 * Checks the way from the chapter tree to the positions of a group. The tree comes from the group
 * table, and the text of a node is turned into a key by chapterKey under a number scheme, which
 * gives the widths of the parts of a position number. Only a key that reaches down to a group
 * lists positions, and LISTKAPITEL then collects the rows from the catalogue table. It opens that
 * table for the listing if the context has none open, and otherwise uses the open one and puts it
 * back on its record. The tests run on a demo catalogue built anew for each of them.
 */
#include "common/search/chapter_navigation.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

using common::search::chapterKey;
using common::search::numberScheme;

class ChapterNavigation : public ::testing::Test {
 protected:
  ChapterNavigation() { testing_support::buildDemoCatalogue(context, t.dir.path() / "data"); }
  ~ChapterNavigation() override { common::DATABASECLOSE(context.tables); }

  // The scheme "225" fits the demo numbers: "01.01.00010" has parts of 2, 2 and 5 digits. Keys are
  // given without points, so "0101" stands for group 01.01.
  std::vector<std::string> listed(std::string_view key, const char* scheme = "225") {
    std::vector<std::string> numbers;
    const auto rows = common::search::LISTKAPITEL(t.prompter, context, key, numberScheme(scheme));
    EXPECT_TRUE(rows.has_value());
    if (rows) {
      for (const auto& row : *rows) numbers.push_back(common::rtrim(row.number));
    }
    return numbers;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ChapterNavigation, TheTreeHoldsTheChaptersWithTheirGroups) {
  auto groups = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GRUPPEN.DBF");
  ASSERT_TRUE(groups);
  // The group table is opened with its index INGRUPPE, in which chapterTree then meets each
  // chapter and its groups.
  ASSERT_TRUE(common::openIndex(t.prompter, *groups, "INGRUPPE", true));
  const auto tree = common::search::chapterTree(*groups);
  ASSERT_EQ(tree.size(), 2u);
  // A chapter's key is its number with an "A" and without the point, while a group's key keeps the
  // point, as in "01.02".
  EXPECT_EQ(tree[0].key, "01A");
  EXPECT_EQ(tree[0].text, "01. Kabel und Leitungen");
  ASSERT_EQ(tree[0].groups.size(), 2u);
  EXPECT_EQ(tree[0].groups[1].key, "01.02");
  EXPECT_EQ(tree[0].groups[1].text, "01.02 Installationsrohre");
  EXPECT_EQ(tree[1].text, "02. Schalter und Steckdosen");
  EXPECT_EQ(tree[1].groups[0].text, "02.01 Schalterprogramm");
}

// Scheme "224" takes the first 2 + 2 + 1 = 5 characters of the text. "01.02" becomes "0102", a
// full key of four characters that lists positions. "01. I" has no digit in the group part and
// shrinks to "01", and "Kapit" to "Ka", both too short to list.
TEST_F(ChapterNavigation, TheKeyOfANodeFollowsTheNumberScheme) {
  const struct {
    const char* text;
    const char* scheme;
    const char* key;
    bool lists;
  } cases[] = {
      {"01.02 Kabel und Leitungen", "224", "0102", true},
      {"01. Installation", "224", "01", false},
      {"Kapitelstruktur", "224", "Ka", false},
      {"01. 5-adrige Kabel", "224", "01 5", true},  // a title beginning with a digit reads as a group
      {"01.02.3 lang", "224", "0102", true},         // only c + g + 1 characters count
      {"01.02 Kabel", "", "", false},                // without a scheme nothing is listed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chapterKey(c.text, numberScheme(c.scheme)), c.key) << c.text;
    EXPECT_EQ(common::search::listsPositions(chapterKey(c.text, numberScheme(c.scheme)), numberScheme(c.scheme)),
              c.lists)
        << c.text;
  }
}

TEST_F(ChapterNavigation, AGroupListsItsPositionsAndLeavesTheCatalogueAsItWas) {
  EXPECT_EQ(listed("0101"), (std::vector<std::string>{"01.01.00010", "01.01.00020"}));
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server)) << "opened for the listing only";
  // This key has the full length and so is looked up, but no position number matches it. The
  // outcome is an empty list, not a missing one.
  EXPECT_TRUE(listed("01 5").empty());

  context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
  // Record 4 differs from where a listing would end by itself, so the check below shows a real
  // return.
  ASSERT_TRUE(context.tables.H_Server->goTo(4));
  EXPECT_EQ(listed("0201"), (std::vector<std::string>{"02.01.00010", "02.01.00020"}));
  EXPECT_EQ(context.tables.H_Server->recno(), 4u) << "the owner stays on its position";
  const auto rows = common::search::LISTKAPITEL(t.prompter, context, "0102", numberScheme("225"));
  ASSERT_TRUE(rows && rows->size() == 1u);
  EXPECT_EQ((*rows)[0].text, "Installationsrohr M20 verlegen.");
  EXPECT_EQ((*rows)[0].recno, 3u);
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ChapterNavigation, LongTextsJoinTheCutPreTextAndThePositionText) {
  context.tables.H_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "QOR.DBF");
  // The memo fields are written under a record lock, which is released before the listing reads
  // the same open table.
  ASSERT_TRUE(context.tables.H_Server->goTo(1));
  ASSERT_TRUE(context.tables.H_Server->lockRecord());
  ASSERT_TRUE(context.tables.H_Server->putMemo("NOTIZ", std::string(120, 'v') + "\r\nEnde"));
  ASSERT_TRUE(context.tables.H_Server->putMemo("PNOTIZ", "  Zeile 1\r\n" + std::string(60, 'p')));
  ASSERT_TRUE(context.tables.H_Server->unlock());
  const auto rows = common::search::LISTKAPITEL(t.prompter, context, "0101", numberScheme("225"), true);
  ASSERT_TRUE(rows && rows->size() == 2u);
  // The pre-text keeps 100 of its 120 characters, so "Ende" drops out. The position text loses its
  // leading blanks, gets one blank for the line break and is cut after 8 + 41 = 49 characters.
  EXPECT_EQ((*rows)[0].longText, std::string(100, 'v') + " / Zeile 1 " + std::string(41, 'p'));

  // The listing works on this same table, so record 1 is selected again before the memo is
  // changed.
  ASSERT_TRUE(context.tables.H_Server->goTo(1));
  ASSERT_TRUE(context.tables.H_Server->lockRecord());
  ASSERT_TRUE(context.tables.H_Server->putMemo("NOTIZ", ""));
  ASSERT_TRUE(context.tables.H_Server->unlock());
  const auto again = common::search::LISTKAPITEL(t.prompter, context, "0101", numberScheme("225"), true);
  ASSERT_TRUE(again && !again->empty());
  EXPECT_EQ((*again)[0].longText, "Zeile 1 " + std::string(41, 'p')) << "no pre-text, no separator";
  // Without the last argument the rows come back with an empty longText, even though the memo has
  // content.
  const auto plain = common::search::LISTKAPITEL(t.prompter, context, "0101", numberScheme("225"));
  EXPECT_EQ((*plain)[0].longText, "") << "only asked for";
}

}  // namespace
