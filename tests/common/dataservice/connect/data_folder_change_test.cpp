/*
 * Tests PSHZIELPFAD, which moves the user to another data folder by copying the present one and
 * then reporting the target through a callback. A yes copies into a new sibling folder named after
 * the data folder and the time, a no into a folder the user picks. The callback runs after a
 * complete copy, so a cancelled choice, a refused target or a failed copy leaves the old path in
 * force. The tests script the answers in the prompter and collect the callback's folders in
 * switched.
 */
#include "common/dataservice/connect/data_folder_change.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/file_text.h"
#include "tests/support/local_time.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;
using testing_support::writeFileText;

class DataFolderChange : public ::testing::Test {
 protected:
  DataFolderChange() : context(prompter, progress) {
    context.folders.data = dir / "DATEN_2425/";
    context.edition.DATEN_ZEITRAUM = "2425";
    // One file at the top and one in a subfolder show that the copy goes down the tree.
    writeFileText(context.folders.data / "QOR.DBF", std::string(5000, 'q'));
    writeFileText(context.folders.data / "Struktur/STRUK_L.DBF", "struktur");
  }
  // The passed time is fixed, which makes the folder name predictable: 14:30:05 on 1 May 2024
  // gives the suffix 20240501_143005.
  bool run(const platform::CopyHooks& hooks = {}) {
    return common::dataservice::PSHZIELPFAD(prompter, context, testing_support::localTime(2024, 5, 1, 14, 30, 5),
                                            [this](const fs::path& folder) { switched.push_back(folder); }, hooks);
  }
  fs::path proposed() const { return dir / "DATEN_2425_20240501_143005/"; }

  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  // Built from prompter and progress, so it has to be declared after both.
  common::Context context;
  std::vector<fs::path> switched;
};

TEST_F(DataFolderChange, YesCopiesIntoTheDatedFolderBesideAndSwitchesToIt) {
  prompter.answer(true);
  EXPECT_TRUE(run());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Änderung des Datenpfades");
  EXPECT_EQ(prompter.messages()[0].text,
            "Soll ein neuer Datenpfad angelegt werden ?\r\nJA = neuer Ordner DATEN_2425_20240501_143005\r\n"
            "NEIN = vorhandenen Ordner auswählen");
  EXPECT_EQ(fileText(proposed() / "QOR.DBF"), std::string(5000, 'q'));
  EXPECT_EQ(fileText(proposed() / "Struktur/STRUK_L.DBF"), "struktur");
  EXPECT_EQ(switched, std::vector<fs::path>{proposed()});
}

TEST_F(DataFolderChange, NoCopiesIntoTheChosenFolderAndACancelledChoiceDoesNothing) {
  prompter.answer(false);
  prompter.choose(dir / "Anders/");
  EXPECT_TRUE(run());
  EXPECT_EQ(fileText(dir / "Anders/QOR.DBF"), std::string(5000, 'q'));
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(fs::path(switched[0]).lexically_normal(), (dir / "Anders/").lexically_normal());

  prompter.answer(false);
  prompter.choose(std::nullopt);
  EXPECT_FALSE(run());
  // Still the one entry from the first run.
  EXPECT_EQ(switched.size(), 1u);
}

TEST_F(DataFolderChange, AFolderInsideTheDataFolderIsRefused) {
  prompter.answer(false);
  // A target below the source would be part of the tree being copied.
  prompter.choose(context.folders.data / "Struktur/");
  EXPECT_FALSE(run());
  EXPECT_TRUE(switched.empty());
  EXPECT_FALSE(fs::exists(context.folders.data / "Struktur/QOR.DBF"));
  EXPECT_EQ(prompter.messages().back().caption, "Fehler");
}

TEST_F(DataFolderChange, ACopyFailingHalfWayRemovesTheNewFolderAndKeepsTheDataPath) {
  platform::CopyHooks hooks;
  // Replaces the copy of single files: the nested file reports a full disk while others are really
  // copied.
  hooks.copyFile = [](const fs::path& from, const fs::path& to) {
    if (from.filename() == "STRUK_L.DBF") return std::error_code(ENOSPC, std::generic_category());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return std::error_code();
  };
  prompter.answer(true);
  EXPECT_FALSE(run(hooks));
  EXPECT_FALSE(fs::exists(proposed()));
  EXPECT_TRUE(switched.empty());
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].caption, "Fehler");
  EXPECT_EQ(prompter.messages()[1].text,
            "Die Daten konnten nicht vollständig kopiert werden. Der bisherige Datenpfad bleibt eingestellt.");

  writeFileText(dir / "Anders/eigen.txt", "bleibt");  // a chosen folder keeps what it held
  prompter.answer(false);
  prompter.choose(dir / "Anders/");
  // Cleaning up after the failure may remove a folder the run created, but not one that was there
  // before.
  EXPECT_FALSE(run(hooks));
  EXPECT_EQ(fileText(dir / "Anders/eigen.txt"), "bleibt");
  EXPECT_TRUE(switched.empty());
}

}  // namespace
