/*
 * Checks the Datanorm page model and the check of its two-digit text code. A variant click opens
 * the code field and CHK1, CHK1 opens the bill of material with its supplier list, and a supplier
 * chosen there opens further options that exclude or need one another. Codes go to the owner at
 * once through SETDATATEXTKENNUNG, whereas options, factor and supplier travel in the report of
 * the next click. RESETALL closes and reopens all this around a run or a change of tab.
 */
#include "converter/pages/datanorm_page_model.h"

#include <gtest/gtest.h>

#include "tests/converter/pages/page_test_support.h"
#include "tests/support/test_context.h"

namespace {

using page_test::enabledControls;
using page_test::tickedControls;
using Names = std::set<std::string>;

struct DatanormPage : testing::Test {
  DatanormPage() {
    // BZFAKT differs from the page's own 1,000, so a test can tell whether the factor came from
    // the settings.
    context.switches.billOfMaterial = true;
    context.settings.BZFAKT = "1,250";
  }
  converter::DatanormPageModel& offered(std::initializer_list<const char*> clicks = {}) {
    page_test::offer(page, clicks);
    return page;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  page_test::RecordingOwner owner;
  converter::DatanormPageModel page{owner, context};
};

TEST(DatanormTextCode, FirstDigitUpToSixSecondUpToOne) {
  // Each digit is checked by itself and the messages are joined. The first one ends with a line
  // break even when it stands alone: 7 gives one line with the break, 79 gives both lines. Codes
  // that are empty or have a single valid digit pass.
  const std::pair<const char*, const char*> cases[] = {
      {"7", "die erste Ziffer darf nur 0 bis 6 enthalten\r\n"},
      {"62", "die zweite Ziffer darf nur 0 oder 1 enthalten"},
      {"79", "die erste Ziffer darf nur 0 bis 6 enthalten\r\ndie zweite Ziffer darf nur 0 oder 1 enthalten"},
      {"", ""}, {"6", ""}, {"61", ""}, {"00", ""}, {"2", ""},
  };
  for (const auto& [code, message] : cases) EXPECT_EQ(converter::datanormTextCodeFault(code), message) << code;
}

TEST_F(DatanormPage, CreatedLockedWithTheCodeTenAndTheNotesOptionOffered) {
  EXPECT_EQ(enabledControls(page), Names{"CHK21"});
  EXPECT_EQ(tickedControls(page), Names{"CHK21"});
  EXPECT_EQ(page.text("SLE2"), "10");
  EXPECT_EQ(page.factorText(), "1,000");
  // While the page is locked an edit is refused and the code stays 10.
  EXPECT_FALSE(page.edit("SLE2", "3"));
  ASSERT_TRUE(page.click("CHK21"));
  EXPECT_EQ(owner.last().version, "");
  EXPECT_EQ(owner.last().buttons, std::vector<bool>{false});
  EXPECT_EQ(owner.last().options, page_test::optionsWith({}));
  EXPECT_EQ(owner.last().textCode, "10");
}

TEST_F(DatanormPage, AWrongCodeIsToldAndBecomesTenForTheWindowToo) {
  offered({"RDB1"});
  const struct {
    const char* typed;
    // A faulty code falls back to 10, but an empty one is kept as empty and without a message.
    const char* message;  // empty: none
    const char* kept;
  } cases[] = {
      {"7", "die erste Ziffer darf nur 0 bis 6 enthalten\r\n", "10"},
      {"62", "die zweite Ziffer darf nur 0 oder 1 enthalten", "10"},
      {"79", "die erste Ziffer darf nur 0 bis 6 enthalten\r\ndie zweite Ziffer darf nur 0 oder 1 enthalten", "10"},
      {"", "", ""},
      {"41", "", "41"},
  };
  for (const auto& c : cases) {
    t.prompter.clear();
    const std::size_t reports = owner.reports.size();
    ASSERT_TRUE(page.edit("SLE2", c.typed)) << c.typed;
    if (*c.message) {
      ASSERT_EQ(t.prompter.messages().size(), 1u) << c.typed;
      EXPECT_EQ(t.prompter.messages()[0].caption, "Fehler");
      EXPECT_EQ(t.prompter.messages()[0].text, c.message);
    } else {
      EXPECT_TRUE(t.prompter.messages().empty()) << c.typed;
    }
    EXPECT_EQ(page.text("SLE2"), c.kept) << c.typed;
    // The owner gets the code that was kept, not the one that was typed: after 62 it receives 10.
    EXPECT_EQ(owner.textCodes.back(), c.kept) << c.typed;
    EXPECT_EQ(owner.reports.size(), reports) << "an edit sends no report";
  }
  ASSERT_TRUE(page.click("CHK1"));
  EXPECT_EQ(owner.last().textCode, "41");
}

TEST_F(DatanormPage, TheVariantOpensTheBillTheInfoTextAndTheCode) {
  offered({"RDB1"});
  EXPECT_EQ(owner.locks, 1);
  EXPECT_EQ(enabledControls(page), (Names{"RDB1", "SLE2", "CHK1", "CHK15", "CHK21"}));
  EXPECT_TRUE(page.ticked("FI1"));
  EXPECT_EQ(owner.last().version, "DATA4");
  EXPECT_EQ(owner.last().recordKinds, "TABZC");
  EXPECT_EQ(owner.last().articleKinds, "");
  EXPECT_EQ(owner.last().buttons, std::vector<bool>{true});
  EXPECT_EQ(owner.last().guidance, common::exports::kStartNumberHint);

  // Ticking CHK15 turns the code 10 into 11 and closes CHK22; unticking turns it back and opens
  // CHK22 again.
  ASSERT_TRUE(page.click("CHK15"));
  EXPECT_EQ(page.text("SLE2"), "11");
  EXPECT_FALSE(page.enabled("CHK22"));
  EXPECT_EQ(owner.last().textCode, "11");
  ASSERT_TRUE(page.click("CHK15"));
  EXPECT_EQ(page.text("SLE2"), "10");
  EXPECT_TRUE(page.enabled("CHK22"));
  ASSERT_TRUE(page.click("CHK22"));
  // CHK22 is ticked at this point, so closing it has to remove its tick as well.
  ASSERT_TRUE(page.click("CHK15"));
  EXPECT_FALSE(page.ticked("CHK22"));
}

TEST_F(DatanormPage, TheBillOfMaterialLinksByNumberAndWritesTimesIntoArticles) {
  offered({"RDB1", "CHK1"});
  // CHK12 is ticked but locked: without a chosen supplier the link by number cannot be switched
  // off.
  EXPECT_TRUE(page.ticked("CHK12"));
  EXPECT_FALSE(page.enabled("CHK12"));
  EXPECT_TRUE(page.ticked("CHK26"));
  EXPECT_FALSE(page.ticked("FI1"));
  EXPECT_EQ(enabledControls(page), (Names{"RDB1", "SLE2", "CHK1", "CHK7", "CHK8", "CHK9", "CHK10", "CHK15", "CHK19",
                                          "CHK21", "CHK26", "CMB2"}));
  EXPECT_EQ(owner.last().recordKinds, "TABZCJ");
  EXPECT_EQ(owner.last().articleKinds, "ABZ");
  EXPECT_EQ(owner.last().options, page_test::optionsWith({1, 12, 21, 26}));
  EXPECT_EQ(owner.last().articlePool, "DXL  <> Original-Daten");
  EXPECT_EQ(owner.last().articlePoolIndex, 1u);

  // The factor of the settings is used from the moment CHK19 is ticked.
  ASSERT_TRUE(page.click("CHK19"));
  EXPECT_EQ(owner.last().factor, "1,250");
  ASSERT_TRUE(page.edit("SLE2", "3"));
  ASSERT_TRUE(page.click("CHK9"));
  ASSERT_TRUE(page.click("CHK21"));
  // Unticking CHK1 drops CHK9, CHK12, CHK19 and CHK26 and empties the supplier list. CHK21 is
  // missing from the ticks because it was unticked one click earlier, and FI1 does not return. The
  // typed code 3 survives.
  ASSERT_TRUE(page.click("CHK1"));
  EXPECT_EQ(tickedControls(page), Names{"RDB1"});
  EXPECT_EQ(enabledControls(page), (Names{"RDB1", "SLE2", "CHK1", "CHK15", "CHK21"}));
  EXPECT_TRUE(page.suppliers().empty());
  EXPECT_EQ(owner.last().articlePool, "");
  EXPECT_EQ(owner.last().textCode, "3");
}

TEST_F(DatanormPage, AWholesalerOpensTheSupplierOptionsOnlyWhenChosen) {
  // Preselecting entry 2 from the settings is not a choice, so the supplier options stay closed
  // until chooseSupplier is called.
  context.settings.StartGH = "2";
  offered({"RDB1", "CHK1"});
  EXPECT_EQ(page.supplierEntry(), 2u);
  for (const char* option : {"CHK18", "CHK20", "CHK23"}) EXPECT_FALSE(page.enabled(option)) << option;

  ASSERT_TRUE(page.chooseSupplier(3));
  for (const char* option : {"CHK18", "CHK20", "CHK23"}) EXPECT_TRUE(page.enabled(option)) << option;
  ASSERT_TRUE(page.click("CHK20"));
  // CHK20 and CHK23 exclude each other, and CHK18 also takes CHK20 away, but CHK18 and CHK23 may
  // stand together.
  ASSERT_TRUE(page.click("CHK23"));
  EXPECT_FALSE(page.ticked("CHK20"));
  ASSERT_TRUE(page.click("CHK20"));
  EXPECT_FALSE(page.ticked("CHK23"));
  ASSERT_TRUE(page.click("CHK18"));
  EXPECT_FALSE(page.ticked("CHK20"));
  ASSERT_TRUE(page.click("CHK23"));
  EXPECT_TRUE(page.ticked("CHK18"));

  // Entry 1 closes the supplier options and must remove their ticks, or the report would go on
  // carrying them.
  ASSERT_TRUE(page.chooseSupplier(1));
  for (const char* option : {"CHK18", "CHK20", "CHK23"}) {
    EXPECT_FALSE(page.enabled(option)) << option;
    EXPECT_FALSE(page.ticked(option)) << option;
  }
  EXPECT_EQ(owner.last().articlePoolIndex, 1u);
}

TEST_F(DatanormPage, ARunsEndOpensTheOptionsAndTheLinkByNumberStaysWhileASupplierOptionNeedsIt) {
  offered({"RDB1", "CHK1"});
  ASSERT_TRUE(page.chooseSupplier(2));
  ASSERT_TRUE(page.click("CHK20"));
  page.RESETALL(true, false);
  // The code field stays open during a run, unlike the variants.
  EXPECT_EQ(enabledControls(page), (Names{"SLE2", "CHK21"}));
  page.RESETALL(false, false);
  // The tick of CHK20 does not outlive the run although the option is open again, so CHK18 is
  // ticked below to create the need for CHK12.
  EXPECT_FALSE(page.ticked("CHK20"));
  for (const char* option : {"CHK12", "CHK18", "CHK20", "CHK23", "CHK26", "CMB2"}) {
    EXPECT_TRUE(page.enabled(option)) << option;
  }
  ASSERT_TRUE(page.click("CHK18"));
  t.prompter.clear();
  // The click counts as handled and returns true, yet CHK12 stays ticked and the note gives the
  // reason.
  ASSERT_TRUE(page.click("CHK12"));
  EXPECT_TRUE(page.ticked("CHK12"));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "wenn 'Präfix QOR' oder 'kein VUZE-Artikel' für GH-Verknüpfung erstellen markiert ist, muss auch über "
            "die VUZE/GH-Nummer verknüpft werden.");
  // Options are stored from zero, so CHK12 is element 11.
  EXPECT_TRUE(owner.last().options[11]);

  // The switch is looked at again at each reopening, so turning it off keeps CHK1 and CMB2 closed.
  context.switches.billOfMaterial = false;
  page.RESETALL(false, false);
  EXPECT_FALSE(page.enabled("CHK1"));
  EXPECT_FALSE(page.enabled("CMB2"));
}

TEST_F(DatanormPage, AChangeOfTabClearsEverythingButTheNotesAndTheCode) {
  offered({"RDB1", "CHK1", "CHK19"});
  ASSERT_TRUE(page.edit("SLE2", "5"));
  // With both flags set the ticks go and the factor falls back to 1,000, but the typed code stays.
  page.RESETALL(true, true);
  page.SETRDB();
  EXPECT_EQ(tickedControls(page), Names{"CHK21"});
  EXPECT_EQ(page.factorText(), "1,000");
  EXPECT_EQ(page.text("SLE2"), "5");
  EXPECT_EQ(enabledControls(page), (Names{"RDB1", "SLE2", "CHK21"}));
}

}  // namespace
