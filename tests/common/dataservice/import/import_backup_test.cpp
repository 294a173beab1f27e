/*
 * Tests BACKUP, which copies the whole data folder into a sibling folder whose name adds _Backup_
 * and the time to its own. Success is told through the desk's status display and failure through a
 * message box, so a run uses one of the two. A hook replaces the copying of single files to bring
 * about the failure.
 */
#include "common/dataservice/import/import_backup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/file_text.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/recording_update_desk.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileText;
using testing_support::writeFileText;

class ImportBackup : public ::testing::Test {
 protected:
  ImportBackup() {
    writeFileText(data() / "QOR.DBF", std::string(5000, 'q'));
    writeFileText(data() / "Struktur/STRUK_L.DBF", "struktur");
    // An empty folder is easily lost in a file-by-file copy, so it gets its own check.
    fs::create_directories(data() / "Download/leer");
  }
  fs::path data() const { return dir.path() / "DATEN_2526/"; }
  // The call passes no time, so this stamp has to match the clock of the recording desk.
  fs::path backup() const { return dir.path() / "DATEN_2526_Backup_20240501_143005/"; }

  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingUpdateDesk desk;
};

TEST_F(ImportBackup, CopiesTheDataFolderBesideItAndSaysWhere) {
  EXPECT_TRUE(common::BACKUP(prompter, desk, data()));
  EXPECT_EQ(fileText(backup() / "QOR.DBF"), std::string(5000, 'q'));
  EXPECT_EQ(fileText(backup() / "Struktur/STRUK_L.DBF"), "struktur");
  EXPECT_TRUE(fs::is_directory(backup() / "Download/leer"));
  ASSERT_EQ(desk.status.size(), 1u);
  EXPECT_EQ(desk.status[0].first, "Backup");
  EXPECT_EQ(desk.status[0].second, "Es wurde soeben ein Backup der aktuellen QOR-Daten im Ordner\r\n" +
                                       backup().string() +
                                       "\r\ndurchgeführt.\r\nSie können im QOR-Viewer ggf. auf diesen Pfad "
                                       "zurück schalten.");
  EXPECT_TRUE(prompter.messages().empty());

  writeFileText(data() / "QOR.DBF", "neu");  // a second backup within the second replaces the first's files
  EXPECT_TRUE(common::BACKUP(prompter, desk, data()));
  EXPECT_EQ(fileText(backup() / "QOR.DBF"), "neu");
}

TEST_F(ImportBackup, ACopyFailingHalfWayShowsOnlyTheFailure) {
  platform::CopyHooks hooks;
  hooks.copyFile = [](const fs::path& from, const fs::path& to) {
    // The disk counts as full for the nested file; other files are copied for real.
    if (from.filename() == "STRUK_L.DBF") return std::error_code(ENOSPC, std::generic_category());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return std::error_code();
  };
  EXPECT_FALSE(common::BACKUP(prompter, desk, data(), hooks));
  // The status text names the backup folder as usable, so it must not appear after a partial copy.
  EXPECT_TRUE(desk.status.empty());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Backup");
  EXPECT_EQ(prompter.messages()[0].text, "Ein Backup der QOR-Ursprungsdaten konnte nicht durchgeführt werden.");
}

}  // namespace
