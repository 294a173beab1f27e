/*
 * Runs the converter's start-up against a window double that writes down its steps, so a test can
 * compare the order of the steps, the prompts and what is left in the context and on disk. A test
 * first prepares files, settings or the desktop's window list, then calls start(), which builds a
 * fresh start-up and returns the result of START. The recorded steps live in the fixture and not
 * in the window, so they can still be read once the start-up is over. When the window is ended it
 * passes on to the real close request, so a refused start also shows what closing cleans up and
 * stores.
 */
#include "converter/startup/converter_startup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "common/tables/table_objects.h"
#include "converter/startup/converter_close.h"
#include "platform/drive_type.h"
#include "tests/converter/converter_fixture.h"
#include "tests/support/startup_doubles.h"

namespace {

using namespace converter_test;

// The window as the start-up sees it; its end runs the real close request, as NORM_WND's does.
class RecordingWindow final : public testing_support::RecordingStartupWindow, public converter::CloseWindow {
 public:
  RecordingWindow(common::Context& context, std::vector<std::string>& calls)
      : RecordingStartupWindow(calls, "QOR-Zuzo Ravavezur"), m_context(context) {}
  void pumpEvents() override {}
  // Fixed numbers, so that the geometry stored by the close can be told from others: the failure
  // test reads 10, 20, 830, 630 back under NORM_WND.
  common::WindowGeometry geometry() const override { return {10, 20, 830, 630}; }

  common::exports::ConverterState state;

 private:
  // Called when the recorded window ends. The real QUERYCLOSE gets this object as its window, so
  // the deletions in the temp folder and the stored session time come from production code and not
  // from the double.
  void ended() override { converter::QUERYCLOSE(m_context, state, *this, startTime()); }

  common::Context& m_context;
};

struct ConverterStartup : ConverterTest {
  // By default each path is reported as lying on a fixed drive, which lets the drive test pass
  // wherever the tests run. A test passes its own function to have the program folder refused.
  bool start(converter::DriveTest drive = [](const fs::path&) { return common::driveVerdict(platform::kDriveFixed); }) {
    converter::ConverterStartup startup(
        context, desktop,
        [this] {
          // Set inside the factory, so it stays false when START gives up before it asks for a
          // window.
          windowMade = true;
          return std::make_unique<RecordingWindow>(context, calls);
        },
        startTime(), std::move(drive));
    return startup.START();
  }
  // Needs at least one message: back() on an empty list is undefined. Where a missing message is
  // possible, assert the count first.
  const testing_support::RecordedMessage& last() const { return t.prompter.messages().back(); }

  // Without entries no other program is running as far as the start-up can see; the
  // second-instance test adds one.
  testing_support::WindowListDesktop desktop;
  // Grows over several starts in one test. Clear it before reading steps by index after a second
  // start.
  std::vector<std::string> calls;
  bool windowMade = false;
};

TEST_F(ConverterStartup, ACurrentFolderRunsEveryStepAndShowsTheWindow) {
  // A failing start prints the captions of the prompts shown, which name the step that refused.
  ASSERT_TRUE(start()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{});
  // REGDATENAUSLESEN stores Visual "TRUE" when it finds none.
  EXPECT_EQ(calls, (std::vector<std::string>{"styles on", "pause 500", "language", "SETUP", "place default", "run"}));
  // The fixture's paths carry no closing slash; the start-up adds it.
  EXPECT_EQ(context.folders.data, data.string() + "/");
  EXPECT_EQ(context.folders.temp, temp.string() + "/");
  EXPECT_FALSE(context.switches.closeWithoutQuestion);
  EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "2627");
  EXPECT_FALSE(context.edition.KAPITEL_LISTE.empty());
}

TEST_F(ConverterStartup, AProgramFolderOnACdIsRefusedBeforeAnyWindow) {
  // The drive type worked out from 0x9660 is the one whose name closes the message below as
  // CD/DVD-ROM.
  const auto cd = [](const fs::path&) { return common::driveVerdict(platform::driveTypeOf(0x9660, false)); };
  EXPECT_FALSE(start(cd));
  EXPECT_FALSE(windowMade);
  // Asserted and not just expected, because last() needs a message to read.
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(last().caption, "Problem");
  EXPECT_TRUE(last().text.starts_with("Das Programm kann auf dem Medium\r\n")) << last().text;
  EXPECT_TRUE(last().text.ends_with("\r\nnicht ausgeführt werden.\r\nCD/DVD-ROM")) << last().text;
}

TEST_F(ConverterStartup, ASecondInstanceEndsAfterTheFamilyNoticeWithoutAQuestion) {
  // The other window belongs to the viewer, not to a converter, and still ends the start: programs
  // of the family exclude each other.
  desktop.windows = {{7, "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = /x/"}};
  std::ofstream(temp / "MATFIND.DBF") << "x";
  EXPECT_FALSE(start());
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{"Hinweis"});
  // A recorded "end" means that the window had already been made when the start was refused,
  // unlike the refusal for the drive.
  EXPECT_EQ(calls.back(), "end");
  EXPECT_TRUE(fs::exists(temp / "MATFIND.DBF")) << "the temp folder is not known yet";
}

TEST_F(ConverterStartup, TheDataPathMustBeStoredAndUsable) {
  setting("InstallPath", "");
  EXPECT_FALSE(start());
  EXPECT_EQ(last().caption, "Benutzer-Datenpfad");
  EXPECT_EQ(last().text,
            "Fehlender Eintrag des Datenpfades in der Registry.\r\n"
            "Möglicherweise ist das Programm nur für andere Benutzer dieses Rechners im Zugriff.\r\n"
            "Bitte kontaktieren Sie den Administrator. Abbruch des Programmes.");
  EXPECT_EQ(calls.back(), "end");

  // This folder is named in the settings but was not made, so the second start gets past the
  // missing entry and fails when it changes to the folder.
  const std::string missing = (t.dir / "Daten_2526/").string();
  setting("InstallPath", missing);
  t.prompter.clear();
  EXPECT_FALSE(start());
  EXPECT_EQ(last().caption, "Benutzer-Datenpfad");
  EXPECT_EQ(last().text, "es konnte nicht auf  " + missing + " gewechselt werden !");
}

TEST_F(ConverterStartup, WithoutTheCatalogueTheMemoCheckLooksForTheFoxProMemoFile) {
  // Table and memo file both go, so nothing in the folder tells which driver is in use. The start
  // falls back to Cdx, and the memo check therefore asks for QOR.FPT.
  for (const char* file : {"QOR.DBF", "QOR.FPT"}) fs::remove(data / file);
  EXPECT_FALSE(start());
  EXPECT_EQ(context.tables.defaultDriver, dbf::Driver::Cdx);
  EXPECT_EQ(last().caption, "MEMO-Daten");
  EXPECT_EQ(last().text, "QOR.FPT ist nicht vorhanden! Programmabbruch.");
  EXPECT_EQ(calls.back(), "end");
}

TEST_F(ConverterStartup, IndexFilesOfTheOtherDriverGoMemoFilesStay) {
  // Both files belong to the NTX driver. An index can be built again from its table, while a memo
  // file holds text that exists nowhere else, so just the first may be deleted.
  std::ofstream(data / "ALT.NTX") << "x";
  std::ofstream(data / "ALT.DBT") << "x";
  ASSERT_TRUE(start());
  EXPECT_FALSE(fs::exists(data / "ALT.NTX"));
  EXPECT_TRUE(fs::exists(data / "ALT.DBT"));
}

TEST_F(ConverterStartup, AChangedStructureSendsTheUserToTheViewer) {
  fs::remove(data / "GHKZ.DBF");
  common::catalog::CreationSettings creation;
  // START sets this folder itself, but the table is created before START runs.
  context.folders.data = data;
  // A GHKZ.DBF of another structure: the VORTEXT structure under its name.
  ASSERT_TRUE(common::catalog::DAT_CREATE(t.prompter, context, creation, data / "VORTEXT2", false));
  fs::rename(data / "VORTEXT2.DBF", data / "GHKZ.DBF");
  // The memo file has to follow its table to the new name, since the two are matched by their base
  // name.
  if (fs::exists(data / "VORTEXT2.FPT")) fs::rename(data / "VORTEXT2.FPT", data / "GHKZ.FPT");
  // Drops what the creation may have reported, so last() can only find a message of the start.
  t.prompter.clear();
  EXPECT_FALSE(start());
  EXPECT_EQ(last().caption, "Wichtiger Hinweis !");
  EXPECT_EQ(last().text,
            "Die Struktur einiger Datenbanken wurde in dieser Version verändert !\r\n"
            "Starten Sie zuerst den QOR-Viewer und folgen Sie den Anweisungen.");
  // Raised by the refusal, so the end of the window does not ask whether the user really wants to
  // leave.
  EXPECT_TRUE(context.switches.closeWithoutQuestion);
}

TEST_F(ConverterStartup, TheReindexMarkerStopsTheStartAndStays) {
  // The marker has no content; that the file exists is enough to stop the start.
  std::ofstream(data / "reindex.dat") << "";
  EXPECT_FALSE(start());
  EXPECT_EQ(last().caption, "Es wurde ein Datenupdate durchgeführt");
  EXPECT_EQ(last().text, "Es muss zuerst der QOR-Viewer zur Datenindizierung gestartet werden !");
  // The refusal leaves the marker in place, so another converter start would stop here too.
  EXPECT_TRUE(fs::exists(data / "reindex.dat"));
}

TEST_F(ConverterStartup, VisualStylesOnlyForExactlyTrueAndAStoredPlaceOnlyWithBothCoordinates) {
  // The comparison is case-sensitive: "true" turns the styles off, "TRUE" turns them on.
  setting("Visual", "true");
  // A left edge of 0 counts as not stored, so the window gets the default place although 40 is
  // there for the top.
  context.windowSettings().saveGeometry("NORM_WND", {0, 40, 800, 600});
  ASSERT_TRUE(start());
  EXPECT_EQ(calls.front(), "styles off");
  // Step 4, counted from 0, is the placing: styles, pause, language, SETUP, place.
  EXPECT_EQ(calls.at(4), "place default");

  setting("Visual", "TRUE");
  // A negative edge is a real coordinate, as on a screen to the left of the main one, and is used
  // as it stands.
  context.windowSettings().saveGeometry("NORM_WND", {-30, 40, 800, 600});
  calls.clear();
  ASSERT_TRUE(start());
  EXPECT_EQ(calls.front(), "styles on");
  EXPECT_EQ(calls.at(4), "place -30,40");
}

TEST_F(ConverterStartup, AfterAFailureTheCloseAsksNothingButCleansUpAndOffersTheRestart) {
  const fs::path viewer = context.folders.program / "QOR_VIEWER";
  std::ofstream(viewer) << "x";
  setting("LastExe", viewer.string());
  std::ofstream(temp / "MATFIND.DBF") << "x";
  std::ofstream(temp / "ALT.CDX") << "x";
  // The marker makes the start fail late enough for the temp folder to be known. In the
  // second-instance test MATFIND.DBF survives; here it is removed.
  std::ofstream(data / "reindex.dat") << "";
  t.prompter.answer(false);  // no restart
  EXPECT_FALSE(start());
  const auto& messages = t.prompter.messages();
  // One message for the marker and one for the restart offer. A third would mean that the close
  // had asked its usual question.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].caption, "QOR-Programm als User ausführen");
  EXPECT_EQ(messages[1].text, "Möchten Sie das Programm\r\n" + viewer.string() + "\r\njetzt wieder starten ?");
  EXPECT_FALSE(fs::exists(temp / "MATFIND.DBF"));
  EXPECT_FALSE(fs::exists(temp / "ALT.CDX"));
  EXPECT_EQ(context.windowSettings().loadGeometry("NORM_WND"), (common::WindowGeometry{10, 20, 830, 630}));
  // Emptied although the answer was No, so the same offer does not come up again at the next
  // close.
  EXPECT_EQ(stored("LastExe"), "");
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
}

}  // namespace
