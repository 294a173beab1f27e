// The safety copy of a full import: made, put back on an incomplete run, removed on a complete one.
#include "common/dataservice/import/import_safety_copy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "tests/support/file_text.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using common::dataservice::ImportSafetyCopy;
using testing_support::fileText;
using testing_support::writeFileText;

// Short text files stand in the place of tables, since the copy deals with whole files and each
// state can be told by its text.
class SafetyCopy : public ::testing::Test {
 protected:
  // All members are initialised before this body runs, so the list and the folder declared further
  // down can be used here.
  SafetyCopy() {
    for (const auto& [name, text] : before) writeFileText(data() / name, text);
  }
  fs::path data() const { return dir.path() / "DATEN_2526/"; }
  // Gives names only. The data folder starts without subfolders, so whatever is listed later is a
  // copy folder.
  std::vector<fs::path> subfolders() const {
    std::vector<fs::path> result;
    for (const auto& entry : fs::directory_iterator(data())) {
      if (entry.is_directory()) result.push_back(entry.path().filename());
    }
    return result;
  }
  // What the run leaves: tables emptied, History.DBF erased, a new index file.
  void run() {
    writeFileText(data() / "QOR.DBF", "empty");
    writeFileText(data() / "qor.fpt", "");
    writeFileText(data() / "GHKZ.DBF", "DXL");
    fs::remove(data() / "history.dbf");
    writeFileText(data() / "INT_POS.CDX", "tag");
  }

  // Upper and lower case are mixed because file names on Linux differ by case, and the copy must
  // catch qor.fpt as well as QOR.DBF. VUZE_Notiz.txt is no part of the copy and is never touched
  // by the run, so it must come through unchanged.
  const std::map<std::string, std::string> before = {
      {"QOR.DBF", "positions"}, {"qor.fpt", "memos"},   {"ROHSTOFF.DBF", "raw"},
      {"GHKZ.DBF", "codes"},    {"history.dbf", "old"}, {"VUZE_Notiz.txt", "note"}};
  // A fixed time makes the folder name predictable. It matches the stamp of the folder the first
  // test creates beforehand, so that name is already taken.
  const std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::May / 1 / 2024};
  // Members are destroyed in reverse order, so the copy object goes before the folder it works in.
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  ImportSafetyCopy copy;
};

TEST_F(SafetyCopy, IncompleteRunGetsEveryFileBackAndTheFolderGoes) {
  fs::create_directory(data() / "Import_Sicherung_20240501_000000");  // left by a run that ended mid-way
  writeFileText(data() / "Import_Sicherung_20240501_000000/QOR.DBF", "older");
  ASSERT_TRUE(copy.make(data(), now));
  EXPECT_FALSE(fs::exists(copy.folder() / "VUZE_Notiz.txt"));
  EXPECT_TRUE(fs::exists(copy.folder() / "qor.fpt"));
  run();
  EXPECT_TRUE(copy.finish(prompter, true));
  for (const auto& [name, text] : before) EXPECT_EQ(fileText(data() / name), text) << name;
  EXPECT_EQ(fileText(data() / "Import_Sicherung_20240501_000000/QOR.DBF"), "older");
  // The one subfolder left is the older run's, its contents untouched; the new copy must neither
  // reuse nor remove it.
  EXPECT_EQ(subfolders().size(), 1u);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(SafetyCopy, CompleteRunRemovesTheFolderOnly) {
  ASSERT_TRUE(copy.make(data(), now));
  run();
  // False means the run was complete: the new contents stay, and only the copy goes.
  EXPECT_TRUE(copy.finish(prompter, false));
  EXPECT_EQ(fileText(data() / "QOR.DBF"), "empty");
  EXPECT_TRUE(subfolders().empty());
  EXPECT_FALSE(copy.made());
}

TEST_F(SafetyCopy, FailedCopyLeavesNoFolderAndNoCopy) {
  platform::CopyHooks hooks;
  int files = 0;
  hooks.copyFile = [&](const fs::path&, const fs::path&) {
    // The first file succeeds and the second reports a full disk, so a partly filled folder exists
    // that make has to clear away itself.
    return ++files == 2 ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
  };
  EXPECT_FALSE(copy.make(data(), now, hooks));
  EXPECT_FALSE(copy.made());
  EXPECT_TRUE(subfolders().empty());
  // Without a copy there is nothing to put back, so finish returns true even for an incomplete
  // run.
  EXPECT_TRUE(copy.finish(prompter, true));
}

TEST_F(SafetyCopy, FailedPutBackShowsTheCopyBoxAndKeepsTheFolder) {
  ASSERT_TRUE(copy.make(data(), now));
  // Taken before finish, so the check below does not depend on what the copy object remembers
  // afterwards.
  const fs::path folder = copy.folder();
  run();
  platform::CopyHooks hooks;
  hooks.copyFile = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); };
  EXPECT_FALSE(copy.finish(prompter, true, hooks));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  // QOR.DBF in the data folder now reads "empty", so this folder holds the only old version and
  // must outlast the failure.
  EXPECT_EQ(fileText(folder / "QOR.DBF"), "positions");
}

}  // namespace
