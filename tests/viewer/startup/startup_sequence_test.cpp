/*
 * Runs the viewer's start-up sequence on demo data in a temporary folder and checks what it leaves
 * behind. The fixture writes the settings, then run() builds a sequence around a recording shell,
 * a prompter with prepared answers and a replaceable update check. The doubles note calls,
 * messages and values during the start, and the tests compare them afterwards, together with
 * stored settings, context and files on disk. Answers must be queued before run(), because the
 * questions come up inside it. The last test stands apart and checks how stored window geometry
 * becomes a placement.
 */
#include "viewer/startup/startup_sequence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/settings/registry.h"
#include "platform/instance_registry.h"
#include "platform/write_probe.h"
#include "tests/support/file_text.h"
#include "tests/support/local_time.h"
#include "tests/support/recording_shell.h"
#include "tests/support/startup_doubles.h"
#include "tests/support/test_context.h"
#include "tests/support/update_timer_cases.h"
#include "viewer/startup/demo_data.h"
#include "viewer/startup/viewer_run.h"
#include "viewer/update/internet_update.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Steps whose order matters go into calls as text. Caption, disabled menu ids and placement are
// kept as values; setCaption and disableMenuItems leave no entry in calls, so comparing calls says
// nothing about when they ran.
class RecordingStartupShell final : public viewer::StartupShell {
 public:
  void setVisualStyles(bool on) override { calls.push_back(on ? "styles on" : "styles off"); }
  void loadLanguageModule() override {
    calls.push_back("language");
    // The hook lets a test look at the state in the middle of a start. It is checked first because
    // calling an empty std::function throws.
    if (onLanguage) onLanguage();
  }
  fs::path FOLDER(const fs::path& start) override {
    calls.push_back("FOLDER " + start.string());
    // Without a prepared choice the offered start folder comes back, as if the user had simply
    // confirmed it.
    return folderChoice.value_or(start);
  }
  std::string caption() const override { return m_caption; }
  void setCaption(const std::string& caption) override { m_caption = caption; }
  void disableMenuItems(const std::vector<int>& ids) override { disabled = ids; }
  void DELETETEMPDBF() override { calls.push_back("DELETETEMPDBF"); }
  // Only the file name is noted, so expectations do not depend on the temporary folder's path.
  void DOOPENFILE(const fs::path& file) override { calls.push_back("DOOPENFILE " + file.filename().string()); }
  void QOR_CONNECTC() override { calls.push_back("QOR_CONNECTC"); }
  void KORREKTUR(const std::vector<std::string>&, const std::string& date) override {
    calls.push_back("KORREKTUR " + date);
  }
  void place(const viewer::ShellPlacement& where) override {
    placement = where;
    calls.push_back("place");
  }
  void showStartNotice() override { calls.push_back("start notice"); }
  void endWindow() override { calls.push_back("endWindow"); }

  std::optional<fs::path> folderChoice;
  std::function<void()> onLanguage;
  std::vector<std::string> calls;
  std::vector<int> disabled;
  // Stays empty until place() runs, and an empty optional equals no placement, not even a default
  // one.
  std::optional<viewer::ShellPlacement> placement;

 private:
  std::string m_caption;
};

// 17.12.2026, 12:00 local time.
system_clock::time_point startTime() { return testing_support::localTime(2026, 12, 17, 12, 0); }

// Reduces the messages to their captions in the order shown, so that a test can compare the whole
// dialogue at once and a failed start can print it.
std::vector<std::string> captions(const testing_support::RecordingPrompter& prompter) {
  std::vector<std::string> out;
  for (const auto& message : prompter.messages()) out.push_back(message.caption);
  return out;
}

// A demo data folder DATEN_2627 set up as scripts/run does, a program folder and a temp folder.
struct StartupSequenceTest : ::testing::Test {
  // EXPECT_TRUE is used because the ASSERT macros return from the function and cannot be used in a
  // constructor. A failed demo installation is therefore reported, but the test body still runs.
  StartupSequenceTest() {
    context.folders.program = t.dir / "prog/";
    fs::create_directories(context.folders.program);
    fs::create_directories(t.dir / "temp");
    EXPECT_TRUE(viewer::installDemoData(t.prompter, context, data));
    setting("TempPath", (t.dir / "temp/").string());
    setting("URL", testing_support::kUpdateServer);
  }

  void setting(std::string_view name, std::string_view value) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", name, value);
  }
  std::string stored(std::string_view name) { return common::GETREG_EINZELWERT(context, "HKCU", "", name); }

  // Each call is a new start at the same fixed time, but context, settings, shell and prompter
  // keep what earlier starts left in them. Tests with several starts clear the lists they want to
  // compare whole. The update check is passed as it stands now, so a test can replace it between
  // two starts.
  bool run() {
    viewer::StartupSequence sequence(context, shell, desktop, update, startTime());
    return sequence.run();
  }

  // Must stay the first member: context and data below are initialised from it, and members are
  // initialised in the order of their declaration.
  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path data = t.dir / "DATEN_2627";
  RecordingStartupShell shell;
  testing_support::WindowListDesktop desktop;
  int updateRuns = 0;
  // The start must call the check as an automatic one, not a manual one. With false as the answer
  // the start goes on and stores the day in INTUpdate.
  viewer::UpdateCheck update = [this](bool manual) {
    EXPECT_FALSE(manual);
    ++updateRuns;
    return false;
  };
};

TEST_F(StartupSequenceTest, DemoFolderRunsEveryStepInOrder) {
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{});
  // The complete list is compared, so an additional or missing shell call fails here as well as a
  // changed order.
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{"styles on", "language", "DELETETEMPDBF", "place", "start notice"}));
  const std::string folder = (t.dir / "DATEN_2627/").string();
  EXPECT_EQ(shell.caption(), "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = " + folder);
  EXPECT_EQ(context.folders.data, folder);
  EXPECT_EQ(context.folders.download, folder + "Download/");
  EXPECT_EQ(context.folders.temp, (t.dir / "temp/").string());
  EXPECT_EQ(context.tables.defaultDriver, dbf::Driver::Cdx);
  EXPECT_EQ(context.edition.DATEN_ZEITRAUM, "2627");
  EXPECT_EQ(context.edition.KAPITEL_LISTE, "01,02,");
  EXPECT_TRUE(context.switches.preText);
  EXPECT_EQ(stored("QORVText"), "TRUE");
  // No service tool, no downloader, no maintainer mode.
  EXPECT_EQ(shell.disabled, (std::vector<int>{29139, 29122, 29132, 29133}));
  EXPECT_FALSE(context.switches.dataServiceAvailable);
  // Also proves that place() was called, since an optional without a value differs from a default
  // placement.
  EXPECT_EQ(shell.placement, viewer::ShellPlacement{});
  EXPECT_EQ(updateRuns, 1);
  EXPECT_EQ(stored("INTUpdate"), "17.12.2026");
  // Date and time come from the start time handed to the sequence, not from the clock, which makes
  // the exact text comparable.
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
  for (const char* table : {"VORLAUF.DBF", "ARTGRUP.DBF", "HERSTEAN.DBF", "LOHNMONT.DBF", "VEINTRAG.DBF", "DDS.DBF",
                            "METNOT.DBF", "LOHNSTD.DBF", "INPOS.CDX"}) {
    EXPECT_TRUE(fs::exists(data / table)) << table;
  }
}

// Four starts on one context, each stopped by a different obstacle. The prompter is cleared
// between them, while shell.calls keeps growing for the count at the end.
TEST_F(StartupSequenceTest, ChecksThatEndTheStart) {
  const std::string missing = (t.dir / "gone/").string();
  const std::string question =
      "Der gespeicherte Datenpfad des QOR-Viewers\r\n" + missing +
      "\r\nist nicht vorhanden, bzw. es kann nicht auf diesen gewechselt werden !\r\n\r\n"
      "Möchten Sie einen anderen Serverpfad auswählen ?  NEIN = Abbruch des Programmes.";

  // Answer No: the program ends. (The settings load has missed STDPARAM.DAT in the missing folder.)
  setting("InstallPath", missing);
  t.prompter.answer(false);
  EXPECT_FALSE(run());
  EXPECT_EQ(captions(t.prompter), (std::vector<std::string>{"Registry auslesen", "Benutzer-Datenpfad"}));
  // Message 0 is the complaint of the settings load, so the question about the folder is message
  // 1.
  EXPECT_EQ(t.prompter.messages()[1].text, question);

  // A newly chosen folder without QOR.DBF: "Problem" and the end.
  t.prompter.clear();
  const fs::path empty = t.dir / "empty/";
  fs::create_directories(empty);
  shell.folderChoice = empty;
  t.prompter.answer(true);
  EXPECT_FALSE(run());
  EXPECT_EQ(captions(t.prompter), (std::vector<std::string>{"Registry auslesen", "Benutzer-Datenpfad", "Problem"}));
  EXPECT_EQ(t.prompter.messages()[2].text,
            "Der gewählte Ordner\r\n" + empty.string() + "\r\n enthält keine QOR-Daten ! Programmabbruch.");
  // The folder dialog starts at the stored path, and as this is the last call, the shell was asked
  // for nothing after the choice was rejected.
  EXPECT_EQ(shell.calls.back(), "FOLDER " + missing);
  // A rejected folder must not replace the stored one.
  EXPECT_EQ(stored("InstallPath"), missing);

  // An empty data folder setting.
  t.prompter.clear();
  // No answer is queued for this start: the message about the missing entry ends it without a
  // folder being chosen.
  setting("InstallPath", "");
  EXPECT_FALSE(run());
  EXPECT_EQ(captions(t.prompter), (std::vector<std::string>{"Registry auslesen", "Benutzer-Datenpfad"}));
  EXPECT_TRUE(t.prompter.messages()[1].text.starts_with("Fehlender Eintrag oder Problem bei Zugriff"));

  // Another set-up version.
  t.prompter.clear();
  // The data folder is valid again, so the set-up version is the only thing left to stop the
  // start, and its message is the only one.
  setting("InstallPath", data.string());
  setting("Setup", "23/05/01");
  EXPECT_FALSE(run());
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{"Programm-Versionskonflikt !"});
  // Covers all four starts, because shell.calls was never cleared: none of them got as far as
  // placing the window.
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "place"), 0);
}

// The chosen path has no slash at its end, but it is stored and used with one. Expectations on the
// data folder therefore append it.
TEST_F(StartupSequenceTest, ChosenFolderWithCatalogueBecomesTheDataFolder) {
  setting("InstallPath", (t.dir / "gone/").string());
  shell.folderChoice = data;
  t.prompter.answer(true);
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(stored("InstallPath"), data.string() + "/");
  EXPECT_EQ(context.folders.data, data.string() + "/");
}

TEST_F(StartupSequenceTest, WriteTestOnAnotherFolderKeepsTheDataFolder) {
  // Folders under both names of the test file keep the test from writing, whoever runs it.
  fs::create_directories(data / "TEST.TXV");
  fs::create_directories(data / platform::probeFallbackName("TEST.TXV"));
  const fs::path other = t.dir / "other";
  fs::create_directories(other);
  setting("InstallPath", data.string() + "/");
  t.prompter.answer(true);
  // This choice is queued in the prompter, whereas the replacement for a missing data folder comes
  // from the shell's FOLDER.
  t.prompter.choose(other);
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter).front(), "Schreibtest");
  // The other folder serves the write test only. Context, stored setting and caption must all
  // still name the original data folder.
  EXPECT_EQ(context.folders.data, data.string() + "/");
  EXPECT_EQ(stored("InstallPath"), data.string() + "/");
  EXPECT_EQ(shell.caption(), "QOR-Viewer * Version 24/04/13 * aktueller Daten-Pfad = " + data.string() + "/");
}

TEST_F(StartupSequenceTest, TheInstanceIsSeenRightAfterTheFamilyCheck) {
  platform::InstanceRegistry instances(t.dir / "runtime");
  context.instances = &instances;
  std::vector<platform::RunningInstance> seen;
  // Runs inside loadLanguageModule, so seen holds the instances registered at that moment and not
  // those at the end of the start.
  shell.onLanguage = [&] { seen = instances.running(); };
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  ASSERT_EQ(seen.size(), 1u);
  // The registered caption has no data path yet; a completed start shows the path in the window
  // caption.
  EXPECT_EQ(seen[0].caption, "QOR-Viewer * Version 24/04/13");
  // The registry is a local object and is destroyed before the fixture's context, so the context
  // must not keep pointing to it.
  context.instances = nullptr;
}

TEST_F(StartupSequenceTest, LeftoversOfAReorganisationAreKeptAndNamed) {
  // A real table under the name TEMP.DBF plays the remnant of an interrupted run. The start must
  // still succeed, report it in one message and leave that name free.
  fs::copy_file(data / "QOR.DBF", data / "TEMP.DBF");
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  ASSERT_EQ(captions(t.prompter), std::vector<std::string>{"Hinweis"});
  EXPECT_TRUE(t.prompter.messages()[0].text.starts_with("Eine unterbrochene Datei-Reorganisation hat Dateien"));
  EXPECT_FALSE(fs::exists(data / "TEMP.DBF"));
}

TEST_F(StartupSequenceTest, AStartThatEndsEarlyExitsWithAFailureCode) {
  fs::remove(data / "QOR.FPT");
  t.prompter.answer(false);
  viewer::StartupSequence sequence(context, shell, desktop, update, startTime());
  int loops = 0;
  EXPECT_EQ(viewer::runViewer(sequence, [&loops] { return ++loops; }), 1);
  // The loop would return 1 on its first call too, so the exit code alone cannot tell a refused
  // start from a run. Only the untouched counter shows that the loop was not entered.
  EXPECT_EQ(loops, 0);
}

TEST_F(StartupSequenceTest, MissingCatalogueMemoAndNoEndsTheStart) {
  fs::remove(data / "QOR.FPT");
  t.prompter.answer(false);
  EXPECT_FALSE(run());
  const std::string folder = data.string() + "/";
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis und Anfrage");
  // The question names both files although only the memo file was removed. Answering No brings a
  // second message that names the memo file alone.
  EXPECT_EQ(t.prompter.messages()[0].text,
            "QOR.DBF und zugehörige QOR.FPT ist im\r\n" + folder +
                "\r\nnicht vorhanden!\r\n\r\nSollen jetzt neue aber leere Dateien erzeugt werden ?  NEIN = Abbruch "
                "des Programmes.");
  EXPECT_EQ(t.prompter.messages()[1].caption, "MEMO-Daten");
  EXPECT_EQ(t.prompter.messages()[1].text,
            "QOR.FPT ist im\r\n" + folder + "\r\nnicht vorhanden! Programmabbruch.");
  // The start ended before the window got its caption.
  EXPECT_TRUE(shell.caption().empty());
}

// The folder exists but holds no files, so Yes to the question about new files has to produce a
// usable set of tables and a start that runs to its last step.
TEST_F(StartupSequenceTest, EmptyDataFolderGetsNewTablesOnYes) {
  const fs::path empty = t.dir / "leer/DATEN_2627";
  fs::create_directories(empty);
  setting("InstallPath", empty.string() + "/");
  t.prompter.answer(true);
  t.prompter.choose(std::nullopt);  // the new LOHNMONT and VEINTRAG offer to take over another file's records
  t.prompter.choose(std::nullopt);
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  // Each new table is announced; the empty wage table is opened in the raw table editor to be filled.
  EXPECT_EQ(captions(t.prompter).at(1), "Hinweis und Anfrage");
  EXPECT_EQ(captions(t.prompter).at(2), "Datenbank-Überprüfung");
  EXPECT_EQ(captions(t.prompter).back(), "Zeitraum");
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "DOOPENFILE LOHNSTD.DBF"), shell.calls.end());
  EXPECT_TRUE(fs::exists(empty / "QOR.DBF"));
  EXPECT_TRUE(fs::exists(empty / "QOR.FPT"));
  EXPECT_EQ(shell.calls.back(), "start notice");
}

TEST_F(StartupSequenceTest, ReindexMarkerAndFilesOfTheOtherDriver) {
  testing_support::writeFileText(data / "reindex.dat", "");
  testing_support::writeFileText(data / "Daten26_cd.exe", "package");
  // Emptied on purpose: a size above 0 after the start proves that the index was built again.
  fs::resize_file(data / "INPOS.CDX", 0);
  testing_support::writeFileText(data / "INPOS.NTX", "stale");
  testing_support::writeFileText(data / "old.ntx", "stale");
  // Index files with the ending NTX go, in upper or lower case, but a DBT file holds memo text and
  // must survive with its content.
  testing_support::writeFileText(data / "ALT.DBT", "memo");
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{"Hinweis"});  // "bin fix und fertig ..."
  EXPECT_FALSE(fs::exists(data / "reindex.dat"));
  EXPECT_FALSE(fs::exists(data / "Daten26_cd.exe"));
  EXPECT_GT(fs::file_size(data / "INPOS.CDX"), 0u);
  EXPECT_FALSE(fs::exists(data / "INPOS.NTX"));
  EXPECT_FALSE(fs::exists(data / "old.ntx"));
  EXPECT_EQ(testing_support::fileText(data / "ALT.DBT"), "memo");
}

TEST_F(StartupSequenceTest, UpdateCheck) {
  const common::Date today = common::Date::fromYmd(2026, 12, 17);
  // The last update is five days old. With an interval of 7 days no check is due; with 5 days, set
  // below, it is, so the day on which the interval is reached already counts.
  setting("UpdateDatum", (today + (-5)).text());
  setting("Intervall", "7");
  ASSERT_TRUE(run());
  EXPECT_EQ(updateRuns, 0);
  // The day is stored even though no check ran.
  EXPECT_EQ(stored("INTUpdate"), "17.12.2026");

  // Offered but not started (declined): the start goes on and INTUpdate stays.
  setting("Intervall", "5");
  // Emptied so that a write by the next start would show.
  setting("INTUpdate", "");
  update = [this](bool) {
    ++updateRuns;
    return true;
  };
  ASSERT_TRUE(run());
  EXPECT_EQ(updateRuns, 1);
  EXPECT_EQ(stored("INTUpdate"), "");
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "endWindow"), 0);

  // Started: the program ends through the shell's close path, before LastSession and the start notice.
  shell.calls.clear();
  setting("LastSession", "");
  update = [this](bool) {
    // Both replaced checks return true; this switch alone tells a started update from a declined
    // one.
    context.switches.closeWithoutQuestion = true;
    return true;
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(shell.calls.back(), "endWindow");
  EXPECT_EQ(stored("LastSession"), "");

  // Switched off.
  context.switches.closeWithoutQuestion = false;
  updateRuns = 0;
  setting("PRGUpdate", "FALSE");
  // With 0 days the interval holds nothing back, which leaves PRGUpdate as the reason why no check
  // runs.
  setting("Intervall", "0");
  ASSERT_TRUE(run());
  EXPECT_EQ(updateRuns, 0);
}

// No installer wrote the update settings: the start runs no check, so it shows none of its faults.
TEST_F(StartupSequenceTest, AFirstStartWithoutUpdateSettingsRunsNoCheck) {
  setting("URL", "");
  testing_support::RecordingShell requests;
  // Calls the real update function, so if the start ran the check after all, its messages would
  // appear in the prompter and fail the test.
  update = [&](bool) {
    ++updateRuns;
    return viewer::INTERNETUPDATE(t.prompter, context, requests, viewer::kProgramKey);
  };
  ASSERT_TRUE(run());
  EXPECT_EQ(updateRuns, 0);
  EXPECT_EQ(captions(t.prompter), std::vector<std::string>{});
  EXPECT_EQ(stored("INTUpdate"), "17.12.2026");
}

TEST_F(StartupSequenceTest, SwitchesFromTheSettings) {
  // Lower case counts as on, just like TRUE.
  setting("Visual", "true");
  setting("StartWnd", "FALSE");
  setting("Alarm", "FALSE");
  ASSERT_TRUE(run()) << ::testing::PrintToString(captions(t.prompter));
  // The start notice is missing because StartWnd is FALSE; the other steps are unchanged.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"styles on", "language", "DELETETEMPDBF", "place"}));
  EXPECT_FALSE(context.switches.alarm);

  shell.calls.clear();
  setting("Visual", "FALSE");
  // An empty setting turns the alarm back on, so only an explicit FALSE switches it off here.
  setting("Alarm", "");
  ASSERT_TRUE(run());
  EXPECT_EQ(shell.calls.front(), "styles off");
  EXPECT_TRUE(context.switches.alarm);
}

// The first two numbers are the position, the last two the size, and each pair is used only if
// neither of its numbers is 0. So {40, 0, 900, 500} keeps the size and drops the position, while
// {-8, 20, 900, 0} does the reverse, as a negative number is valid. In these cases with stored
// values the last flag is true for a first number of 0 or -8 and false for 40.
TEST(ShellPlacement, FromStoredGeometry) {
  using viewer::ShellPlacement;
  EXPECT_EQ(viewer::shellPlacement({0, 0, 0, 0}), ShellPlacement{});
  EXPECT_EQ(viewer::shellPlacement({0, 0, 1000, 600}), (ShellPlacement{true, 1000, 600, false, 0, 0, true}));
  EXPECT_EQ(viewer::shellPlacement({40, 30, 900, 500}), (ShellPlacement{true, 900, 500, true, 40, 30, false}));
  EXPECT_EQ(viewer::shellPlacement({-8, 20, 900, 0}), (ShellPlacement{false, 0, 0, true, -8, 20, true}));
  EXPECT_EQ(viewer::shellPlacement({40, 0, 900, 500}), (ShellPlacement{true, 900, 500, false, 0, 0, false}));
}

}  // namespace
