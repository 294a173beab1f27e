/*
 * Covers how an Excel version is derived from a program path, turned into a radio button number
 * and kept in the settings. The first test checks the two mappings alone. The others change the
 * version by radio button, which asks first, and by program path, which does not, and compare the
 * store, the context and the caller's installed string afterwards.
 */
#include "settings/paths/office_choice.h"

#include <gtest/gtest.h>

#include "settings/paths/pfad_values.h"
#include "tests/settings/settings_fixture.h"

namespace {

using namespace settings_test;

TEST(OfficeVersion, TheFirstMarkInTheProgramPathWins) {
  struct Case {
    const char* path;
    const char* version;
    int radio;
  };
  // The mark is not the version: 15 gives "13", 14 gives "10" and 12 gives "07". In the u11 path
  // the 11 in the user's folder comes before Office16 and wins, giving "03". A path without a mark
  // falls back to "97".
  for (const Case& c : {Case{"/opt/Office16/EXCEL.EXE", "16", 6}, Case{"/opt/Office15/EXCEL.EXE", "13", 5},
                        Case{"/opt/Office14/EXCEL.EXE", "10", 4}, Case{"/opt/Office12/EXCEL.EXE", "07", 3},
                        Case{"/home/u11/Office16/EXCEL.EXE", "03", 2}, Case{"/usr/bin/localc", "97", 1}}) {
    EXPECT_EQ(settings::officeVersionOfProgram(c.path), c.version) << c.path;
    EXPECT_EQ(settings::officeRadio(c.version), c.radio) << c.path;
  }
  // "11" is a mark and not a version, so like other unknown text it selects radio 1.
  for (const char* other : {"11", "", "2019"}) EXPECT_EQ(settings::officeRadio(other), 1) << other;
}

struct OfficeChoice : SettingsTest {};

TEST_F(OfficeChoice, ARadioAsksFirstAndStoresOnlyANewVersion) {
  std::string installed = "16";
  t.prompter.answer(false);
  EXPECT_FALSE(settings::CHANGEOFFICE(context, installed, 3, true));
  EXPECT_EQ(last().caption, "Wechsel der Excel-Automations-Server-DLL");
  EXPECT_TRUE(last().text.ends_with("\r\n\r\nWirklich manuell wechseln ?")) << last().text;
  EXPECT_EQ(stored("OfficeVers"), "");
  EXPECT_EQ(installed, "16");

  t.prompter.answer(true);
  EXPECT_TRUE(settings::CHANGEOFFICE(context, installed, 3, true));
  EXPECT_EQ(stored("OfficeVers"), "07");
  EXPECT_EQ(installed, "07");
  EXPECT_EQ(context.settings.OfficeVers, "07");

  t.prompter.answer(true);
  // The "x" would be overwritten if the call stored anything. Radio 3 stands for "07", which is
  // already installed, so the answer yes changes nothing.
  setting("OfficeVers", "x");
  EXPECT_FALSE(settings::CHANGEOFFICE(context, installed, 3, true)) << "that version is installed already";
  EXPECT_EQ(stored("OfficeVers"), "x");
  EXPECT_EQ(captions().size(), 3u) << "no copy boxes: one library serves every version";
}

TEST_F(OfficeChoice, TheSpreadsheetProgramSetsTheVersionAndCancelLeavesIt) {
  std::string installed = "16";
  EXPECT_EQ(settings::chooseSpreadsheetProgram(context, installed, "/opt/Office16/EXCEL.EXE"), 6);
  EXPECT_EQ(stored("OfficeVers"), "16") << "installed was emptied, so the version is stored again";
  EXPECT_EQ(stored("ExcelPrgPath"), "/opt/Office16/EXCEL.EXE");
  EXPECT_EQ(settings::chooseSpreadsheetProgram(context, installed, "/opt/Office15/EXCEL.EXE"), 5);
  EXPECT_EQ(stored("OfficeVers"), "13");
  EXPECT_EQ(captions(), std::vector<std::string>{}) << "nothing asked";

  // An empty path clears the stored program and returns 0, while the version chosen before stays
  // in force.
  EXPECT_EQ(settings::chooseSpreadsheetProgram(context, installed, ""), 0);
  EXPECT_EQ(stored("ExcelPrgPath"), "");
  EXPECT_EQ(context.settings.ExcelPrgPath, "");
  EXPECT_EQ(stored("OfficeVers"), "13");
  EXPECT_EQ(installed, "13");
}

}  // namespace
