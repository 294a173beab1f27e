/*
 * The start-up is run with a window double that notes each step in a list, so the tests can check
 * the order of steps and whether the window was run at all. Conditions are set through the stored
 * settings, the desktop's list of open windows or a locked table. A failed start returns false and
 * ends the list with "end"; a bad data path or table only raises a message, and the window still
 * runs so that the user can correct it.
 */
#include "settings/startup/settings_startup.h"

#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/startup_doubles.h"

namespace {

using namespace settings_test;

struct SettingsStartup : SettingsTest {
  // Each call begins with an empty list and a new start-up object, while the context and the store
  // carry over. The list belongs to the fixture and can be read after the window is gone.
  bool start() {
    calls.clear();
    settings::SettingsStartup startup(context, desktop, [this] {
      return std::make_unique<testing_support::RecordingStartupWindow>(calls, "Systemeinstellungen");
    });
    return startup.START();
  }
  testing_support::WindowListDesktop desktop;
  std::vector<std::string> calls;
};

TEST_F(SettingsStartup, AUsableDataPathShowsTheWindowAtItsStoredPlace) {
  ASSERT_TRUE(start());
  EXPECT_EQ(captions(), std::vector<std::string>{});
  // Visual is read before the settings loader writes its default: none stored reads as off.
  EXPECT_EQ(calls, (std::vector<std::string>{"styles off", "pause 500", "SETUP", "place default", "run"}));
  EXPECT_EQ(context.folders.data, dataPath());
  EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "2425");
  EXPECT_TRUE(context.switches.resourceNotice);

  struct Case {
    const char* visual;
    common::WindowGeometry stored;
    const char* styles;
    const char* placed;
  };
  // A stored place counts only if both coordinates are non-zero: 30,40 is used, while 0,40 and
  // 30,0 lead to the default place. Visual is read without regard to case, and an empty value
  // means off.
  for (const Case& c : {Case{"true", {30, 40, 0, 0}, "styles on", "place 30,40"},
                        Case{"FALSE", {0, 40, 0, 0}, "styles off", "place default"},
                        Case{"", {30, 0, 0, 0}, "styles off", "place default"}}) {
    setting("Visual", c.visual);
    context.windowSettings().saveGeometry(settings::kWindowName, c.stored);
    ASSERT_TRUE(start());
    EXPECT_EQ(calls.front(), c.styles) << c.visual;
    // Position 3 is the placing step, after the styles, the pause and SETUP.
    EXPECT_EQ(calls.at(3), c.placed) << c.stored.x << "," << c.stored.y;
  }
}

TEST_F(SettingsStartup, ThePeriodFollowsTheLastDatenMarkInAnyCase) {
  for (const char* folder : {"DATEN_2627", "daten_2627"}) {
    const fs::path path = t.dir / "QOR" / folder;
    // The folder holds no tables, so only the result and the period are checked, not the messages.
    // Where file names ignore case the second round meets the same folder, which
    // create_directories accepts.
    fs::create_directories(path);
    setting("InstallPath", path.string() + "/");
    ASSERT_TRUE(start()) << folder;
    EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "2627") << folder;
  }
}

TEST_F(SettingsStartup, WithoutADataPathTheWindowIsNeverShown) {
  setting("InstallPath", "");
  EXPECT_FALSE(start());
  EXPECT_EQ(captions(), std::vector<std::string>{"Benutzer-Datenpfad"});
  EXPECT_EQ(last().text, "Fehlender Eintrag des Datenpfades in der Registry. Abbruch des Programmes.");
  EXPECT_EQ(calls.back(), "end");
  // The last entry alone would not rule out that the window ran before it was ended.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "run"), 0);
}

TEST_F(SettingsStartup, ADataPathThatCannotBeEnteredIsToldAndTheWindowOpensOnIt) {
  const std::string missing = (t.dir / "Daten_2526/").string();
  setting("InstallPath", missing);
  // The start-up tries to change into the data path; when that fails, the working directory must
  // be the same as before.
  const fs::path before = fs::current_path();
  EXPECT_TRUE(start());
  EXPECT_EQ(captions(), std::vector<std::string>{"Benutzer-Datenpfad"}) << "no table check on a missing folder";
  EXPECT_EQ(last().text, "Es konnte nicht auf den Pfad\r\n" + missing + "\r\ngewechselt werden !");
  EXPECT_EQ(calls, (std::vector<std::string>{"styles off", "pause 500", "SETUP", "place default", "run"}));
  EXPECT_EQ(context.folders.data, missing);
  // The period comes from the text of the path, so it is found although the folder does not exist.
  EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "2526");
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(SettingsStartup, AnotherProgramOfTheFamilyOrAnOtherVersionEndsTheStart) {
  // A window title of another program of the family is enough to refuse the start, before any
  // version is compared.
  desktop.windows = {{7, "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /x/"}};
  EXPECT_FALSE(start());
  EXPECT_EQ(captions(), std::vector<std::string>{"Hinweis"});
  EXPECT_EQ(calls.back(), "end");

  // The other window has to go first, or the start would end there again and the version conflict
  // would not be reached.
  desktop.windows.clear();
  setting("Setup", "99/01/01");
  t.prompter.clear();
  EXPECT_FALSE(start());
  EXPECT_EQ(captions(), std::vector<std::string>{"Programm-Versionskonflikt !"});
  EXPECT_EQ(calls.back(), "end");
}

TEST_F(SettingsStartup, ATableHeldElsewhereIsToldAndTheWindowOpensAllTheSame) {
  // Keeps the table open exclusively until the test ends, so the start-up cannot open it.
  // Releasing it before start() would remove the condition under test.
  std::unique_ptr<dbf::Table> held;
  dbf::TableOptions exclusive;
  exclusive.exclusive = true;
  ASSERT_TRUE(dbf::Table::open(data / "MATERIAL.DBF", exclusive, held));
  ASSERT_TRUE(start());
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_EQ(last().caption, "Datei-Integrität");
  EXPECT_EQ(last().text,
            "Dateien wurden nicht gefunden, bzw. konnten nicht geöffnet werden !\r\n"
            "Wechseln Sie den Benutzer-Datenpfad oder beenden Sie das Programm ggf. auf anderen Rechnern im Netz.");
  EXPECT_EQ(calls.back(), "run");
}

}  // namespace
