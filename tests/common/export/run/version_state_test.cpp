/*
 * Checks how the state of a converter window takes over what a format page reports. SETVERSIONOK
 * receives a PageReport, the text of the start-number field and a service flag; it copies the
 * report into ConverterState and returns which boxes to show, which start number to propose and
 * whether to ask for it. SATZART then extends the displayed kind letters one at a time. The
 * table-driven tests of SETVERSIONOK build a fresh state per row, so their rows are independent,
 * whereas the SATZART steps share one state and depend on their order.
 */
#include "common/export/run/version_state.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using common::exports::ConverterState;
using common::exports::FormatPage;
using common::exports::PageReport;

// Numbers count from 1 as in checkBox(), so {1, 10} sets indexes 0 and 9. Each number must lie
// between 1 and size: 0 would wrap to a huge index, and the vector access is unchecked.
std::vector<bool> pressed(std::initializer_list<int> numbers, std::size_t size) {
  std::vector<bool> list(size, false);
  for (int n : numbers) list[static_cast<std::size_t>(n) - 1] = true;
  return list;
}

PageReport reportOf(std::initializer_list<int> buttons, std::initializer_list<int> options, const char* version = "") {
  PageReport report;
  // SETVERSIONOK passes this hint on to displays.nextStep, which is where the first test finds its
  // two-line text.
  report.guidance = common::exports::kStartNumberHint;
  report.buttons = pressed(buttons, 26);
  report.options = pressed(options, 26);
  report.version = version;
  return report;
}

TEST(VersionState, TheReportIsKeptAndShown) {
  ConverterState state;
  state.page = FormatPage::RireEldanorm;
  PageReport report = reportOf({1}, {1, 10, 12}, "2000A");
  report.recordKinds = "CIMPT";
  report.articleKinds = "IHPTZ";
  report.articlePool = "SON  <> Sonepar";
  report.articlePoolIndex = 2;
  report.factor = "1,000";
  // The blanks around the code are deliberate: the state must hold the trimmed "07".
  report.textCode = " 07 ";
  const auto outcome = common::exports::SETVERSIONOK(state, report, "", false);
  EXPECT_EQ(state.LBUTTON, report.buttons);
  EXPECT_TRUE(state.checkBox(12));
  EXPECT_EQ(state.CCMB2TEXT, "SON  <> Sonepar");
  EXPECT_EQ(state.NCMB2ITEM, 2u);
  EXPECT_EQ(state.CBAUFAKTOR, "1,000");
  EXPECT_EQ(state.CDATATXTK, "07");
  EXPECT_TRUE(state.LOK);
  EXPECT_EQ(state.displays.formatVersion, "2000A");
  EXPECT_EQ(state.displays.recordKinds, "CIMPT");
  EXPECT_EQ(state.displays.articleKinds, "IHPTZ");
  EXPECT_EQ(state.displays.nextStep,
            "3 stellige Startnummer für Datei-Erweiterung eingeben ( 001 bis 996 )\r\n"
            "bestehende Zahl ggf. mit EINGABE bestätigen");
  // Button 1 with options 1 and 10 but the service flag off: the HTML box stays hidden while the
  // extra-info box does not depend on the flag.
  EXPECT_FALSE(outcome.htmlBoxShown);
  EXPECT_TRUE(outcome.extraInfoBoxShown);
}

TEST(VersionState, TheTwoBoxesOfTheWindowFollowPageVariantAndOptions) {
  // The first row shows both boxes; each later one changes the page, the button, or the options
  // and flag. Dropping option 10 hides just the extra-info box, and button 2 or the Datanorm page
  // hides both.
  struct Case {
    FormatPage page;
    std::initializer_list<int> buttons, options;
    bool service;
    bool html, extraInfo;
  } cases[] = {
      {FormatPage::RireEldanorm, {1}, {1, 10}, true, true, true},
      {FormatPage::RireEldanorm, {1}, {1}, true, true, false},
      {FormatPage::RireEldanorm, {1}, {10}, false, false, false},
      {FormatPage::RireEldanorm, {2}, {1, 10}, true, false, false},
      {FormatPage::Datanorm, {1}, {1, 10}, true, false, false},
  };
  for (const Case& c : cases) {
    ConverterState state;
    state.page = c.page;
    const auto outcome = common::exports::SETVERSIONOK(state, reportOf(c.buttons, c.options), "", c.service);
    EXPECT_EQ(outcome.htmlBoxShown, c.html);
    EXPECT_EQ(outcome.extraInfoBoxShown, c.extraInfo);
  }
}

TEST(VersionState, TheStartNumberIsProposedOrLeftToTheUser) {
  struct Case {
    FormatPage page;
    std::initializer_list<int> buttons, options;
    const char* version;
    const char* projectNumber;  // nullptr: no project chosen
    const char* field;
    const char* startNumber;
    bool asked;
  } cases[] = {
      {FormatPage::Gaeb, {7}, {}, "GAEB 90-DA83", "1.2.3", "005", "", false},
      {FormatPage::Gaeb, {7}, {}, "GAEB 90-DA83", "12.345678", "", "", true},
      {FormatPage::Gaeb, {7}, {}, "GAEB 90-DA83", "1.2.3.4", "005", "005", true},
      {FormatPage::Gaeb, {7}, {}, "GAEB 90-DA83", nullptr, "", "001", true},
      {FormatPage::Articles, {4}, {}, "", nullptr, "123", "WRG", true},
      {FormatPage::Articles, {3}, {14, 15}, "", nullptr, "", "001", true},
      {FormatPage::Articles, {3}, {14, 15}, "", nullptr, "007", "003", true},
      {FormatPage::Articles, {3}, {14}, "", nullptr, "007", "001", true},
      {FormatPage::Articles, {3}, {15}, "", nullptr, "007", "002", true},
      {FormatPage::Articles, {3}, {}, "", nullptr, "007", "007", true},
      {FormatPage::RireEldanorm, {2}, {1}, "0196", nullptr, "", "001", true},
      {FormatPage::Datanorm, {1}, {}, "DATA4", nullptr, "", "001", true},
      {FormatPage::Csv, {1}, {}, "", nullptr, "", "001", true},
      {FormatPage::RireEldanorm, {2}, {1}, "0196", "1.2.3", "042", "042", true},
  };
  for (const Case& c : cases) {
    ConverterState state;
    state.page = c.page;
    // The project number is the fourth entry of APROJEKT; without a project the list stays as
    // constructed.
    if (c.projectNumber) {
      state.APROJEKT = {{"01.02.2026", ""}, {"QOR", ""}, {"850", ""}, {c.projectNumber, ""}, {"Titel", ""}};
    }
    const auto outcome = common::exports::SETVERSIONOK(state, reportOf(c.buttons, c.options, c.version), c.field, false);
    EXPECT_EQ(outcome.startNumber, c.startNumber) << c.version << " " << c.field;
    EXPECT_EQ(outcome.askStartNumber, c.asked) << c.version << " " << c.field;
  }
}

TEST(VersionState, RecordKindsGrowByTheLettersWrittenOnce) {
  ConverterState state;
  // The trailing blank must go before a letter is appended: "IPT " plus "Z" gives "IPTZ".
  state.displays.recordKinds = "IPT ";
  state.displays.articleKinds = "IH";
  // Target "Z" extends the record kinds and "E" the article kinds. Duplicates are judged per list:
  // "P" is already a record kind, yet still joins the article kinds, whereas "H" is there already
  // and changes nothing.
  const std::tuple<const char*, const char*, const char*, const char*> steps[] = {
      {"Z", "Z", "IPTZ", "IH"}, {"Z", "Z", "IPTZ", "IH"}, {"N", "Z", "IPTZN", "IH"}, {"Z", "E", "IPTZN", "IHZ"},
      {"P", "E", "IPTZN", "IHZP"}, {"H", "E", "IPTZN", "IHZP"},
  };
  for (const auto& [letter, target, kinds, articleKinds] : steps) {
    common::exports::SATZART(state, letter, target);
    EXPECT_EQ(state.displays.recordKinds, kinds) << letter << target;
    EXPECT_EQ(state.displays.articleKinds, articleKinds) << letter << target;
  }
}

}  // namespace
