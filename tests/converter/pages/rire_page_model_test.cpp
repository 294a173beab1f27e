/*
 * Checks the RIRE page model, whose offer depends on the date, the service mode and the length of
 * the position number. A variant click resets the page and opens its options, CHK1 adds the bill
 * of material, and a supplier chosen there opens options with rules among themselves. Version,
 * record kinds, article kinds, factor and supplier are all read from the last report to the
 * recording owner. The date comes from a callback, so a test can move the calendar, and RESETALL
 * is checked for the start of a run, its end and a change of tab.
 */
#include "converter/pages/rire_page_model.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/converter/pages/page_test_support.h"
#include "tests/support/test_context.h"

namespace {

using page_test::RecordingOwner;

struct RirePage : testing::Test {
  RirePage() {
    // These values give the widest offer: the bill of material is on, eight digits allow RDB4, and
    // the factor differs from the page's own 1,000.
    context.switches.billOfMaterial = true;
    context.edition.POSNR_LAENGE = 8;
    context.settings.BZFAKT = "1,250";
  }
  converter::RirePageModel& page() {
    // The page is built on first use, so a test can change date, settings or switches before the
    // constructor sees them. Later calls return the same page with its state.
    if (!m_page) {
      // The callback reads the fixture's date anew at each call, so a later change of today is
      // seen too.
      m_page = std::make_unique<converter::RirePageModel>(owner, context, [this] { return today; });
    }
    return *m_page;
  }
  converter::RirePageModel& offered(std::initializer_list<const char*> clicks = {}) {
    page_test::offer(page(), clicks);
    return page();
  }
  std::set<std::string> enabledControls() { return page_test::enabledControls(page()); }
  std::set<std::string> tickedControls() { return page_test::tickedControls(page()); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  // This day lies after the end of the old variants, so without the service mode only RDB1 and
  // RDB2 are offered.
  common::Date today = common::Date::fromYmd(2026, 12, 17);
  RecordingOwner owner;

 private:
  // Declared last and so destroyed first, before the owner and the context the page was built
  // with.
  std::unique_ptr<converter::RirePageModel> m_page;
};

TEST_F(RirePage, CreatedLockedWithOnlyTheNotesOptionOffered) {
  EXPECT_EQ(enabledControls(), (std::set<std::string>{"CHK21"}));
  EXPECT_EQ(tickedControls(), (std::set<std::string>{"CHK21"}));
  EXPECT_EQ(page().factorText(), "1,000");
  // A click with no variant pressed reports empty texts.
  ASSERT_TRUE(page().click("CHK21"));
  EXPECT_EQ(owner.last().version, "");
  EXPECT_EQ(owner.last().recordKinds, "");
  EXPECT_EQ(owner.last().buttons, std::vector<bool>(4, false));
  EXPECT_EQ(owner.last().options, std::vector<bool>(26, false));
  // RDB1 is still locked before SETRDB, so the click is refused with false.
  EXPECT_FALSE(page().click("RDB1"));
}

TEST_F(RirePage, TheDateTheServiceModeAndThePositionNumberDecideTheVariantsOffered) {
  struct Case {
    common::Date day;
    bool service;
    int positionLength;
    // RDB3 and RDB4 are offered up to 30 June 2017 and drop out on 1 July. The service mode brings
    // them back at any date, but nine digits exclude RDB4 even then.
    std::set<std::string> offered;
  } cases[] = {
      {common::Date::fromYmd(2017, 6, 30), false, 8, {"RDB1", "RDB2", "RDB3", "RDB4"}},
      {common::Date::fromYmd(2017, 7, 1), false, 8, {"RDB1", "RDB2"}},
      {common::Date::fromYmd(2026, 12, 17), true, 8, {"RDB1", "RDB2", "RDB3", "RDB4"}},
      {common::Date::fromYmd(2017, 6, 30), false, 9, {"RDB1", "RDB2", "RDB3"}},
      {common::Date::fromYmd(2017, 6, 30), true, 9, {"RDB1", "RDB2", "RDB3"}},
  };
  for (const Case& c : cases) {
    today = c.day;
    context.settings.maintainerMode = c.service;
    context.edition.POSNR_LAENGE = c.positionLength;
    converter::RirePageModel model(owner, context, [this] { return today; });
    model.SETRDB();
    std::set<std::string> offered;
    for (const char* name : {"RDB1", "RDB2", "RDB3", "RDB4"}) {
      if (model.enabled(name)) offered.insert(name);
    }
    EXPECT_EQ(offered, c.offered) << c.day.text() << " " << c.service << " " << c.positionLength;
  }
}

TEST_F(RirePage, TheOldVariantsAreAnnouncedToEndOutsideTheServiceMode) {
  // The day has to lie before the end of the old variants, or RDB3 could not be clicked at all
  // outside the service mode.
  today = common::Date::fromYmd(2017, 6, 1);
  offered({"RDB3"});
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Die Methode ZVEHNORM 10/94 -Eldanorm 05/90 wird zum Ende des Ausgabezeitraums 2016/17 eingestellt !");
  EXPECT_TRUE(page().ticked("RDB3"));
  EXPECT_EQ(owner.last().version, "1094");
  ASSERT_TRUE(page().click("RDB4"));
  // The prompter was not cleared, so the note for RDB4 is the second one.
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Die Methode RIRE-QOR 1987 wird zum Ende des Ausgabezeitraums 2016/17 eingestellt !");

  // The mode is looked at on each click, so a page that already exists stops showing the note.
  context.settings.maintainerMode = true;
  t.prompter.clear();
  ASSERT_TRUE(page().click("RDB3"));
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(RirePage, EachVariantOpensItsOptionsAndReportsItsVersion) {
  // Needed because the fixture's date would otherwise hide RDB3 and RDB4, which some rows click.
  context.settings.maintainerMode = true;
  struct Case {
    std::initializer_list<const char*> clicks;
    // An empty set means that the row does not compare the enabled controls.
    std::set<std::string> enabled;
    const char* version;
    // CHK1 widens both texts: for RDB1 the record kinds go from IPT to CIMPT and the article kinds
    // from empty to IHPZ. CHK10 then adds a T to the article kinds, which gives IHPTZ.
    const char* recordKinds;
    const char* articleKinds;
  } cases[] = {
      {{"RDB4"}, {"RDB1", "RDB2", "RDB3", "RDB4", "CHK21"}, "QOR87", "PT", ""},
      {{"RDB1"}, {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1", "CHK13", "CHK14", "CHK17", "CHK21", "CHK23", "CHK25"}, "2000A", "IPT", ""},
      {{"RDB2"}, {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1", "CHK21"}, "0196", "NHT", ""},
      {{"RDB1", "CHK1"},
       {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1", "CHK7", "CHK8", "CHK9", "CHK10", "CHK11", "CHK12", "CHK13", "CHK14",
        "CHK16", "CHK17", "CHK19", "CHK21", "CHK23", "CHK25", "CMB2"},
       "2000A", "CIMPT", "IHPZ"},
      {{"RDB2", "CHK1"}, {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1", "CHK7", "CHK8", "CHK12", "CHK16", "CHK19", "CHK21", "CMB2"},
       "0196", "NHTMEC", "ABZ"},
      {{"RDB3", "CHK1"}, {"RDB1", "RDB2", "RDB3", "RDB4", "CHK1", "CHK7", "CHK8", "CHK12", "CHK16", "CHK19", "CHK21", "CMB2"},
       "1094", "NHTMEC", "ABZ"},
      {{"RDB1", "CHK1", "CHK10"}, {}, "2000A", "CIMPT", "IHPTZ"},
      {{"RDB1", "CHK1", "CHK10", "CHK25"}, {}, "2000D", "CIMPT", "IHPTZ"},
      {{"RDB1", "CHK23"}, {}, "2000C", "IPT", ""},
  };
  for (const Case& c : cases) {
    converter::RirePageModel model(owner, context, [this] { return today; });
    model.SETRDB();
    // The order counts, since CHK1 is open only after a variant and CHK10 only after CHK1.
    for (const char* name : c.clicks) ASSERT_TRUE(model.click(name)) << name;
    const std::set<std::string> enabled = page_test::enabledControls(model);
    if (!c.enabled.empty()) EXPECT_EQ(enabled, c.enabled) << *c.clicks.begin() << " +" << c.clicks.size();
    EXPECT_EQ(owner.last().version, c.version);
    EXPECT_EQ(owner.last().recordKinds, c.recordKinds);
    EXPECT_EQ(owner.last().articleKinds, c.articleKinds);
    EXPECT_EQ(owner.last().guidance,
              "3 stellige Startnummer für Datei-Erweiterung eingeben ( 001 bis 996 )\r\n"
              "bestehende Zahl ggf. mit EINGABE bestätigen");
  }
}

TEST_F(RirePage, TheReportCarriesTheOptionsBySupplierAndFactor) {
  offered({"RDB1", "CHK1", "CHK10", "CHK19"});
  // This refers to an element of the owner's vector, and the next click appends to that vector and
  // may move it. So report is read before the click, and last() is called again afterwards.
  const auto& report = owner.last();
  EXPECT_EQ(report.buttons, (std::vector<bool>{true, false, false, false}));
  // 12 was not clicked but comes with CHK1, and 21 is ticked from the start.
  EXPECT_EQ(report.options, page_test::optionsWith({1, 10, 12, 19, 21}));
  EXPECT_EQ(report.articlePool, "DXL  <> Original-Daten");
  EXPECT_EQ(report.articlePoolIndex, 1u);
  EXPECT_EQ(report.factor, "1,250");
  // Unticking CHK19 puts the factor back to 1,000.
  ASSERT_TRUE(page().click("CHK19"));
  EXPECT_EQ(owner.last().factor, "1,000");
}

TEST_F(RirePage, AVariantClickForgetsTheOutputAndTheOptionsButTheNotes) {
  offered({"RDB1", "CHK1", "CHK13"});
  // Two clicks bring CHK21 back to ticked, so its tick below is one the user has set.
  ASSERT_TRUE(page().click("CHK21"));
  ASSERT_TRUE(page().click("CHK21"));
  const int locks = owner.locks;
  // Clicking the pressed variant again is not without effect: the owner is locked once more, CHK1
  // and CHK13 lose their ticks and the supplier box closes. CHK1 itself stays open to be chosen
  // again.
  ASSERT_TRUE(page().click("RDB1"));
  EXPECT_EQ(owner.locks, locks + 1);
  EXPECT_EQ(tickedControls(), (std::set<std::string>{"RDB1", "CHK21", "FI1"}));
  EXPECT_FALSE(page().enabled("CMB2"));
  EXPECT_TRUE(page().enabled("CHK1"));
}

TEST_F(RirePage, TheStartSupplierIsPreselectedWhenItExists) {
  // An existing number is taken as it is, 5 has no supplier and falls back to entry 1, and 0
  // preselects nothing.
  const std::pair<const char*, std::uint32_t> cases[] = {{"2", 2}, {"5", 1}, {"0", 0}, {"3", 3}};
  for (const auto& [start, entry] : cases) {
    context.settings.StartGH = start;
    converter::RirePageModel model(owner, context, [this] { return today; });
    model.SETRDB();
    ASSERT_TRUE(model.click("RDB1"));
    ASSERT_TRUE(model.click("CHK1"));
    EXPECT_EQ(model.supplierEntry(), entry) << start;
    // A preselected wholesaler does not open the supplier options; that takes a call of
    // chooseSupplier.
    for (const char* option : {"CHK18", "CHK20", "CHK24"}) EXPECT_FALSE(model.enabled(option)) << start << option;
  }
  // With no suppliers the entry is 0 and the reported text is empty, even though CHK1 is ticked.
  owner.suppliers.clear();
  converter::RirePageModel empty(owner, context, [this] { return today; });
  empty.SETRDB();
  ASSERT_TRUE(empty.click("RDB1"));
  ASSERT_TRUE(empty.click("CHK1"));
  EXPECT_EQ(empty.supplierEntry(), 0u);
  EXPECT_EQ(owner.last().articlePool, "");
}

TEST_F(RirePage, AWholesalerOpensTheSupplierOptionsFor2000AAnd0196Only) {
  context.settings.maintainerMode = true;
  offered({"RDB1", "CHK1"});
  ASSERT_TRUE(page().chooseSupplier(3));
  for (const char* option : {"CHK18", "CHK20", "CHK24"}) EXPECT_TRUE(page().enabled(option)) << option;
  ASSERT_TRUE(page().click("CHK20"));
  // Entry 1 is not a wholesaler here, so the options close and the tick of CHK20 has to go with
  // them.
  ASSERT_TRUE(page().chooseSupplier(1));
  for (const char* option : {"CHK18", "CHK20", "CHK24"}) {
    EXPECT_FALSE(page().enabled(option)) << option;
    EXPECT_FALSE(page().ticked(option)) << option;
  }
  EXPECT_EQ(owner.last().articlePoolIndex, 1u);
  EXPECT_EQ(owner.last().articlePool, "DXL  <> Original-Daten");

  // Under RDB3 the chosen supplier is reported as usual, but the three options stay closed.
  ASSERT_TRUE(page().click("RDB3"));
  ASSERT_TRUE(page().click("CHK1"));
  ASSERT_TRUE(page().chooseSupplier(2));
  EXPECT_EQ(owner.last().articlePoolIndex, 2u);
  EXPECT_EQ(owner.last().articlePool, "SON  <> Sonepar");
  for (const char* option : {"CHK18", "CHK20", "CHK24"}) EXPECT_FALSE(page().enabled(option)) << option;
}

TEST_F(RirePage, OptionsThatExcludeOrNeedEachOther) {
  offered({"RDB2", "CHK1"});
  ASSERT_TRUE(page().chooseSupplier(2));
  // CHK12 was ticked by CHK1, so the first click takes it away. CHK22 depends on it and closes.
  ASSERT_TRUE(page().click("CHK12"));  // unticked: the time link by number goes
  EXPECT_FALSE(page().enabled("CHK22"));
  ASSERT_TRUE(page().click("CHK12"));
  EXPECT_TRUE(page().enabled("CHK22"));
  ASSERT_TRUE(page().click("CHK22"));
  // CHK22 is ticked now and must lose its tick together with the link it builds on.
  ASSERT_TRUE(page().click("CHK12"));
  EXPECT_FALSE(page().ticked("CHK22"));
  // Ticking CHK24 ticks CHK12 again by itself, because the option cannot work without that link.
  ASSERT_TRUE(page().click("CHK24"));
  EXPECT_TRUE(page().ticked("CHK12"));
  // CHK20 and CHK24 exclude each other, and the later click wins in both directions.
  ASSERT_TRUE(page().click("CHK20"));
  EXPECT_FALSE(page().ticked("CHK24"));
  EXPECT_TRUE(page().ticked("CHK20"));
  ASSERT_TRUE(page().click("CHK24"));
  EXPECT_FALSE(page().ticked("CHK20"));

  // A supplier option needs the link by VUZE/GH: unticking it is refused with a note.
  t.prompter.clear();
  // CHK24 is still ticked here, so the click is handled but CHK12 keeps its tick, in the page and
  // in the report.
  ASSERT_TRUE(page().click("CHK12"));
  EXPECT_TRUE(page().ticked("CHK12"));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "wenn 'Präfix QOR' oder 'kein/nur VUZE-Artikel' für GH-Verknüpfung erstellen markiert ist, muss auch "
            "über die VUZE/GH-Nummer verknüpft werden.");
  EXPECT_TRUE(owner.last().options[11]);
  ASSERT_TRUE(page().click("CHK24"));
  ASSERT_TRUE(page().click("CHK18"));
  EXPECT_TRUE(page().ticked("CHK12"));

  // List and net prices together leave no choice between them.
  offered({"RDB1", "CHK1", "CHK8", "CHK11"});
  EXPECT_FALSE(page().ticked("CHK8"));
  EXPECT_FALSE(page().enabled("CHK8"));
  ASSERT_TRUE(page().click("CHK11"));
  EXPECT_TRUE(page().enabled("CHK8"));
  EXPECT_FALSE(page().ticked("CHK8"));
}

TEST_F(RirePage, Versions2000CAnd2000DExcludeEachOtherWithANote) {
  // Each of the two options shows its own note when ticked, so the second click adds a second
  // message while it removes the first tick.
  offered({"RDB1", "CHK25", "CHK23"});
  EXPECT_FALSE(page().ticked("CHK25"));
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Prüfen Sie, ob Ihre Software die ZVEHNORM-Version 2000 D vom August 2018 verarbeiten kann.\r\n"
            "(Import der Stundenverrechnung-Kennung/Beträge)\r\nEs kann sonst zu Problemen in der "
            "Import-Schnittstelle kommen.");
  EXPECT_EQ(t.prompter.messages()[1].text,
            "Prüfen Sie, ob Ihre Software die ZVEHNORM-Version 2000C vom Januar 2017 verarbeiten kann.\r\n"
            "(Import der Rohstoff-Korrekturwerte)\r\nEs kann sonst zu Problemen in der Import-Schnittstelle "
            "kommen.");
  ASSERT_TRUE(page().click("CHK25"));
  EXPECT_FALSE(page().ticked("CHK23"));
  EXPECT_EQ(owner.last().version, "2000D");
  // With neither option ticked the version falls back to 2000A.
  ASSERT_TRUE(page().click("CHK25"));
  EXPECT_EQ(t.prompter.messages().size(), 3u) << "unticking shows nothing";
  EXPECT_EQ(owner.last().version, "2000A");
}

TEST_F(RirePage, UntickingTheBillOfMaterialKeepsTheTextAndVersionOptions) {
  offered({"RDB1", "CHK13", "CHK14", "CHK17", "CHK23", "CHK1", "CHK7", "CHK9", "CHK16"});
  ASSERT_TRUE(page().chooseSupplier(2));
  ASSERT_TRUE(page().click("CHK24"));
  // The bill of material takes CHK7, CHK9, CHK12 and CHK16 with it and empties the supplier list.
  // The text options CHK13, CHK14 and CHK17 and the version option CHK23 do not belong to it and
  // stay.
  ASSERT_TRUE(page().click("CHK1"));
  EXPECT_EQ(tickedControls(), (std::set<std::string>{"RDB1", "CHK13", "CHK14", "CHK17", "CHK21", "CHK23", "CHK24"}));
  EXPECT_FALSE(page().enabled("CMB2"));
  EXPECT_TRUE(page().suppliers().empty());
  EXPECT_EQ(owner.last().articlePool, "");
  for (const char* off : {"CHK7", "CHK9", "CHK12", "CHK16", "CHK18", "CHK20", "CHK22"}) EXPECT_FALSE(page().enabled(off)) << off;
}

TEST_F(RirePage, ResetLocksThePageAndARunsEndOpensItAgain) {
  today = common::Date::fromYmd(2018, 1, 10);
  // In 2018 only the service mode still offers RDB3.
  context.settings.maintainerMode = true;
  offered({"RDB3", "CHK1", "CHK19"});
  page().RESETALL(true, false);
  EXPECT_EQ(enabledControls(), (std::set<std::string>{"CHK21"}));
  EXPECT_TRUE(page().ticked("RDB3"));
  EXPECT_TRUE(page().ticked("CHK1"));
  // The lock keeps the ticks but puts the factor back to 1,000.
  EXPECT_EQ(page().factorText(), "1,000");

  // After the run only 2000 A and 01/96 return, also in the service mode; the pressed 10/94 stays pressed.
  page().RESETALL(false, false);
  EXPECT_TRUE(page().enabled("RDB1"));
  EXPECT_TRUE(page().enabled("RDB2"));
  EXPECT_FALSE(page().enabled("RDB3"));
  EXPECT_FALSE(page().enabled("RDB4"));
  EXPECT_TRUE(page().ticked("RDB3"));
  // The reopening does not follow the pressed variant: CHK9 and CHK13, which RDB3 with CHK1 does
  // not open, are enabled here too. Numbers that the page has no box for are skipped.
  for (int n = 1; n <= 21; ++n) {
    const std::string name = "CHK" + std::to_string(n);
    if (!page().has(name)) continue;
    const bool supplierOption = name == "CHK18" || name == "CHK20";
    EXPECT_EQ(page().enabled(name), !supplierOption) << name;
  }
  EXPECT_TRUE(page().enabled("CMB2"));

  // With the second flag the pressed variant is released as well, so only CHK21 stays ticked.
  page().RESETALL(true, true);
  EXPECT_EQ(tickedControls(), (std::set<std::string>{"CHK21"}));
}

TEST_F(RirePage, ARunsEndReopensTheSupplierOptionsOnlyForAWholesalerLinkedByNumber) {
  offered({"RDB1", "CHK1"});
  // Both conditions are met here: a wholesaler is chosen, and CHK1 has ticked the link by number,
  // CHK12.
  ASSERT_TRUE(page().chooseSupplier(2));
  ASSERT_TRUE(page().click("CHK18"));
  page().RESETALL(true, false);
  page().RESETALL(false, false);
  // The tick of CHK18 does not outlive the run, although the option can be chosen again.
  EXPECT_FALSE(page().ticked("CHK18"));
  for (const char* option : {"CHK18", "CHK20", "CHK24"}) EXPECT_TRUE(page().enabled(option)) << option;
  EXPECT_TRUE(page().enabled("CHK23"));

  context.switches.billOfMaterial = false;
  // The reopening looks at the switch again, so CHK1 and the supplier box stay closed once it is
  // off.
  page().RESETALL(false, false);
  EXPECT_FALSE(page().enabled("CHK1"));
  EXPECT_FALSE(page().enabled("CMB2"));
}

}  // namespace
