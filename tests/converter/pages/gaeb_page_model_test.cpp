/*
 * Checks the GAEB page model with its twelve variants, made of three formats with four data kinds
 * each. Besides reporting to the owner, the page writes directly into a bool of its creator, which
 * follows the tick of CHK14; the tests therefore watch both that bool and the ticks. SETRDB has to
 * come before a variant click, and each variant decides which options are open and which ticks it
 * takes back.
 */
#include "converter/pages/gaeb_page_model.h"

#include <gtest/gtest.h>

#include "tests/converter/pages/page_test_support.h"
#include "tests/support/test_context.h"

namespace {

using page_test::enabledControls;
using page_test::tickedControls;
using page_test::with;
using Names = std::set<std::string>;

const Names kVariants = {"RDB6", "RDB7", "RDB8", "RDB9", "RDB11", "RDB12", "RDB13", "RDB14", "RDB21", "RDB22",
                         "RDB23", "RDB24"};

struct GaebPage : testing::Test {
  converter::GaebPageModel& offered(std::initializer_list<const char*> clicks = {}) {
    page_test::offer(page, clicks);
    return page;
  }

  testing_support::TestContext t;
  page_test::RecordingOwner owner;
  bool suppressBlanks = true;  // the page switches it off when it is created
  // The page keeps access to suppressBlanks and clears it on creation, so the bool has to be
  // declared before it. Declared after, it would be set to true once the page had already cleared
  // it.
  converter::GaebPageModel page{owner, t.context, suppressBlanks};
};

TEST_F(GaebPage, CreatedLockedWithSortingAndNotesTickedAndTheSwitchOff) {
  EXPECT_FALSE(suppressBlanks);
  EXPECT_EQ(enabledControls(page), (Names{"CHK16", "CHK21"}));
  EXPECT_EQ(tickedControls(page), (Names{"CHK16", "CHK21"}));
  // CHK16 starts ticked, so this click unticks it and only 21 is left in the report.
  ASSERT_TRUE(page.click("CHK16"));
  EXPECT_EQ(owner.last().version, "");
  EXPECT_EQ(owner.last().buttons, std::vector<bool>(26, false));
  EXPECT_EQ(owner.last().options, page_test::optionsWith({21}));
  EXPECT_EQ(owner.locks, 0);
  page.SETRDB();
  EXPECT_EQ(enabledControls(page), with(kVariants, {"CHK16", "CHK21"}));
}

TEST_F(GaebPage, EachVariantReportsItsVersionAndItsButtonAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"RDB6", "GAEB 90-DA81"},    {"RDB7", "GAEB 90-DA83"},    {"RDB8", "GAEB 90-DA84"},
      {"RDB9", "GAEB 90-DA86"},    {"RDB11", "GAEB 2000-DA81"}, {"RDB12", "GAEB 2000-DA83"},
      {"RDB13", "GAEB 2000-DA84"}, {"RDB14", "GAEB 2000-DA86"}, {"RDB21", "GAEB XML-DA81"},
      {"RDB22", "GAEB XML-DA83"},  {"RDB23", "GAEB XML-DA84"},  {"RDB24", "GAEB XML-DA86"},
  };
  page.SETRDB();
  for (const auto& [button, version] : cases) {
    ASSERT_TRUE(page.click(button)) << button;
    EXPECT_EQ(owner.last().version, version);
    std::vector<bool> buttons(26, false);
    // The button's place is its number less one: RDB13 gives 13 and sets element 12. Numbers
    // without a button, such as 10, leave their elements false.
    buttons[static_cast<std::size_t>(std::stoi(std::string(button).substr(3))) - 1] = true;
    EXPECT_EQ(owner.last().buttons, buttons) << button;
    EXPECT_EQ(owner.last().recordKinds, "");
    EXPECT_EQ(owner.last().articlePool, "");
    EXPECT_EQ(owner.last().guidance, common::exports::kStartNumberHint);
  }
}

TEST_F(GaebPage, EachFormatOffersItsOptions) {
  const struct {
    const char* variant;
    Names options;
  } cases[] = {
      {"RDB8", {"CHK11", "CHK15"}},
      {"RDB13", {"CHK10", "CHK11", "CHK12", "CHK13", "CHK14", "CHK15"}},
      {"RDB21", {"CHK10", "CHK11", "CHK12", "CHK13", "CHK14", "CHK15"}},
      {"RDB23", {"CHK11", "CHK13", "CHK14", "CHK15"}},
  };
  for (const auto& c : cases) {
    converter::GaebPageModel model(owner, t.context, suppressBlanks);
    model.SETRDB();
    ASSERT_TRUE(model.click(c.variant));
    Names expected = with(kVariants, {"CHK16", "CHK21"});
    // Options are added to the controls that stay open under all variants.
    expected.insert(c.options.begin(), c.options.end());
    EXPECT_EQ(enabledControls(model), expected) << c.variant;
  }
}

TEST_F(GaebPage, GAEB90TakesBackTheOptionsItDoesNotOfferAndTheSwitchWithThem) {
  // CHK14 sets both the bool and element 13 of the reported options.
  offered({"RDB13", "CHK10", "CHK11", "CHK12", "CHK13", "CHK14", "CHK15"});
  EXPECT_TRUE(suppressBlanks);
  EXPECT_TRUE(owner.last().options[13]);
  // Only CHK11 and CHK15 exist for RDB8. The other four lose tick and access, and as CHK14 is one
  // of them the bool has to fall with it.
  ASSERT_TRUE(page.click("RDB8"));
  EXPECT_EQ(tickedControls(page), (Names{"RDB8", "CHK11", "CHK15", "CHK16", "CHK21"}));
  for (const char* off : {"CHK10", "CHK12", "CHK13", "CHK14"}) EXPECT_FALSE(page.enabled(off)) << off;
  EXPECT_FALSE(suppressBlanks);

  // The pressed button again: the output must be confirmed again, the format's ticks stay.
  ASSERT_TRUE(page.click("RDB13"));
  ASSERT_TRUE(page.click("CHK14"));
  const int locks = owner.locks;
  ASSERT_TRUE(page.click("RDB13"));
  EXPECT_EQ(owner.locks, locks + 1);
  EXPECT_TRUE(page.ticked("CHK14"));
  EXPECT_TRUE(suppressBlanks);
  ASSERT_TRUE(page.click("CHK14"));
  EXPECT_FALSE(suppressBlanks);
}

TEST_F(GaebPage, AChangeOfTabUnticksTheSwitchBox) {
  offered({"RDB21", "CHK14", "CHK11"});
  ASSERT_TRUE(suppressBlanks);
  // A change of tab unticks CHK14, and the bool must follow or it would stay on with no ticked box
  // to show it.
  page.RESETALL(true, true);
  EXPECT_FALSE(suppressBlanks);
  page.SETRDB();
  ASSERT_TRUE(page.click("RDB21"));
  EXPECT_FALSE(page.ticked("CHK14"));
  EXPECT_FALSE(suppressBlanks);
  EXPECT_EQ(tickedControls(page), (Names{"RDB21", "CHK16", "CHK21"}));
}

TEST_F(GaebPage, ARunKeepsTheChoicesAndItsEndOpensOnlyTheVariantsAndTheInfoText) {
  // The last click unticks CHK16, which is why 16 is absent from the options after the run.
  offered({"RDB24", "CHK10", "CHK12", "CHK13", "CHK14", "CHK16"});
  page.RESETALL(true, false);
  EXPECT_EQ(enabledControls(page), (Names{"CHK16", "CHK21"}));
  EXPECT_TRUE(suppressBlanks);
  page.RESETALL(false, false);
  // CHK10 to CHK14 stay closed after the run although some are still ticked and still reported.
  EXPECT_EQ(enabledControls(page), with(kVariants, {"CHK15", "CHK16", "CHK21"}));
  EXPECT_TRUE(suppressBlanks);
  ASSERT_TRUE(page.click("CHK15"));
  EXPECT_EQ(owner.last().options, page_test::optionsWith({10, 12, 13, 14, 15, 21}));
  EXPECT_EQ(owner.last().version, "GAEB XML-DA86");
}

}  // namespace
