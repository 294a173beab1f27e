// The head dialog's rules and the head text of a chapter-99 template position.
#include "common/project/head_dialog.h"

#include <gtest/gtest.h>

#include "common/tables/table_objects.h"
#include "dbf/index_files.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::project::ProjectHead;

// A fixed day, so that the expected 17.12.2026 does not depend on when the test runs.
const common::Date kToday = common::Date::fromYmd(2026, 12, 17);

// Joins the words with single blanks and leaves none at the end: 20 words of four letters give 20
// × 4 + 19 = 99 characters. The line lengths below rest on this.
std::string words(std::size_t count, const std::string& word) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text += (k ? " " : "") + word;
  return text;
}

TEST(HeadDialog, AnEmptyHeadGetsTheDefaultsAndThePlaceholderAndSavesItAsOneLine) {
  ProjectHead head;
  common::project::completeHead(head, "", kToday);
  // The order of the elements matters, because they are addressed by index: the date is 0, the
  // template number 3, the title 4, and the text lines start at 6.
  EXPECT_EQ(head, (ProjectHead{{"17.12.2026", "0"}, {"QOR-Viewer", "0"}, {"ANSI", "0"}, {"", "0"}, {"", "0"}, {"1", "0"}}));
  // The callback would return "x". Getting the prompt instead shows that without a template number
  // no text is fetched.
  const std::string text = common::project::headDialogText(head, [](const std::string&) { return std::string("x"); });
  EXPECT_EQ(text, common::project::kHeadTextPrompt);

  const ProjectHead saved = common::project::savedHead(head, "01.01.2000", text, "", "", false);
  ASSERT_EQ(saved.size(), 7u);
  EXPECT_EQ(saved[0].text, "17.12.2026");  // an existing head keeps its date
  EXPECT_EQ(saved[6], (common::project::HeadElement{std::string(common::project::kHeadTextPrompt), "0"}));

  // A short head is completed; an empty kept head takes the picked date.
  ProjectHead shortHead = {{"05.05.2005", "0"}, {"Fremd", "0"}};
  common::project::completeHead(shortHead, "", kToday);
  EXPECT_EQ(shortHead.size(), 6u);
  EXPECT_EQ(shortHead[1].text, "Fremd");
  EXPECT_EQ(common::project::savedHead({}, "01.01.2000", "", "7", "T", false)[0].text, "01.01.2000");
  // With the last argument true the result is an empty head, although a text, a number and a title
  // are passed.
  EXPECT_TRUE(common::project::savedHead(head, "01.01.2000", "Text", "7", "T", true).empty());
}

TEST(HeadDialog, StoredLinesAreShownAt70AndSavedAt100) {
  // Three stored lines of 100 characters (20 words of four letters and a blank).
  ProjectHead head = {{"01.02.2026", "0"}, {"QOR-Viewer", "0"}, {"ANSI", "0"}, {"991", "0"}, {"T", "0"}, {"3", "0"}};
  // The flag is 1 on a text line that another one follows and 0 on the last. savedHead has to set
  // the flags anew, since wrapping can change the number of lines.
  for (const char* flag : {"1", "1", "0"}) head.push_back({words(20, "abcd") , flag});
  int fetched = 0;
  // Counts the calls: text lines stored in the head take precedence over the template text, even
  // though the head names template 991.
  const std::string shown = common::project::headDialogText(head, [&](const std::string&) {
    ++fetched;
    return std::string();
  });
  EXPECT_EQ(fetched, 0);
  const std::vector<std::string> lines = common::project::wrapWords(shown, 1000);
  // The width of 1000 splits only at breaks already in the text. Fourteen words fill 14 × 5 - 1 =
  // 69 characters and a fifteenth would pass 70, so 60 words take five lines. The closing break
  // adds the empty sixth.
  ASSERT_EQ(lines.size(), 6u);  // five lines of 70 and the empty end
  EXPECT_EQ(lines[0].size(), 69u);

  const ProjectHead saved = common::project::savedHead(head, "", shown, "99,1", "Titel", false);
  ASSERT_EQ(saved.size(), 9u);
  // The breaks made for display are not kept: the 60 words are joined and refilled. Twenty words
  // take 99 characters and one more would need 104, so the three original lines return.
  for (std::size_t k = 6; k < 9; ++k) EXPECT_EQ(saved[k].text.size(), 99u);
  EXPECT_EQ(saved[6].flag, "1");
  EXPECT_EQ(saved[7].flag, "1");
  EXPECT_EQ(saved[8].flag, "0");
  EXPECT_EQ(saved[3].text, "99,1");
  EXPECT_EQ(saved[4].text, "Titel");

  // A semicolon and both kinds of line break each become one blank, and the outer blanks go.
  const ProjectHead typed = common::project::savedHead(head, "", " a;b\r\nc\nd ", "", "", false);
  EXPECT_EQ(typed.back(), (common::project::HeadElement{"a b c d", "0"}));

  // A template number without text lines shows the fetched text.
  head.resize(6);
  // The callback gets the number from element 3, and its text is shown without an added break.
  EXPECT_EQ(common::project::headDialogText(head, [](const std::string& n) { return "Text " + n; }), "Text 991");
}

TEST(HeadDialog, WrappingKeepsBreaksAndCutsLongWords) {
  EXPECT_EQ(common::project::wrapWords("aaa bbb ccc\r\n\r\ndd", 7),
            (std::vector<std::string>{"aaa bbb", "ccc", "", "dd"}));
  // The rest of a cut word is not closed off: "ij" still takes the next word, because "ij x" fits
  // four characters exactly.
  EXPECT_EQ(common::project::wrapWords("abcdefghij x", 4), (std::vector<std::string>{"abcd", "efgh", "ij x"}));
  // The width counts characters, not bytes: "Größe" has five characters but is longer in UTF-8,
  // and must not be cut.
  EXPECT_EQ(common::project::wrapWords("Größe über", 5), (std::vector<std::string>{"Größe", "über"}));
  EXPECT_TRUE(common::project::wrapWords("", 5).empty());
}

// Sets up the template position 990101 with a pre-text note and a long text, an index file on
// LPOSNR, and the pre-text table. Both tables stay open, so a test can check that HOL99TEXT leaves
// them as it found them.
struct Hol99Test : ::testing::Test {
  Hol99Test() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::openCatalogue(context, {.number = "990101", .notiz = "Vortext <B>fett</B>",
                                             .positionText = words(20, "Langtext")});
    dbf::Table& catalogue = *context.tables.H_Server;
    // A second record gives the tests a place to leave the table that is not the template
    // position.
    catalogue.appendBlank();
    catalogue.putString("LPOSNR", "010101");
    EXPECT_TRUE(dbf::createIndexFile(context.folders.data / "INPOS.CDX", "LPOSNR", catalogue, {}));
    testing_support::openPreTexts(context, {{"1", "x"}});
  }
  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(Hol99Test, TheTextComesFromTheOpenTablesWhichStayOnTheirRecord) {
  dbf::Table& catalogue = *context.tables.H_Server;
  // Record 2 is 010101, while the text belongs to record 1. HOL99TEXT therefore has to move, and
  // the checks on recno and order below show that it goes back.
  ASSERT_TRUE(catalogue.goTo(2));
  const std::string text = common::project::HOL99TEXT(t.prompter, context, "990101");
  const std::vector<std::string> lines = common::project::wrapWords(text, 1000);
  ASSERT_GE(lines.size(), 3u);
  // The note comes first. Its opening tag has turned into "HINWEIS: " and the closing tag is gone.
  EXPECT_EQ(lines[0], "Vortext HINWEIS: fett");
  EXPECT_LE(lines[1].size(), 70u);
  EXPECT_TRUE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_TRUE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_EQ(catalogue.recno(), 2u);
  EXPECT_EQ(catalogue.order(), 0u);
  // An unknown number gives an empty text, and the record has to be restored on this path too.
  EXPECT_EQ(common::project::HOL99TEXT(t.prompter, context, "77"), "");
  EXPECT_EQ(catalogue.recno(), 2u);
}

TEST_F(Hol99Test, ClosedTablesAreOpenedForTheCallOnly) {
  common::DATABASECLOSE(context.tables);
  // The beginning of a number is enough, as 9901 finds 990101. Tables that were closed before the
  // call must be closed again after it, without a message to the user.
  EXPECT_NE(common::project::HOL99TEXT(t.prompter, context, "9901"), "");
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_TRUE(t.prompter.messages().empty());
}

}  // namespace
