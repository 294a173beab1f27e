/*
 * Checks the two steps of replacing a data folder: carryMissing fills the new folder with what
 * only the old one has, and swapFolder then puts the new folder in place and keeps the old one
 * under another name. swapFolder's result is true on failure, like an error code, so EXPECT_TRUE
 * on it expects a refusal.
 */
#include "platform/folder_swap.h"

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

TEST(FolderSwap, CarryMissingLinksWhatIsMissingAndLeavesTheRest) {
  testing_support::TempDir dir;
  const fs::path from = dir / "alt", into = dir / "neu";
  writeFile(from / "QOR.DBF", "old table");
  writeFile(from / "QOR.FPT", "old memo");
  writeFile(from / "QOR.CDX", "old index");
  writeFile(from / ".einstellung", "hidden");
  writeFile(from / "Projekt" / "P1.DBF", "p1");
  writeFile(from / "Projekt" / "P2.DBF", "p2");
  fs::create_directories(from / "Leer");
  // The target is relative, so the carried link resolves inside its new folder and there means the
  // new table.
  fs::create_symlink("QOR.DBF", from / "verweis");
  writeFile(into / "QOR.DBF", "new table");
  writeFile(into / "Projekt" / "P1.DBF", "new p1");

  // Answering true leaves a file out; the path it gets is relative to the source folder.
  const auto result = platform::carryMissing(from, into, [](const fs::path& relative) {
    return relative == "QOR.CDX";
  });
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(readFile(into / "QOR.DBF"), "new table");
  EXPECT_EQ(readFile(into / "Projekt" / "P1.DBF"), "new p1");
  EXPECT_EQ(readFile(into / "QOR.FPT"), "old memo");
  EXPECT_EQ(readFile(into / ".einstellung"), "hidden");
  EXPECT_EQ(readFile(into / "Projekt" / "P2.DBF"), "p2");
  EXPECT_TRUE(fs::is_directory(into / "Leer"));
  EXPECT_TRUE(fs::is_symlink(into / "verweis"));
  EXPECT_FALSE(fs::exists(into / "QOR.CDX"));
  // Both names share one file, so a later write in place through either of them would show in
  // both.
  EXPECT_TRUE(fs::equivalent(into / "QOR.FPT", from / "QOR.FPT")) << "a hard link, not a copy";
  EXPECT_EQ(readFile(from / "QOR.DBF"), "old table");
}

TEST(FolderSwap, SwapReplacesTheFolderOrLeavesItAsItWas) {
  testing_support::TempDir dir;
  writeFile(dir / "DATEN" / "QOR.DBF", "old");
  writeFile(dir / "neu" / "QOR.DBF", "new");

  // The new folder does not exist; the live one must not have been moved aside, which the two
  // checks below confirm.
  EXPECT_TRUE(platform::swapFolder(dir / "DATEN", dir / "fehlt", dir / "alt"));
  EXPECT_EQ(readFile(dir / "DATEN" / "QOR.DBF"), "old");
  EXPECT_FALSE(fs::exists(dir / "alt"));

  // Even an empty folder under the backup name is enough to refuse the swap.
  fs::create_directories(dir / "belegt");
  EXPECT_TRUE(platform::swapFolder(dir / "DATEN", dir / "neu", dir / "belegt"));
  EXPECT_EQ(readFile(dir / "DATEN" / "QOR.DBF"), "old");

  EXPECT_FALSE(platform::swapFolder(dir / "DATEN", dir / "neu", dir / "alt"));
  EXPECT_EQ(readFile(dir / "DATEN" / "QOR.DBF"), "new");
  EXPECT_EQ(readFile(dir / "alt" / "QOR.DBF"), "old");
  // The new folder was moved, not copied, so its former name is gone.
  EXPECT_FALSE(fs::exists(dir / "neu"));
}

}  // namespace
