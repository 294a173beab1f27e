#include "platform/tree_copy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Tree {
  testing_support::TempDir dir;
  fs::path source = dir / "src";
  fs::path target = dir / "dst";
  Tree() {
    writeFile(source / "QOR.DBF", "qor");
    writeFile(source / ".hidden", "h");
    writeFile(source / "Projekt" / "P1.DBF", "p1");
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
    EXPECT_EQ(readFile(t.target / "QOR.DBF"), "qor");
    EXPECT_EQ(fs::exists(t.target / ".hidden"), c.hidden);
    EXPECT_EQ(fs::exists(t.target / "Projekt" / "P1.DBF"), c.projekt);
    EXPECT_EQ(fs::is_directory(t.target / "Leer"), c.leer);
    EXPECT_EQ(fs::is_directory(t.target / "Download" / "Alt"), c.leer);
  }
}

TEST(TreeCopy, OverwriteAndReadOnlyTargets) {
  Tree t;
  writeFile(t.target / "QOR.DBF", "old");
  platform::CopySwitches keep;
  auto result = platform::copyTree(t.source, t.target, keep);
  EXPECT_EQ(result.filesKept, 1u);
  EXPECT_EQ(readFile(t.target / "QOR.DBF"), "old");

  fs::permissions(t.target / "QOR.DBF", fs::perms::owner_read | fs::perms::group_read);
  platform::CopySwitches y;
  y.overwrite = true;
  result = platform::copyTree(t.source, t.target, y);
  ASSERT_EQ(result.failures.size(), 1u) << "a read-only file needs /R";
  EXPECT_EQ(result.failures[0].error.value(), EACCES);

  y.readOnly = y.verify = true;
  result = platform::copyTree(t.source, t.target, y);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(readFile(t.target / "QOR.DBF"), "qor");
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
  writeFile(t.dir / "blocker", "file, not folder");
  platform::CopySwitches e;
  e.emptyFolders = true;
  const auto result = platform::copyTree(t.source, t.dir / "blocker" / "dst", e);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.filesCopied, 0u);
}

}  // namespace
