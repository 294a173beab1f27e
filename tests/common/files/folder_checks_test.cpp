/*
 * Checks the creation of missing folder levels by PFADPRUEF and the write test of a folder by
 * SCHREIBTEST. Both work on real temporary folders. SCHREIBTEST talks to the user when the test
 * file cannot be made, so answers and folder choices are queued in the prompter before the call
 * and are used up in that order. Its result is the folder to use, or an empty path when the user
 * declines.
 */
#include "common/files/folder_checks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/write_probe.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::RecordingPrompter;

TEST(Pfadpruef, CreatesTheLevelsClosedBySeparators) {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  // A level counts only when a separator follows it: in "A/B" that is true of A, while B is left
  // alone and the call still succeeds.
  EXPECT_TRUE(common::PFADPRUEF(prompter, (dir / "A/B").string()));
  EXPECT_TRUE(fs::is_directory(dir / "A"));
  EXPECT_FALSE(fs::exists(dir / "A/B"));
  // Outer blanks are ignored, and the closing slash now makes C a level too.
  EXPECT_TRUE(common::PFADPRUEF(prompter, "  " + (dir / "A/B/C/").string() + " "));
  EXPECT_TRUE(fs::is_directory(dir / "A/B/C"));
  // An existing level in another case is not made a second time.
  EXPECT_TRUE(common::PFADPRUEF(prompter, (dir / "a/b/D/").string()));
  EXPECT_TRUE(fs::is_directory(dir / "A/B/D"));
  // On a file system that tells case apart, this shows that D went into the existing A/B and not
  // into a new a/b.
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(Pfadpruef, ReportsALevelThatCannotBeMade) {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  // A regular file takes the place of a level, so no folder can be made there or below it.
  std::ofstream(dir / "Datei") << "x";
  const std::string level = (dir / "Datei").string();
  // The message must name the level that failed, Datei, and not the deeper Sub.
  EXPECT_FALSE(common::PFADPRUEF(prompter, level + "/Sub/"));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Benutzer-Datenpfad");
  EXPECT_EQ(prompter.messages()[0].text,
            "akt.Laufwerk /\r\nDas Verzeichnis\r\n" + level + "\r\nkonnte nicht erstellt werden !");
}

TEST(Schreibtest, PassingFolderLeavesNoTestFile) {
  testing_support::TempDir dir;
  RecordingPrompter prompter;
  // Joining with an empty name adds a closing separator, which must come back unchanged.
  const fs::path folder = dir.path() / "";
  EXPECT_EQ(common::SCHREIBTEST(prompter, folder, "QOR-Datenbank"), folder);
  EXPECT_FALSE(fs::exists(dir / "TEST.TXV"));
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(Schreibtest, AsksAndTestsTheChosenFolder) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "gut");
  // This folder is never created, which is why the question carries the "not found" text.
  const fs::path bad = dir / "fehlt/";
  const std::string question = "Im QOR-Datenbank-Verzeichnis(Pfad)\r\n" + bad.string() +
                               "\r\nwird Schreib-/Lesezugriff benötigt. Eine Test-Datei konnte nicht erstellt werden."
                               "\r\nOS-Fehler: Die angegebene Datei wurde nicht gefunden"
                               "\r\nMöchten Sie selber einen, Ihnen bekannten, beschreibbaren Pfad wählen?"
                               "\r\nBei NEIN wird das Programm nicht ausgeführt, bzw. abgebrochen.";
  {
    RecordingPrompter prompter;
    prompter.answer(false);
    EXPECT_EQ(common::SCHREIBTEST(prompter, bad, "QOR-Datenbank"), fs::path());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Schreibtest");
    EXPECT_EQ(prompter.messages()[0].text, question);
  }
  {
    // Yes, no folder chosen: the given folder is tested again; Yes, a writable folder: that one is returned.
    RecordingPrompter prompter;
    // The queue serves two rounds and gives three boxes: the question, the notice that no folder
    // was chosen, and the question again.
    prompter.answer(true);
    prompter.choose(std::nullopt);
    prompter.answer(true);
    prompter.choose(dir / "gut");
    // A chosen folder comes back with a closing separator, although the choice had none.
    EXPECT_EQ(common::SCHREIBTEST(prompter, bad, "QOR-Datenbank"), fs::path((dir / "gut").string() + "/"));
    ASSERT_EQ(prompter.messages().size(), 3u);
    EXPECT_EQ(prompter.messages()[1].caption, "Verzeichnis-Auswahl");
    EXPECT_EQ(prompter.messages()[1].text, "Sie haben keinen gültigen neuen Pfad ausgewählt!\r\nDer vorherige Pfad\r\n" +
                                               bad.string() + "\r\nwird wieder hergestellt.\r\nEs erfolgt ein weiterer Schreibtest.");
    EXPECT_FALSE(fs::exists(dir / "gut" / "TEST.TXV"));
  }
}

TEST(Schreibtest, APlantedLinkIsNotFollowed) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "daten");
  std::ofstream(dir / "wertvoll.txt") << "Inhalt";
  fs::create_symlink(dir / "wertvoll.txt", dir / "daten/TEST.TXV");
  RecordingPrompter prompter;
  const fs::path folder = dir / "daten/";

  // The name TEST.TXV is taken by the link, but the folder itself is writable, so it must pass
  // without a question.
  EXPECT_EQ(common::SCHREIBTEST(prompter, folder, "QOR-Datenbank"), folder);

  // Six bytes are the length of "Inhalt". Writing through the link would have changed the size,
  // and a deleted target would make file_size throw.
  EXPECT_EQ(fs::file_size(dir / "wertvoll.txt"), 6u);
  EXPECT_TRUE(fs::is_symlink(dir / "daten/TEST.TXV"));
  // The link is the single entry left, so whatever file served for the test has been removed
  // again.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "daten"), fs::directory_iterator()), 1);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST(Schreibtest, ALeftoverOfThisUserIsReplacedAndTakenNamesFail) {
  testing_support::TempDir dir;
  std::ofstream(dir / "TEST.TXV") << "alt";
  RecordingPrompter prompter;
  // The old regular file is no obstacle: it is overwritten or replaced and then removed. The given
  // folder comes back as it was, with no separator added.
  EXPECT_EQ(common::SCHREIBTEST(prompter, dir.path(), "QOR-Datenbank"), dir.path());
  EXPECT_FALSE(fs::exists(dir / "TEST.TXV"));

  // Both names taken by folders: the test fails and asks.
  fs::create_directories(dir / "TEST.TXV");
  // Asking the platform for the second name keeps this test valid if the naming changes. With just
  // one name taken, the folder would pass.
  fs::create_directories(dir / platform::probeFallbackName("TEST.TXV"));
  prompter.answer(false);
  EXPECT_EQ(common::SCHREIBTEST(prompter, dir.path(), "QOR-Datenbank"), fs::path());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Schreibtest");
}

}  // namespace
