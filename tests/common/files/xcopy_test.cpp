/*
 * Runs PX_XCOPY on real files in a temporary folder and checks both the copied tree and the box
 * shown afterwards. The recording prompter stands in for the user, so the full message text can be
 * compared.
 */
#include "common/files/xcopy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RecordingPrompter;

TEST(PxXcopy, CopiesTheWholeTreeAndTellsTheCommandLine) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "DATEN_2324/Projekt");
  // The empty folder and the dot file below are what a plain walk over visible files would lose;
  // the reported command line names /E and /H for them.
  fs::create_directories(dir / "DATEN_2324/Leer");
  std::ofstream(dir / "DATEN_2324/QOR.DBF") << "qor";
  std::ofstream(dir / "DATEN_2324/.versteckt") << "h";
  std::ofstream(dir / "DATEN_2324/Projekt/P1.DBF") << "p1";
  // The trailing slashes matter to the message, which puts "*.*" directly behind each path.
  const fs::path source = dir / "DATEN_2324/", target = dir / "Backup/";
  RecordingPrompter prompter;
  EXPECT_TRUE(common::PX_XCOPY(prompter, source, target, true));
  EXPECT_TRUE(fs::exists(dir / "Backup/QOR.DBF"));
  EXPECT_TRUE(fs::exists(dir / "Backup/.versteckt"));
  EXPECT_TRUE(fs::exists(dir / "Backup/Projekt/P1.DBF"));
  EXPECT_TRUE(fs::is_directory(dir / "Backup/Leer"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "Der XCopy-Prozess\r\nxCopy  \"" + source.string() + "*.*\" \"" +
                                             target.string() + "*.*\" /E /Y /V /H /R\r\nwurde durchgeführt.");
}

TEST(PxXcopy, MissingSourceIsDoneAndAFailedCopyIsNot) {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  // A source that does not exist counts as success, and no box appears because the last argument
  // is left out.
  EXPECT_TRUE(common::PX_XCOPY(prompter, dir / "fehlt/", dir / "ziel/"));
  EXPECT_TRUE(prompter.messages().empty()) << "no messages unless asked for";

  fs::create_directories(dir / "quelle");
  std::ofstream(dir / "quelle/a.dbf") << "a";
  // "datei" is a regular file, so the target folder below it cannot be created and the copy has to
  // fail.
  std::ofstream(dir / "datei") << "x";
  EXPECT_FALSE(common::PX_XCOPY(prompter, dir / "quelle/", dir / "datei/ziel/", true));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
  EXPECT_EQ(prompter.messages()[0].text,
            "Der XCopy-Prozess konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = 5");
}

}  // namespace
