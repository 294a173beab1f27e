/*
 * Exercises backup and restore on folders in a temporary directory. A line built by
 * copyCommandLine goes to runBackup, whose outcome carries success, exit code, failure text and
 * notes, and reportBackupOutcome turns that outcome into message boxes. A restore is normally all
 * or nothing: the data are staged beside the data folder and swapped in by renames, and
 * recoverRestoreSwap settles a swap that was cut off. Where no staging folder can be made, the
 * files are copied straight into the data folder. Snapshots taken before and after show what
 * changed.
 */
#include "common/backup/data_backup.h"
#include "common/backup/restore_swap.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "common/files/copy_command.h"
#include "dbf/table.h"
#include "tests/support/file_text.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

using common::BackupMode;
using common::CopyProgram;

using testing_support::writeFileText;

// A table with a memo field and one record whose memo holds text.
void writeMemoTable(const fs::path& path, const std::string& text) {
  // Lets a caller name a folder that does not exist yet, as SetUp does with Projekt. A failed
  // ASSERT below leaves only this helper; the calling test runs on.
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(dbf::Table::create(path, {{"NAME", 'C', 10, 0}, {"TEXT", 'M', 10, 0}}, dbf::Driver::Cdx).isOk());
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(path, {}, table).isOk());
  ASSERT_TRUE(table->appendBlank().isOk());
  ASSERT_TRUE(table->putString("NAME", text).isOk());
  ASSERT_TRUE(table->putMemo("TEXT", text + " Langtext").isOk());
  ASSERT_TRUE(table->close().isOk());
}

// Every entry below the folder: its bytes (folders "<Ordner>") and its modification time.
using Snapshot = std::map<std::string, std::pair<std::string, fs::file_time_type>>;

// Keys are relative to the folder, so snapshots of two different folders can be compared directly.
// Since file times are part of the value, equality also demands that a copy keeps the modification
// times.
Snapshot snapshot(const fs::path& folder) {
  Snapshot out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = entry.path().lexically_relative(folder).string();
    // A folder's own time changes whenever an entry is added or removed in it, so folders get a
    // fixed default time and count by their presence only.
    out[relative] = {entry.is_directory() ? "<Ordner>" : testing_support::fileText(entry.path()),
                     entry.is_directory() ? fs::file_time_type{} : entry.last_write_time()};
  }
  return out;
}

// The fixture's members are initialised in the order they are declared: dir must stay first,
// because data and backup are built from it. The restore's work folders appear in data's parent,
// QOR, and not in dir itself.
struct DataBackupTest : ::testing::Test {
  testing_support::TempDir dir;
  fs::path data = dir / "QOR" / "DATEN_2122";
  fs::path backup = dir / "SICHERUNG";

  // The data folder holds the kinds of entry a copy could lose: a table with its memo and index, a
  // table without either, a hidden file, a subfolder with a table of its own, and the empty folder
  // Download, which only a copy with /E brings along.
  void SetUp() override {
    writeMemoTable(data / "QOR.DBF", "Position");
    ASSERT_TRUE(dbf::Table::create(data / "ELDANORM.DBF", {{"ARTNR", 'C', 15, 0}}, dbf::Driver::Cdx).isOk());
    writeFileText(data / "QOR.CDX", "index of QOR");
    writeFileText(data / "STDPARAM.DAT", "[PARAM]");
    writeFileText(data / ".versteckt", "hidden");
    writeMemoTable(data / "Projekt" / "TEST1.DBF", "Projekt");
    fs::create_directories(data / "Download");
  }

  static std::string line(CopyProgram program, const fs::path& from, const fs::path& to, const char* options) {
    return common::copyCommandLine(program, from.string(), to.string(), options);
  }

  // Both names lie beside the data folder. One left behind would look like a cut-off swap to the
  // next recoverRestoreSwap, so finished restores and failed ones alike must remove them.
  void expectNoWorkFolders() {
    EXPECT_FALSE(fs::exists(data.parent_path() / common::kRestoreStagingName));
    EXPECT_FALSE(fs::exists(data.parent_path() / common::kRestoreAsideName));
  }
};

TEST_F(DataBackupTest, BackupThenRestoreGivesTheSameFiles) {
  const Snapshot original = snapshot(data);
  // The quoted folders carry the direction: a backup goes from data to backup, and the restore
  // below swaps the two arguments.
  const auto saved = common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V"));
  ASSERT_TRUE(saved.ok) << saved.failure;
  EXPECT_EQ(snapshot(backup), original);

  // Work after the backup: a changed table and memo, a lost project, a new index file, a new table.
  fs::remove(data / "QOR.DBF");
  // Table and memo are both deleted so that writeMemoTable builds a new pair, not a new table
  // beside the old memo.
  fs::remove(data / "QOR.FPT");
  writeMemoTable(data / "QOR.DBF", "Geaendert");
  fs::remove_all(data / "Projekt");
  // The backup has neither of these two files, yet they fare differently under /E without /MIR:
  // the index file must go, the table must stay.
  writeFileText(data / "NEU.CDX", "stale index");
  writeFileText(data / "NEU.DBF", "kept");

  const auto restored = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, data, " /E /H /R /Y /V"));
  ASSERT_TRUE(restored.ok) << restored.failure;
  Snapshot expected = original;
  // NEU.DBF is newer than the backup, so its entry is taken from the restored folder. Had the
  // restore lost the file, operator[] would yield an empty entry under a key that the snapshot
  // below lacks, and the comparison would fail.
  expected["NEU.DBF"] = snapshot(data)["NEU.DBF"];
  EXPECT_EQ(snapshot(data), expected) << "the old index file is gone, the new table stays";
  expectNoWorkFolders();
}

// Under /MIR the restore also deletes what the source lacks, here one file at the top and one
// inside a folder that both sides have.
TEST_F(DataBackupTest, RobocopyMirrorRestoreDropsWhatTheBackupLacksAndLogs) {
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
  const Snapshot original = snapshot(data);
  writeFileText(data / "EXTRA.TXT", "extra");
  writeFileText(data / "Projekt" / "P2.DBF", "extra project");
  const fs::path log = dir / "Robo.TXT";
  // The joined option string is a temporary, but it lives until the end of this full expression,
  // so the pointer from c_str() is valid while line() uses it.
  const auto restored = common::runBackup(
      BackupMode::Restore, line(CopyProgram::Robocopy, backup, data, (" /MIR /LOG:\"" + log.string() + "\"").c_str()));
  ASSERT_TRUE(restored.ok) << restored.failure;
  EXPECT_EQ(snapshot(data), original);
  const std::string text = testing_support::fileText(log);
  // Removed files are logged by their path relative to the target, with CRLF line ends, and are
  // counted in the closing summary.
  EXPECT_NE(text.find("\t*EXTRA Datei\t\tEXTRA.TXT\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t*EXTRA Datei\t\tProjekt/P2.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Entfernt: 2   Fehler: 0\r\n"), std::string::npos) << text;
  expectNoWorkFolders();
}

TEST_F(DataBackupTest, AFailedRestoreLeavesTheDataFolderAsItWasAndSaysSo) {
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
  // Makes the data folder differ from the backup, so that a restore which got part of the way
  // would show in the comparison with before.
  writeFileText(data / "NEU.DBF", "work since the backup");
  const Snapshot before = snapshot(data);

  struct Case {
    const char* name;
    std::function<void()> prepare;
    platform::CopyHooks hooks;
    // Empty when the exact text is not compared; the loop then only looks for "(und " in it.
    std::string failure;
  };
  platform::CopyHooks breakHalfWay;
  // The hook is copied into the case table. The shared pointer makes the copies count on one
  // counter, where a captured int would give each its own.
  auto copies = std::make_shared<int>(0);
  breakHalfWay.copyFile = [copies](const fs::path& from, const fs::path& to) -> std::error_code {
    // The first three files are copied and every call from the fourth on reports a full disk, so
    // the restore breaks with its work half done.
    if (++*copies > 3) return std::make_error_code(std::errc::no_space_on_device);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec;
  };
  // The cases share one backup and must run in this order: the memo deleted by the first stays
  // missing in the second, and the third deletes the whole folder.
  const Case cases[] = {
      {"memo missing", [&] { fs::remove(backup / "QOR.FPT"); }, {},
       "Im Quell-Verzeichnis fehlt die Datei\r\n" + (backup / "QOR.FPT").string()},
      {"copy breaks", [] {}, breakHalfWay, ""},
      {"source missing", [&] { fs::remove_all(backup); }, {},
       "Das Quell-Verzeichnis\r\n" + backup.string() + "\r\nist nicht vorhanden."},
  };
  for (const Case& c : cases) {
    c.prepare();
    const auto outcome =
        common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, data, " /E /H /R /Y /V"), c.hooks);
    EXPECT_TRUE(outcome.started) << c.name;
    EXPECT_FALSE(outcome.ok) << c.name;
    // XCopy failures carry exit code 5 here; the failed Robocopy backup further down has 8.
    EXPECT_EQ(outcome.exitCode, 5) << c.name;
    if (!c.failure.empty()) {
      EXPECT_EQ(outcome.failure, c.failure) << c.name;
    } else {
      EXPECT_NE(outcome.failure.find("(und "), std::string::npos) << outcome.failure;
    }
    EXPECT_EQ(snapshot(data), before) << c.name;
    expectNoWorkFolders();

    testing_support::RecordingPrompter prompter;
    common::reportBackupOutcome(prompter, BackupMode::Restore, outcome);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Fehler");
    // The last sentence is added when a failed restore left the target as it was. It is a promise
    // to the user, which the snapshot comparison above backs.
    EXPECT_EQ(prompter.messages()[0].text,
              "Der XCopy-Prozess konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = 5\r\n\r\n" +
                  outcome.failure + "\r\n\r\nDas Ziel-Verzeichnis wurde nicht verändert.");
  }
}

TEST_F(DataBackupTest, RestoreBringsInTheProjectFolderBesideTheSource) {
  // The source gets a parent folder of its own, because the restore looks for a folder Projekt
  // beside the source. The other tests use SICHERUNG directly below dir, where no such folder
  // exists.
  const fs::path source = dir / "Archiv" / "DATEN_2021";
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, source, " /E /H /R /Y /V")).ok);
  writeFileText(dir / "Archiv" / "Projekt" / "KUNDE.PRJ", "project beside");
  const auto outcome = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, source, data, " /E /H /R /Y /V"));
  ASSERT_TRUE(outcome.ok) << outcome.failure;
  EXPECT_EQ(testing_support::fileText(data / "Projekt" / "KUNDE.PRJ"), "project beside");
  // The neighbouring folder is merged into the Projekt folder that came with the source; it does
  // not replace it.
  EXPECT_TRUE(fs::exists(data / "Projekt" / "TEST1.DBF"));

  testing_support::RecordingPrompter prompter;
  common::reportBackupOutcome(prompter, BackupMode::Restore, outcome);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "Der XCopy-Prozess wurde durchgeführt.");
  EXPECT_EQ(prompter.messages()[1].text, "Projektpfad verschoben, Programm bitte neu starten !");

  // Without a project folder beside the source nothing was moved, and nothing is said about it.
  fs::remove_all(dir / "Archiv" / "Projekt");
  const auto without = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, source, data, " /E /H /R /Y /V"));
  ASSERT_TRUE(without.ok) << without.failure;
  EXPECT_FALSE(without.projectsCopied);
  prompter.clear();
  common::reportBackupOutcome(prompter, BackupMode::Restore, without);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text, "Der XCopy-Prozess wurde durchgeführt.");
}

TEST_F(DataBackupTest, AFailedBackupIsAFailure) {
  // The target lies inside the source, so copying would keep meeting its own output. The run
  // counts as started and failed, and the target folder must not even be created.
  const auto outcome =
      common::runBackup(BackupMode::Backup, line(CopyProgram::Robocopy, data, data / "Sicherung", " /E"));
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.exitCode, 8);
  EXPECT_EQ(outcome.failure, (data / "Sicherung").string() + "\r\nQuell- und Ziel-Verzeichnis liegen ineinander.");
  EXPECT_FALSE(fs::exists(data / "Sicherung"));

  testing_support::RecordingPrompter prompter;
  common::reportBackupOutcome(prompter, BackupMode::Backup, outcome);
  ASSERT_EQ(prompter.messages().size(), 1u);
  // Unlike a failed restore, a failed backup says nothing about the target being unchanged.
  EXPECT_EQ(prompter.messages()[0].text,
            "Der RoboCopy-Prozess konnte nicht korrekt durchgeführt werden.\r\nExit-Fehler = 8\r\n\r\n" +
                outcome.failure);

  // The folder for the log file does not exist, so the run ends before any copying: started stays
  // false, the box has a shorter text without exit code, and no backup folder appears.
  const auto unreadable = common::runBackup(BackupMode::Backup, "Robocopy \"" + data.string() + "\" \"" +
                                                                    backup.string() + "\" /LOG:\"/nicht/da/Robo.TXT\"");
  EXPECT_FALSE(unreadable.started);
  prompter.clear();
  common::reportBackupOutcome(prompter, BackupMode::Backup, unreadable);
  EXPECT_EQ(prompter.messages()[0].text, "Der RoboCopy-Prozess konnte nicht ausgeführt werden.");
  EXPECT_FALSE(fs::exists(backup));
}

// A table's files come from one side only: a source that holds some of a table's files but not the table,
// or a table but not its memo file, is refused, whether the table is the suite's own or not, and the data
// folder stays as it was.
TEST_F(DataBackupTest, RestoreNeverPairsATableWithAnotherStatesMemoOrIndex) {
  // KUNDEN is a table the fixture does not set up; it shows that the check works from the files
  // found and not from a fixed list of names.
  writeMemoTable(data / "KUNDEN.DBF", "Kunde");
  writeFileText(data / "KUNDEN.CDX", "index of KUNDEN");
  const Snapshot before = snapshot(data);
  struct Case {
    const char* name;
    std::vector<const char*> removed;
    const char* missing;
  };
  const Case cases[] = {
      {"table missing, its memo and index there", {"QOR.DBF"}, "QOR.DBF"},
      {"table and memo missing, its index there", {"QOR.DBF", "QOR.FPT"}, "QOR.DBF"},
      {"memo of another table missing", {"KUNDEN.FPT"}, "KUNDEN.FPT"},
      {"another table and its memo missing, its index there", {"KUNDEN.DBF", "KUNDEN.FPT"}, "KUNDEN.DBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case takes files away from the backup, so it is built afresh; otherwise the gaps of
    // earlier cases would add up.
    fs::remove_all(backup);
    ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
    // This index file has no table of its own name. The failures expected below name only QOR and
    // KUNDEN files, so INPOS.CDX must not cause a demand for an INPOS.DBF.
    writeFileText(backup / "INPOS.CDX", "index of the backup's QOR.DBF");
    for (const char* name : c.removed) fs::remove(backup / name);

    const auto outcome =
        common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, data, " /E /H /R /Y /V"));
    EXPECT_FALSE(outcome.ok);
    // Where table and memo are both gone, the table is the one named: without QOR.DBF and QOR.FPT
    // the message gives QOR.DBF.
    EXPECT_EQ(outcome.failure, "Im Quell-Verzeichnis fehlt die Datei\r\n" + (backup / c.missing).string());
    EXPECT_EQ(snapshot(data), before);
    expectNoWorkFolders();
  }
}

// A restore killed between the two renames of its swap leaves no data folder, the old data set aside and the
// restored data staged; the next start (or restore) puts the data folder back, finishing the restore.
TEST_F(DataBackupTest, ASwapCutOffBetweenItsRenamesIsCompleted) {
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
  const Snapshot restored = snapshot(backup);
  const fs::path staging = data.parent_path() / common::kRestoreStagingName;
  const fs::path aside = data.parent_path() / common::kRestoreAsideName;
  // Rebuilds the state after the first rename: the staged data are complete, the old folder has
  // its set-aside name, and data does not exist.
  auto cutOffSwap = [&] {
    fs::remove_all(staging);
    fs::copy(backup, staging, fs::copy_options::recursive);
    fs::rename(data, aside);
  };

  cutOffSwap();
  const std::string message = common::recoverRestoreSwap(data);
  EXPECT_EQ(message, "Eine unterbrochene Rücksicherung wurde abgeschlossen:\r\n" + data.string() +
                         "\r\nenthält die zurückgesicherten Daten.");
  ASSERT_TRUE(fs::is_directory(data));
  // fs::copy does not promise to keep modification times, so the staged files may differ from the
  // backup in that part of the snapshot. Only the number of entries is compared.
  EXPECT_EQ(snapshot(data).size(), restored.size());
  expectNoWorkFolders();
  EXPECT_EQ(common::recoverRestoreSwap(data), "") << "nothing left to do";

  // Only the set-aside folder: the old data go back.
  fs::rename(data, aside);
  // Appending an empty path gives data a trailing separator; the work folders beside it must still
  // be found.
  EXPECT_NE(common::recoverRestoreSwap(data / ""), "");
  EXPECT_TRUE(fs::exists(data / "QOR.DBF"));
  expectNoWorkFolders();

  // A staging folder alone is no swap: the data folder is missing for another reason.
  fs::rename(data, dir / "elsewhere");
  fs::create_directories(staging);
  EXPECT_EQ(common::recoverRestoreSwap(data), "");
  EXPECT_FALSE(fs::exists(data));
  fs::remove_all(staging);
  // Puts the data folder back, as the next step renames it once more.
  fs::rename(dir / "elsewhere", data);

  // A restore started over the cut-off swap puts the data folder back first.
  cutOffSwap();
  const auto outcome = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, data, " /E /H /R /Y /V"));
  ASSERT_TRUE(outcome.ok) << outcome.failure;
  // The completed swap is reported as a note of the successful restore, so the user learns of it
  // although the requested restore then ran as usual.
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_EQ(outcome.notes[0].rfind("Eine unterbrochene Rücksicherung wurde abgeschlossen", 0), 0u);
  expectNoWorkFolders();
}

TEST_F(DataBackupTest, AnUnreadableTableOfAnotherProgramIsNamedNotARefusal) {
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
  // These bytes are no table at all. Unlike a missing memo, that does not stop the restore: the
  // file is named in a note, and the changed STDPARAM.DAT proves that the rest came across.
  writeFileText(backup / "FREMD.DBF", "no table");
  writeFileText(backup / "STDPARAM.DAT", "[NEU]");

  const auto outcome = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, data, " /E /H /R /Y /V"));

  ASSERT_TRUE(outcome.ok) << outcome.failure;
  EXPECT_EQ(testing_support::fileText(data / "STDPARAM.DAT"), "[NEU]");
  ASSERT_EQ(outcome.notes.size(), 1u);
  EXPECT_TRUE(outcome.notes[0].starts_with("Die Tabelle\r\n" + (backup / "FREMD.DBF").string() +
                                           "\r\nim Quell-Verzeichnis ist nicht lesbar ("))
      << outcome.notes[0];
  testing_support::RecordingPrompter prompter;
  common::reportBackupOutcome(prompter, BackupMode::Restore, outcome);
  ASSERT_EQ(prompter.messages().size(), 2u) << "no project folder beside the source: nothing moved, nothing said";
  EXPECT_EQ(prompter.messages()[1].text, outcome.notes[0]);
}

TEST_F(DataBackupTest, AMirrorCountsWhatItWouldDelete) {
  ASSERT_TRUE(common::runBackup(BackupMode::Backup, line(CopyProgram::XCopy, data, backup, " /E /H /R /Y /V")).ok);
  writeFileText(backup / "FOTO.JPG", "a file of the stick");
  writeFileText(backup / "Urlaub" / "1.JPG", "1");
  writeFileText(backup / "Urlaub" / "2.JPG", "2");
  writeFileText(backup / "Projekt" / "ALT.PRJ", "old project");

  // Four files are extra in the target but the count is 3, which fits the folder Urlaub counting
  // once, beside FOTO.JPG and Projekt/ALT.PRJ. Without /MIR, or with a target that does not exist
  // yet, there is nothing to delete.
  EXPECT_EQ(common::countMirrorRemovals(line(CopyProgram::Robocopy, data, backup, " /MIR")), 3);
  EXPECT_EQ(common::countMirrorRemovals(line(CopyProgram::Robocopy, data, backup, " /E")), 0);
  EXPECT_EQ(common::countMirrorRemovals(line(CopyProgram::Robocopy, data, dir / "neu", " /MIR")), 0);
}

TEST_F(DataBackupTest, WithoutRoomBesideTheDataFolderTheRestoreCopiesIn) {
  // A data folder whose neighbour names are too long for the system: the staging folder cannot be made
  // there, whoever runs the test, while the data folder's own files can.
  const std::size_t limit = PATH_MAX - 1;
  // Chosen so that parent, a slash and the staging name come to limit + 1, one character too many.
  // With a PATH_MAX of 4096 and a staging name of 20 characters, parentLength is 4075, and 4075 +
  // 1 + 20 is 4096 against a limit of 4095.
  const std::size_t parentLength = limit - std::string("/").size() - std::string(common::kRestoreStagingName).size() + 1;
  fs::path parent = dir.path();
  while (parent.string().size() + 101 < parentLength) parent /= std::string(100, 'p');
  // Fills up to the exact length. The loop stops with at most 100 characters to go, so this name,
  // like the others, stays below the usual limit for a single name.
  parent /= std::string(parentLength - parent.string().size() - 1, 'q');
  ASSERT_EQ(parent.string().size(), parentLength);
  // The one-letter name matters: a file in here fits only while "D/" and its name together are
  // shorter than the staging name.
  const fs::path deep = parent / "D";
  fs::create_directories(deep);
  writeMemoTable(deep / "QOR.DBF", "Alt");
  writeFileText(deep / "QOR.CDX", "index of QOR");
  writeMemoTable(backup / "QOR.DBF", "Gesichert");
  writeFileText(backup / "STDPARAM.DAT", "[PARAM]");

  const auto outcome = common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, deep, " /E /H /R /Y /V"));

  ASSERT_TRUE(outcome.ok) << outcome.failure;
  EXPECT_TRUE(outcome.targetChanged);
  EXPECT_EQ(testing_support::fileText(deep / "STDPARAM.DAT"), "[PARAM]");
  // The backup has no QOR.CDX. A staged restore would have dropped the old index file; copying in
  // leaves it, because nothing is removed before the new files have arrived.
  EXPECT_EQ(testing_support::fileText(deep / "QOR.CDX"), "index of QOR") << "nothing erased first";
  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(deep / "QOR.DBF", {}, table).isOk());
  std::string memo;
  ASSERT_TRUE(table->goTo(1).isOk());
  ASSERT_TRUE(table->getString("TEXT", memo).isOk());
  EXPECT_EQ(memo, "Gesichert Langtext");

  // A file that cannot be copied is named, each one, and the box does not claim the folder unchanged.
  platform::CopyHooks failing;
  // Only STDPARAM.DAT fails, so the table files are still copied; that is why targetChanged must
  // be true although the run failed.
  failing.copyFile = [](const fs::path& from, const fs::path& to) -> std::error_code {
    if (from.filename() == "STDPARAM.DAT") return std::make_error_code(std::errc::no_space_on_device);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec;
  };
  const auto failed =
      common::runBackup(BackupMode::Restore, line(CopyProgram::XCopy, backup, deep, " /E /H /R /Y /V"), failing);
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.targetChanged);
  EXPECT_EQ(failed.failure.rfind((backup / "STDPARAM.DAT").string() + ": ", 0), 0u) << failed.failure;
  testing_support::RecordingPrompter prompter;
  common::reportBackupOutcome(prompter, BackupMode::Restore, failed);
  ASSERT_EQ(prompter.messages().size(), 1u);
  // With part of the files already replaced, the sentence that the target is unchanged would be
  // false and must not appear.
  EXPECT_EQ(prompter.messages()[0].text.find("wurde nicht verändert"), std::string::npos);
}

}  // namespace
