// The 01/96 fixture files of both block readers: every one ends as its fault says, never with a crash.
#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

// Runs stored fixture files through both 01/96 importers and checks the return value, the number
// of questions and the last message box. Each case starts in its own folder and queues its answers
// before the import.
const std::filesystem::path& kFixtures = kNormFixtures;

class Norm0196FixturesTest : public NormImportTest {};

TEST_F(Norm0196FixturesTest, EachFixtureEndsAsItsFaultSays) {
  struct Case {
    const char* file;
    bool result;
    std::size_t questions;  // answered No (go on)
    const char* lastBox;    // "" for none
  };
  const std::string fileError = "wurde durch einen Dateifehler abgebrochen.";
  const Case cases[] = {
      {"zvehnorm0196/all_kinds/ZVEHNORM.001", true, 1, ""},
      {"zvehnorm0196/header_only/ZVEHNORM.001", true, 0, ""},
      {"zvehnorm0196/blank_block_in_middle/ZVEHNORM.001", false, 0, "Einlesen"},
      {"zvehnorm0196/end_mark_inside_block/ZVEHNORM.001", false, 0, "Einlesen"},
      {"zvehnorm0196/flags_not_binary/ZVEHNORM.001", false, 0, "Einlesen"},
      {"eldanorm0196/articles/ELDANORM.001", true, 3, ""},
      {"eldanorm0196/link_state/ELDANORM.001", true, 5, ""},
      {"eldanorm0196/flag_blank/ELDANORM.001", false, 0, "Einlesen"},
      {"eldanorm0196/header_without_control_record/ELDANORM.001", false, 0, "Einlesen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = kFixtures / c.file;
    // Joins the last two folder names, as in all_kindszvehnorm0196. The fixtures share two file
    // names, so common tables would bring up the same-file question and upset the counts.
    freshFolder(file.parent_path().filename().string() + file.parent_path().parent_path().filename().string());
    // False declines the abort, so a run with questions can still return true.
    for (std::size_t i = 0; i < c.questions; ++i) t.prompter.answer(false);
    const bool catalogue = file.filename() == "ZVEHNORM.001";
    const bool result = catalogue ? common::import::K_RIRE0196(context, host, file)
                                  : common::import::K_ELDA0196(context, host, file, common::Date::fromYmd(2026, 1, 15));
    EXPECT_EQ(result, c.result);
    std::size_t asked = 0;
    // A closing box is a message too, so questions are counted by kind.
    for (const auto& m : t.prompter.messages()) asked += m.kind == common::MessageKind::Question;
    EXPECT_EQ(asked, c.questions);
    // Without a closing box the last message may still be an answered question, so an empty list
    // is not required.
    if (std::string(c.lastBox).empty()) {
      EXPECT_TRUE(t.prompter.messages().empty() || t.prompter.messages().back().kind == common::MessageKind::Question);
    } else {
      ASSERT_FALSE(t.prompter.messages().empty());
      EXPECT_EQ(t.prompter.messages().back().caption, c.lastBox);
      EXPECT_NE(t.prompter.messages().back().text.find(fileError), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace testing_support
