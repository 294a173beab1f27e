/*
 * Checks the article output page as a plain model, without a window: clicks go in by control name,
 * and the effects are read from the page and from a recording owner that collects its reports and
 * locks. The page starts locked, SETRDB offers the variants, a variant click opens its options,
 * and RESETALL locks or reopens the page around a run. Price rules are checked through the
 * messages left in the prompter.
 */
#include "converter/pages/article_page_model.h"

#include <gtest/gtest.h>

#include "tests/converter/pages/page_test_support.h"
#include "tests/support/test_context.h"

namespace {

using page_test::enabledControls;
using page_test::tickedControls;
using page_test::with;
using Names = std::set<std::string>;

const Names kVariants = {"RDB1", "RDB2", "RDB3", "RDB4"};

struct ArticlePage : testing::Test {
  // The members are built before this body runs, so the page exists before the switch is set. That
  // is early enough because the page looks at the switch when SETRDB or RESETALL runs.
  ArticlePage() { context.switches.billOfMaterial = true; }
  converter::ArticlePageModel& offered(std::initializer_list<const char*> clicks = {}) {
    page_test::offer(page, clicks);
    return page;
  }
  void expectPriceMessage() {
    // Demands exactly one message, so a test that calls this twice has to clear the prompter in
    // between. CHK15 is the price the page marks by itself when the last one is unticked.
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].caption, "Fehler");
    EXPECT_EQ(t.prompter.messages()[0].text, "Bei einer Preisdatei muss mindestens einer der Preise markiert sein.");
    EXPECT_TRUE(page.ticked("CHK15"));
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  page_test::RecordingOwner owner;
  converter::ArticlePageModel page{owner, context};
};

TEST_F(ArticlePage, CreatedLockedAndOfferedOnlyWithTheMaterialOutput) {
  EXPECT_TRUE(enabledControls(page).empty());
  EXPECT_TRUE(tickedControls(page).empty());
  context.switches.billOfMaterial = false;
  page.SETRDB();
  EXPECT_TRUE(enabledControls(page).empty());
  page.RESETALL(false, false);
  for (const char* variant : {"RDB1", "RDB2", "RDB3", "RDB4", "CMB2"}) EXPECT_FALSE(page.enabled(variant)) << variant;
  context.switches.billOfMaterial = true;
  // The second flag also clears the ticks, as at a change of tab; the first alone locks the page
  // and keeps them.
  page.RESETALL(true, true);
  page.SETRDB();
  EXPECT_EQ(enabledControls(page), kVariants);
}

TEST_F(ArticlePage, EachOutputOpensItsOptionsAndReportsItsVersion) {
  const struct {
    const char* variant;
    Names enabled;
    Names ticked;
    const char* version;
  } cases[] = {
      {"RDB1", with(kVariants, {"CMB2", "CHK10", "CHK11", "CHK14", "CHK15", "CHK19", "CHK21"}), {"RDB1"}, "ANSI_TXT_ART"},
      {"RDB2", with(kVariants, {"CMB2", "CHK10", "CHK11", "CHK14", "CHK15", "CHK19", "CHK21"}), {"RDB2"}, "ANSI_CSV_ART"},
      {"RDB3", with(kVariants, {"CMB2", "CHK14", "CHK15"}), {"RDB3", "CHK14"}, "DATPREIS"},
      {"RDB4", kVariants, {"RDB4"}, "WARENGRUPPE"},
  };
  for (const auto& c : cases) {
    converter::ArticlePageModel model(owner, context);
    model.SETRDB();
    // The owner is shared by all rows, so the lock count is compared with its value just before
    // the click.
    const int locks = owner.locks;
    ASSERT_TRUE(model.click(c.variant));
    EXPECT_EQ(owner.locks, locks + 1);
    EXPECT_EQ(enabledControls(model), c.enabled) << c.variant;
    EXPECT_EQ(tickedControls(model), c.ticked) << c.variant;
    EXPECT_EQ(owner.last().version, c.version);
    EXPECT_EQ(owner.last().guidance, common::exports::kStartNumberHint);
    // The supplier box is filled whatever the output; the group file reports it while it stays locked.
    EXPECT_EQ(owner.last().articlePool, "DXL  <> Original-Daten") << c.variant;
    EXPECT_EQ(owner.last().articlePoolIndex, 1u);
  }
}

TEST_F(ArticlePage, OnePriceAtLeastStaysMarked) {
  offered({"RDB3"});
  // RDB3 arrives with CHK14 ticked, so this click would leave no price marked; the page reports
  // that and ticks CHK15 instead.
  ASSERT_TRUE(page.click("CHK14"));
  expectPriceMessage();
  EXPECT_EQ(owner.last().options, page_test::optionsWith({15}));

  t.prompter.clear();
  offered({"RDB1"});
  EXPECT_EQ(owner.last().options, page_test::optionsWith({}));
  EXPECT_TRUE(t.prompter.messages().empty());
  // RDB1 starts with neither price ticked and without a message. The first click ticks CHK14, and
  // only the second, which takes the last price away, brings the error.
  ASSERT_TRUE(page.click("CHK14"));
  EXPECT_EQ(owner.last().options, page_test::optionsWith({14}));
  ASSERT_TRUE(page.click("CHK14"));
  expectPriceMessage();
}

TEST_F(ArticlePage, TheRawMaterialAmountNeedsPricesWithRawMaterial) {
  offered({"RDB2", "CHK19", "CHK20"});
  EXPECT_EQ(owner.last().options, page_test::optionsWith({19, 20}));
  ASSERT_TRUE(page.click("CHK19"));
  EXPECT_FALSE(page.ticked("CHK20"));
  EXPECT_FALSE(page.enabled("CHK20"));
}

TEST_F(ArticlePage, TheStartSupplierAndTheChoiceAreReported) {
  // The owner supplies rows 1 to 3, so 5 matches none and entry 1 is preselected.
  context.settings.StartGH = "5";
  offered({"RDB1"});
  EXPECT_EQ(page.supplierEntry(), 1u);
  ASSERT_TRUE(page.chooseSupplier(3));
  EXPECT_EQ(owner.last().articlePool, "REX  <> Rexel");
  ASSERT_TRUE(page.chooseSupplier(1));
  EXPECT_EQ(owner.last().articlePoolIndex, 1u);
  EXPECT_EQ(owner.last().articlePool, "DXL  <> Original-Daten");
}

TEST_F(ArticlePage, ARunsEndOpensTheOptionsOfTheChosenOutput) {
  offered({"RDB3", "CHK15"});
  page.RESETALL(true, false);
  EXPECT_TRUE(enabledControls(page).empty());
  page.RESETALL(false, false);
  EXPECT_EQ(enabledControls(page), with(kVariants, {"CMB2", "CHK14", "CHK15"}));
  EXPECT_EQ(tickedControls(page), (Names{"RDB3", "CHK14", "CHK15"}));
  offered({"RDB4"});
  // Here the run's end opens more than the click did: RDB4 alone leaves just the four variants
  // enabled, while the reopening adds CMB2 and six options.
  page.RESETALL(false, false);
  EXPECT_EQ(enabledControls(page), with(kVariants, {"CMB2", "CHK10", "CHK11", "CHK14", "CHK15", "CHK19", "CHK21"}));
}

}  // namespace
