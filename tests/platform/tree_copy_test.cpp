#include "platform/tree_copy.h"

#include <gtest/gtest.h>

#include "platform/copy_log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

using testing_support::writeFileText;
using testing_support::fileText;

struct Tree {
  testing_support::TempDir dir;
  fs::path source = dir / "src";
  fs::path target = dir / "dst";
  Tree() {
    writeFileText(source / "QOR.DBF", "qor");
    writeFileText(source / ".hidden", "h");
    writeFileText(source / "Projekt" / "P1.DBF", "p1");
    fs::create_directories(source / "Leer");
    fs::create_directories(source / "Download" / "Alt");
  }
};

TEST(TreeCopy, SwitchesChooseWhatIsCopied) {
  struct Case {
    platform::CopySwitches switches;
    bool hidden, projekt, leer;
  };
  platform::CopySwitches none, s, e, eh;
  s.subfolders = true;
  e.emptyFolders = true;
  eh.emptyFolders = eh.hidden = true;
  const Case cases[] = {{none, false, false, false}, {s, false, true, false}, {e, false, true, true}, {eh, true, true, true}};
  for (const Case& c : cases) {
    Tree t;
    const auto result = platform::copyTree(t.source, t.target, c.switches);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(fileText(t.target / "QOR.DBF"), "qor");
    EXPECT_EQ(fs::exists(t.target / ".hidden"), c.hidden);
    EXPECT_EQ(fs::exists(t.target / "Projekt" / "P1.DBF"), c.projekt);
    EXPECT_EQ(fs::is_directory(t.target / "Leer"), c.leer);
    EXPECT_EQ(fs::is_directory(t.target / "Download" / "Alt"), c.leer);
  }
}

TEST(TreeCopy, OverwriteAndReadOnlyTargets) {
  Tree t;
  writeFileText(t.target / "QOR.DBF", "old");
  platform::CopySwitches keep;
  auto result = platform::copyTree(t.source, t.target, keep);
  EXPECT_EQ(result.filesKept, 1u);
  EXPECT_EQ(fileText(t.target / "QOR.DBF"), "old");

  fs::permissions(t.target / "QOR.DBF", fs::perms::owner_read | fs::perms::group_read);
  platform::CopySwitches y;
  y.overwrite = true;
  result = platform::copyTree(t.source, t.target, y);
  ASSERT_EQ(result.failures.size(), 1u) << "a read-only file needs /R";
  EXPECT_EQ(result.failures[0].error.value(), EACCES);

  y.readOnly = y.verify = true;
  result = platform::copyTree(t.source, t.target, y);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(fileText(t.target / "QOR.DBF"), "qor");
  EXPECT_EQ(fs::last_write_time(t.target / "QOR.DBF"), fs::last_write_time(t.source / "QOR.DBF"));
}

TEST(TreeCopy, MissingSourceIsNoFailure) {
  testing_support::TempDir dir;
  const auto result = platform::copyTree(dir / "nothing", dir / "dst", platform::CopySwitches{});
  EXPECT_TRUE(result.sourceMissing);
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(TreeCopy, ATargetThatCannotBeMadeFails) {
  Tree t;
  writeFileText(t.dir / "blocker", "file, not folder");
  platform::CopySwitches e;
  e.emptyFolders = true;
  const auto result = platform::copyTree(t.source, t.dir / "blocker" / "dst", e);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.filesCopied, 0u);
}

TEST(TreeCopy, MirrorRemovesWhatTheSourceLacks) {
  Tree t;
  writeFileText(t.target / "ALT.DBF", "stale");
  writeFileText(t.target / ".alt", "stale hidden");
  writeFileText(t.target / "Weg" / "X.DBF", "stale folder");
  writeFileText(t.target / "Projekt" / "P2.DBF", "stale in kept folder");
  platform::CopySwitches mir;
  mir.mirror = mir.overwrite = mir.hidden = true;
  const auto result = platform::copyTree(t.source, t.target, mir);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.entriesRemoved, 4u);
  for (const char* gone : {"ALT.DBF", ".alt", "Weg", "Projekt/P2.DBF"}) EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
  EXPECT_EQ(fileText(t.target / "Projekt" / "P1.DBF"), "p1");
  EXPECT_TRUE(fs::is_directory(t.target / "Download" / "Alt")) << "/MIR copies empty folders as /E does";
}

TEST(TreeCopy, ACopyIntoItselfIsRefused) {
  Tree t;
  platform::CopySwitches e;
  e.emptyFolders = true;
  for (const fs::path& into : {t.source, t.source / "Sicherung", t.source / "." / "Projekt" / ".."}) {
    const auto result = platform::copyTree(t.source, into, e);
    ASSERT_EQ(result.failures.size(), 1u) << into;
    EXPECT_EQ(result.failures[0].error.value(), ELOOP);
    EXPECT_EQ(result.filesCopied, 0u);
  }
  EXPECT_FALSE(fs::exists(t.source / "Sicherung"));
  platform::CopySwitches mir;
  mir.mirror = true;
  const auto result = platform::copyTree(t.source / "Projekt", t.source, mir);
  EXPECT_FALSE(result.ok()) << "a mirror of a folder inside its target would remove its own source";
  EXPECT_TRUE(fs::exists(t.source / "QOR.DBF"));
  EXPECT_TRUE(platform::copyTree(t.source / "Projekt", t.dir / "srcx", e).ok()) << "a similar name is no cycle";
}

TEST(TreeCopy, HooksFollowEveryFileAndCanBreakTheCopy) {
  Tree t;
  std::vector<std::string> seen;
  platform::CopyHooks hooks;
  hooks.beforeFile = [&](const fs::path& file) { seen.push_back(file.filename().string()); };
  hooks.copyFile = [](const fs::path& from, const fs::path& to) -> std::error_code {
    if (from.filename() == "P1.DBF") return std::make_error_code(std::errc::no_space_on_device);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec;
  };
  platform::CopyLog log(t.dir / "Robo.TXT");
  ASSERT_TRUE(log.ok());
  hooks.log = &log;
  writeFileText(t.target / "QOR.DBF", "old");
  platform::CopySwitches e;
  e.emptyFolders = true;
  const auto result = platform::copyTree(t.source, t.target, e, hooks);
  EXPECT_EQ(seen, (std::vector<std::string>{"QOR.DBF", "P1.DBF"}));
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_EQ(result.failures[0].path, t.source / "Projekt" / "P1.DBF");
  EXPECT_EQ(result.failures[0].error.value(), ENOSPC);
  log.summary(result);
  const std::string text = fileText(t.dir / "Robo.TXT");
  EXPECT_NE(text.find("\tBeibehalten\t\tQOR.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tFEHLER 28 ("), std::string::npos) << text;
  EXPECT_NE(text.find("Kopiert: 0   Beibehalten: 1   Entfernt: 0   Fehler: 1\r\n"), std::string::npos) << text;
}

TEST(TreeCopy, LogListsCopiedAndRemovedEntriesBelowTheRoots) {
  Tree t;
  writeFileText(t.target / "ALT.DBF", "stale");
  {
    platform::CopyLog log(t.dir / "Robo.TXT");
    log.head("Robocopy \"a\" \"b\" /MIR", t.source, t.target);
    platform::CopyHooks hooks;
    hooks.log = &log;
    platform::CopySwitches mir;
    mir.mirror = mir.overwrite = true;
    log.summary(platform::copyTree(t.source, t.target, mir, hooks));
  }
  const std::string text = fileText(t.dir / "Robo.TXT");
  EXPECT_NE(text.find("Befehl : Robocopy \"a\" \"b\" /MIR\r\nQuelle : " + t.source.string() + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\tNeue Datei\t3\tQOR.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tNeue Datei\t2\tProjekt/P1.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t*EXTRA Datei\t\tALT.DBF\r\n"), std::string::npos) << text;
  EXPECT_EQ(platform::CopyLog(t.dir / "nicht" / "da.txt").ok(), false);
}

TEST(TreeCopy, AFolderLinkIsCopiedAsTheLink) {
  Tree t;
  fs::create_directory_symlink("..", t.source / "Projekt" / "Zurueck");
  platform::CopySwitches e;
  e.emptyFolders = true;
  e.overwrite = true;

  for (int round = 0; round < 2; ++round) {
    const auto result = platform::copyTree(t.source, t.target, e);
    EXPECT_TRUE(result.ok()) << result.failures.front().path << ": " << result.failures.front().error.message();
    EXPECT_EQ(result.filesCopied, 3u) << "QOR.DBF, P1.DBF and the link";
  }
  EXPECT_TRUE(fs::is_symlink(t.target / "Projekt" / "Zurueck"));
  EXPECT_EQ(fs::read_symlink(t.target / "Projekt" / "Zurueck"), fs::path(".."));
}

}  // namespace
