/*
 * Checks what confirmClose saves, asks and cleans up when the main window is to close. The fixture
 * fills a temporary download folder with files of chosen ages and fixes the current time, so the
 * age limit gives the same result on each run. The tests set the answer or the switch that
 * suppresses the question, call close() and compare the recorded settings, table calls and
 * remaining files.
 */
#include "viewer/shell/close_request.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/local_time.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/shell_fakes.h"

namespace {

using testing_support::RecordingPrompter;
using testing_support::RecordingSettings;
using testing_support::RecordingTables;
using testing_support::TempDir;
using namespace std::chrono_literals;

void touch(const std::filesystem::path& file, viewer::Clock::time_point changed) {
  // The temporary stream is closed at the end of this statement. It has to be, since a later flush
  // would overwrite the time set below.
  std::ofstream(file) << "x";
  // File times have their own clock and resolution, so the system time is converted and then cut
  // to the duration last_write_time takes.
  const auto fileTime = std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
      std::filesystem::file_time_type::clock::from_sys(changed));
  std::filesystem::last_write_time(file, fileTime);
}

using testing_support::localTime;

struct CloseFixture : ::testing::Test {
  RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  RecordingSettings settings;
  RecordingTables tables;
  TempDir downloads;
  viewer::Clock::time_point now = localTime(2026, 12, 10, 14, 5);

  void SetUp() override {
    // The blanks around the path have to be trimmed by the code under test, or the folder would
    // not be found.
    settings.values["Software\\SORBA\\QOR_ConnectC|DL_Path"] = "  " + downloads.path().string() + "  ";
    settings.saved["LastExe"] = "/opt/qor/QOR_Viewer.EXE";
    // 31 days ago late in the evening, 30 days ago early in the morning: the calendar day decides.
    touch(downloads / "A_Request.log", localTime(2026, 11, 9, 23, 50));
    // The different case of the name shows that the match ignores case.
    touch(downloads / "B_request.LOG", localTime(2026, 11, 9, 8, 0));
    // Already 30 days and 14 hours old at the fixed time, so a limit counted in hours would erase
    // it. By calendar days it stays.
    touch(downloads / "C_Request.log", localTime(2026, 11, 10, 0, 5));
    // Far older than the limit, but without the request part in its name, so it has to survive.
    touch(downloads / "Other.log", localTime(2026, 1, 1, 12, 0));
    touch(downloads / "LastUpdate.txt", now);
  }

  // Also checks in each test that pending events are pumped exactly when the question is not
  // suppressed. The negative coordinate shows that a position off the screen is stored unchanged.
  bool close() {
    bool pumped = false;
    const bool result =
        viewer::confirmClose(context, settings, tables, {10, -20, 1000, 700}, now, [&] { pumped = true; });
    EXPECT_EQ(pumped, !context.switches.closeWithoutQuestion);
    return result;
  }
};

TEST_F(CloseFixture, NoKeepsEverythingButGeometryAndLastSession) {
  prompter.answer(false);
  EXPECT_FALSE(close());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Question);
  EXPECT_EQ(prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(prompter.messages()[0].text, "Möchten Sie die Anwendung wirklich beenden ?");
  // Geometry and session time are written even though the user stays, so they do not depend on the
  // answer.
  EXPECT_EQ(context.windowSettings().loadGeometry("STANDARDSHELLWINDOW"), (common::WindowGeometry{10, -20, 1000, 700}));
  EXPECT_EQ(settings.saved["LastSession"], "10.12.2026 14:05");
  EXPECT_EQ(settings.saved["LastExe"], "/opt/qor/QOR_Viewer.EXE");
  EXPECT_TRUE(tables.calls.empty());
  EXPECT_TRUE(std::filesystem::exists(downloads / "A_Request.log"));
  EXPECT_TRUE(std::filesystem::exists(downloads / "LastUpdate.txt"));
}

TEST_F(CloseFixture, YesErasesTemporaryTablesOldLogsAndLastExe) {
  prompter.answer(true);
  EXPECT_TRUE(close());
  EXPECT_EQ(tables.calls, std::vector<std::string>{"deleteTempTables"});
  EXPECT_FALSE(std::filesystem::exists(downloads / "A_Request.log"));
  EXPECT_FALSE(std::filesystem::exists(downloads / "B_request.LOG"));
  EXPECT_TRUE(std::filesystem::exists(downloads / "C_Request.log"));
  EXPECT_TRUE(std::filesystem::exists(downloads / "Other.log"));
  // Erased although it was changed just now: the age limit does not apply to this file.
  EXPECT_FALSE(std::filesystem::exists(downloads / "LastUpdate.txt"));
  // SetUp put a path here, so the empty value shows that the close cleared it.
  EXPECT_EQ(settings.saved["LastExe"], "");
  EXPECT_EQ(settings.saved["LastSession"], "10.12.2026 14:05");
}

TEST_F(CloseFixture, YesWithoutDownloadFolderStillClearsLastExe) {
  // Removes the download path from the settings. The old log then stays, as the clean-up has no
  // folder to search.
  settings.values.clear();
  prompter.answer(true);
  EXPECT_TRUE(close());
  EXPECT_TRUE(std::filesystem::exists(downloads / "A_Request.log"));
  EXPECT_EQ(settings.saved["LastExe"], "");
}

TEST_F(CloseFixture, CloseWithoutQuestionAsksNothingAndKeepsLastExe) {
  context.switches.closeWithoutQuestion = true;
  EXPECT_TRUE(close());
  EXPECT_TRUE(prompter.messages().empty());
  // The vector comparison fixes the order too: the global tables are closed before the temporary
  // ones are deleted. After the question there is no closing call.
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"closeGlobalTables", "deleteTempTables"}));
  EXPECT_EQ(settings.saved["LastExe"], "/opt/qor/QOR_Viewer.EXE");
  EXPECT_TRUE(std::filesystem::exists(downloads / "A_Request.log"));
  EXPECT_EQ(context.windowSettings().loadGeometry("STANDARDSHELLWINDOW").width, 1000);
  EXPECT_EQ(settings.saved["LastSession"], "10.12.2026 14:05");
}

}  // namespace
