/*
 * Checks the CSV page model: which options each variant opens, how the separator in SLE3 travels
 * to the owner, and what a run leaves behind. The separator is handed over inside the report of a
 * click and never by the edit itself, so a test that changes it has to click before it looks at
 * the owner. Settings turn into ticks when RDB1 is clicked.
 */
#include "converter/pages/csv_page_model.h"

#include <gtest/gtest.h>

#include "tests/converter/pages/page_test_support.h"
#include "tests/support/test_context.h"

namespace {

using page_test::enabledControls;
using page_test::tickedControls;
using Names = std::set<std::string>;

struct CsvPage : testing::Test {
  converter::CsvPageModel& offered(std::initializer_list<const char*> clicks = {}) {
    page_test::offer(page, clicks);
    return page;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  page_test::RecordingOwner owner;
  converter::CsvPageModel page{owner, context};
};

TEST_F(CsvPage, CreatedLockedWithTheSemicolonAndTheNotesOptionOffered) {
  EXPECT_EQ(enabledControls(page), Names{"CHK21"});
  EXPECT_EQ(tickedControls(page), Names{"CHK21"});
  EXPECT_EQ(page.text("SLE3"), ";");
  EXPECT_FALSE(page.writable("SLE3"));
  ASSERT_TRUE(page.click("CHK21"));
  EXPECT_EQ(owner.last().version, "");
  // With no variant pressed the report still has one entry for each of the three buttons, all
  // false.
  EXPECT_EQ(owner.last().buttons, std::vector<bool>(3, false));
  EXPECT_EQ(owner.last().factor, ";");
}

TEST_F(CsvPage, ThePositionsCsvTakesTheRatesTheSettingsToggle) {
  const struct {
    bool wage, material;
    Names ticked;
  } cases[] = {
      {true, false, {"RDB1", "CHK13", "CHK21"}},
      {false, true, {"RDB1", "CHK14", "CHK21"}},
      {false, false, {"RDB1", "CHK21"}},
  };
  for (const auto& c : cases) {
    context.settings.ToggleLohn = c.wage;
    context.settings.ToggleMat = c.material;
    // A new model for each row keeps ticks of one row out of the next. ToggleLohn shows up as a
    // tick on CHK13, ToggleMat as one on CHK14.
    converter::CsvPageModel model(owner, context);
    model.SETRDB();
    ASSERT_TRUE(model.click("RDB1"));
    EXPECT_EQ(tickedControls(model), c.ticked) << c.wage << c.material;
    EXPECT_EQ(enabledControls(model), (Names{"RDB1", "RDB2", "RDB3", "CHK11", "CHK12", "CHK13", "CHK14", "CHK21"}));
    EXPECT_FALSE(model.writable("SLE3"));
    EXPECT_EQ(owner.last().version, "ANSI_CSV_LPos");
    EXPECT_EQ(owner.last().buttons, (std::vector<bool>{true, false, false}));
  }
}

TEST_F(CsvPage, TheSearchTreeKeepsTheRatesAndOffersItsPositionsAndSeparator) {
  offered({"RDB1", "CHK13", "RDB2"});
  EXPECT_TRUE(page.ticked("CHK13"));
  EXPECT_TRUE(page.enabled("CHK13"));
  EXPECT_EQ(owner.last().options, page_test::optionsWith({13, 21}));
  EXPECT_EQ(owner.last().version, "CSV-Suchbaum");
  // Three clicks give two locks: the variant clicks ask for a new confirmation, the option click
  // does not.
  EXPECT_EQ(owner.locks, 2);
  EXPECT_FALSE(page.enabled("CHK15"));
  ASSERT_TRUE(page.click("CHK10"));
  ASSERT_TRUE(page.click("CHK15"));
  // CHK15 depends on CHK10, so unticking CHK10 both unticks and closes it.
  ASSERT_TRUE(page.click("CHK10"));
  EXPECT_FALSE(page.ticked("CHK15"));
  EXPECT_FALSE(page.enabled("CHK15"));

  // The separator reaches the window with the next click only.
  const std::size_t reports = owner.reports.size();
  ASSERT_TRUE(page.edit("SLE3", ","));
  EXPECT_EQ(owner.reports.size(), reports);
  EXPECT_TRUE(owner.textCodes.empty());
  ASSERT_TRUE(page.click("RDB3"));
  EXPECT_EQ(owner.last().factor, ",");
  EXPECT_EQ(owner.last().version, "WRG-Suchbaum");
  // An empty separator is accepted and reported as it is, not replaced by the semicolon.
  ASSERT_TRUE(page.edit("SLE3", ""));
  ASSERT_TRUE(page.click("CHK12"));
  EXPECT_EQ(owner.last().factor, "");
}

TEST_F(CsvPage, AnExportLeavesThePageClosedUntilTheNextOffer) {
  offered({"RDB2", "CHK10", "CHK11"});
  ASSERT_TRUE(page.click("CHK21"));
  // CHK21 was unticked just before and stays so, and the pressed RDB2 is released, while CHK10 and
  // CHK11 keep their ticks.
  page.RESETALL(true, false);
  EXPECT_EQ(tickedControls(page), (Names{"CHK10", "CHK11"}));
  EXPECT_EQ(enabledControls(page), Names{"CHK21"});
  EXPECT_FALSE(page.writable("SLE3"));
  // An edit of a field that is not writable is refused with false.
  EXPECT_FALSE(page.edit("SLE3", ","));
  // Only the variants come back; the options stay closed until one of them is clicked.
  page.SETRDB();
  EXPECT_EQ(enabledControls(page), (Names{"RDB1", "RDB2", "RDB3", "CHK21"}));
}

}  // namespace
