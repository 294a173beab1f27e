#include "platform/folder_swap.h"

#include <gtest/gtest.h>

#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

using testing_support::writeFileText;
using testing_support::fileText;

TEST(FolderSwap, CarryMissingLinksWhatIsMissingAndLeavesTheRest) {
  testing_support::TempDir dir;
  const fs::path from = dir / "alt", into = dir / "neu";
  writeFileText(from / "QOR.DBF", "old table");
  writeFileText(from / "QOR.FPT", "old memo");
  writeFileText(from / "QOR.CDX", "old index");
  writeFileText(from / ".einstellung", "hidden");
  writeFileText(from / "Projekt" / "P1.DBF", "p1");
  writeFileText(from / "Projekt" / "P2.DBF", "p2");
  fs::create_directories(from / "Leer");
  fs::create_symlink("QOR.DBF", from / "verweis");
  writeFileText(into / "QOR.DBF", "new table");
  writeFileText(into / "Projekt" / "P1.DBF", "new p1");

  const auto result = platform::carryMissing(from, into, [](const fs::path& relative) {
    return relative == "QOR.CDX";
  });
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(fileText(into / "QOR.DBF"), "new table");
  EXPECT_EQ(fileText(into / "Projekt" / "P1.DBF"), "new p1");
  EXPECT_EQ(fileText(into / "QOR.FPT"), "old memo");
  EXPECT_EQ(fileText(into / ".einstellung"), "hidden");
  EXPECT_EQ(fileText(into / "Projekt" / "P2.DBF"), "p2");
  EXPECT_TRUE(fs::is_directory(into / "Leer"));
  EXPECT_TRUE(fs::is_symlink(into / "verweis"));
  EXPECT_FALSE(fs::exists(into / "QOR.CDX"));
  EXPECT_TRUE(fs::equivalent(into / "QOR.FPT", from / "QOR.FPT")) << "a hard link, not a copy";
  EXPECT_EQ(fileText(from / "QOR.DBF"), "old table");
}

TEST(FolderSwap, SwapReplacesTheFolderOrLeavesItAsItWas) {
  testing_support::TempDir dir;
  writeFileText(dir / "DATEN" / "QOR.DBF", "old");
  writeFileText(dir / "neu" / "QOR.DBF", "new");

  EXPECT_TRUE(platform::swapFolder(dir / "DATEN", dir / "fehlt", dir / "alt"));
  EXPECT_EQ(fileText(dir / "DATEN" / "QOR.DBF"), "old");
  EXPECT_FALSE(fs::exists(dir / "alt"));

  fs::create_directories(dir / "belegt");
  EXPECT_TRUE(platform::swapFolder(dir / "DATEN", dir / "neu", dir / "belegt"));
  EXPECT_EQ(fileText(dir / "DATEN" / "QOR.DBF"), "old");

  EXPECT_FALSE(platform::swapFolder(dir / "DATEN", dir / "neu", dir / "alt"));
  EXPECT_EQ(fileText(dir / "DATEN" / "QOR.DBF"), "new");
  EXPECT_EQ(fileText(dir / "alt" / "QOR.DBF"), "old");
  EXPECT_FALSE(fs::exists(dir / "neu"));
}

}  // namespace
