// Loading and saving the texts of the current position, with the range step, on the demo catalogue.
#include "common/texts/text_save.h"

#include <gtest/gtest.h>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"

namespace {

using common::texts::RangeStep;
using common::texts::TextKind;

class TextSave : public ::testing::Test {
 protected:
  TextSave() { testing_support::editDemoPosition(context, t.dir.path() / "data/", "01.01.00010"); }
  // The tables are closed before t, which holds their folder, is destroyed.
  ~TextSave() override { common::DATABASECLOSE(context.tables); }

  dbf::Table& positions() { return *context.tables.H_Server; }
  // Returns the stored value with its padding, so callers trim it unless the field width is part
  // of the check.
  std::string field(const char* name) { return common::fieldText(positions(), name); }
  // The field of the position of that number; the current record stays current.
  std::string fieldOf(const char* number, const char* name) {
    const std::uint32_t current = positions().recno();
    EXPECT_TRUE(common::seekKey(&positions(), number));
    const std::string value = field(name);
    positions().goTo(current);
    return value;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  // A fixed time, so that the stamps written by a save can be compared as text.
  std::tm now = testing_support::sampleSaveTime();
};

TEST_F(TextSave, InfoAndShortTextAreCutWithANotice) {
  // Lengths on both sides of the limit: 20 characters for an info text and 240 for a short text
  // are stored silently, while longer ones are cut and reported. A null caption means that no
  // message may appear.
  const struct {
    TextKind kind;
    std::size_t length;
    const char* field;
    std::size_t stored;
    const char* caption;
  } cases[] = {
      {TextKind::Info, 25, "INFO", 20, "Hinweis zum Infotext"},
      {TextKind::Info, 20, "INFO", 20, nullptr},
      {TextKind::Short, 241, "KNOTIZ", 240, "Hinweis zum Kurztext"},
      {TextKind::Short, 240, "KNOTIZ", 240, nullptr},
  };
  for (const auto& c : cases) {
    // The number of messages is checked for each case, so those of the case before must be gone.
    t.prompter.clear();
    ASSERT_TRUE(common::texts::saveCurrent(t.prompter, context, c.kind, std::string(c.length, 'x'), "", now));
    EXPECT_EQ(common::len(common::rtrim(field(c.field))), c.stored) << c.field << " " << c.length;
    if (c.caption) {
      ASSERT_EQ(t.prompter.messages().size(), 1u);
      EXPECT_EQ(t.prompter.messages()[0].caption, c.caption);
      EXPECT_EQ(t.prompter.messages()[0].text,
                "Die Textlänge wurde auf " + std::to_string(c.stored) + " Zeichen gekürzt !");
    } else {
      EXPECT_TRUE(t.prompter.messages().empty());
    }
  }
  // Compared untrimmed: the 14 digits are padded with five blanks to the width of the field.
  EXPECT_EQ(field("INFO_DAT"), "20250317143005     ");
  // Loading drops the padding: the INFO field is wider than the 20 characters a save keeps.
  EXPECT_EQ(common::texts::loadText(context, TextKind::Info), std::string(20, 'x'));
}

TEST_F(TextSave, APreTextGoesIntoThePreTextRecordToo) {
  // For a pre-text the preset is the last position that shares it; for a position text it is the
  // current position. Both come as digits without dots, the form in which saveRange takes its end.
  EXPECT_EQ(common::texts::rangeEndPreset(context, TextKind::PreText), "010100020") << "the next position shares it";
  EXPECT_EQ(common::texts::rangeEndPreset(context, TextKind::Position), "010100010");
  // The number passed is the one the position already has, so the save raises no notice about it.
  ASSERT_TRUE(common::texts::saveCurrent(t.prompter, context, TextKind::PreText, "Neuer Vortext", "01.01.1", now));
  EXPECT_EQ(common::rtrim(field("NOTIZ")), "Neuer Vortext");
  EXPECT_EQ(common::texts::loadText(context, TextKind::PreText), "Neuer Vortext") << "the lookup reads the record";
  EXPECT_TRUE(t.prompter.messages().empty()) << "no VUZE notice without a changed number";

  // A maintainer's new VUZE number: this position only, with the notice.
  ASSERT_TRUE(common::texts::saveCurrent(t.prompter, context, TextKind::PreText, "Neuer Vortext", "01.01.2", now));
  EXPECT_EQ(common::alltrim(field("METAVTNR")), "01.01.2");
  // The next position shares the pre-text but keeps its old number, as the new one is stored on
  // the current record alone.
  EXPECT_EQ(common::alltrim(fieldOf("01.01.00020", "METAVTNR")), "01.01.1");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
}

TEST_F(TextSave, TheRangeCarriesThePreTextOrTheFormOfThePositionTexts) {
  // The range starts at the current position and includes its end, so three records get the text
  // and the stamp.
  ASSERT_EQ(common::texts::saveRange(t.prompter, context, TextKind::PreText, "Gemeinsam", "", "010200010", {}, now),
            RangeStep::Done);
  for (const char* number : {"01.01.00010", "01.01.00020", "01.02.00010"}) {
    EXPECT_EQ(common::rtrim(fieldOf(number, "NOTIZ")), "Gemeinsam") << number;
    EXPECT_EQ(common::rtrim(fieldOf(number, "NOTIZ_DAT")), "20250317143005") << number;
  }
  EXPECT_EQ(common::rtrim(fieldOf("02.01.00010", "NOTIZ")), "Schalterprogramm reinweiß.") << "after the range";
  EXPECT_EQ(common::alltrim(field("LPOSNR")), "01.01.00010") << "the current position stays current";

  common::texts::TextFormOptions options;
  options.width = 30;
  // For position texts the empty text is not copied: each position keeps its own words and is
  // wrapped to the width. The first line with its blank has 24 characters, and "liefern" would
  // make 31, more than 30, so it moves to the next line. The blank stays before the break.
  ASSERT_EQ(common::texts::saveRange(t.prompter, context, TextKind::Position, "", "", "010100020", options, now),
            RangeStep::Done);
  EXPECT_EQ(common::rtrim(fieldOf("01.01.00020", "PNOTIZ")),
            "Kabel NYY-J 5x16 mm² RM \r\nliefern und auf vorhandener \r\nKabeltrasse verlegen.");
  EXPECT_EQ(common::rtrim(fieldOf("01.02.00010", "PNOTIZ")),
            "Installationsrohr flexibel M20 liefern und auf Putz verlegen, mit Schellen befestigen.");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(TextSave, EarlyEndsOfTheRange) {
  ASSERT_TRUE(common::seekKey(&positions(), "01.02.00010"));
  // The start of a range is the current position, so the seek above decides how the ends below
  // compare with it.
  const auto range = [&](const char* digits) {
    return common::texts::saveRange(t.prompter, context, TextKind::Position, "", "", digits, {}, now);
  };
  // The end exists but lies before the start 01.02.00010, which gives the first message.
  EXPECT_EQ(range("010100020"), RangeStep::Stopped);
  // This end lies behind the start but belongs to no position, which gives the second message.
  EXPECT_EQ(range("099900010"), RangeStep::Stopped);
  EXPECT_EQ(range("010200010"), RangeStep::None) << "the current position itself";
  // Two messages for three calls: an end equal to the current position is no error and stays
  // silent.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Nummernkreis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Start-Nummer ist größer als die End-Nummer !");
  EXPECT_EQ(t.prompter.messages()[1].caption, "Textübernahme");
  EXPECT_EQ(t.prompter.messages()[1].text, "Kann die eingegebene End-Positionsnummer nicht finden !");
  EXPECT_EQ(common::alltrim(field("LPOSNR")), "01.02.00010");
}

// A digit of the scheme is the length of one group: "224" splits 01020030 into 2, 2 and 4 digits,
// giving 01.02.0030, and "225" leaves five for the last group.
TEST(TextSaveNumbers, TheRangeEndFollowsTheNumberingScheme) {
  EXPECT_EQ(common::texts::composeRangeEnd("010203", ""), "01.02.03");
  EXPECT_EQ(common::texts::composeRangeEnd("010203", "222"), "01.02.03");
  EXPECT_EQ(common::texts::composeRangeEnd("01020030", "224"), "01.02.0030") << "not 01.02.30";
  EXPECT_EQ(common::texts::composeRangeEnd("010200010", "225"), "01.02.00010");
}

}  // namespace
