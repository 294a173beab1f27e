/*
 * Checks copyFileReplacing, which puts a copy at the target name whether or not a file is there,
 * and reports failure through its result and the error code. Each test looks at the contents and
 * then counts the folder's entries, so that a temporary file left behind by a success or a failure
 * is noticed.
 */
#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::size_t entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileCopy, ReplacesTheTargetAndLeavesNothingElse) {
  testing_support::TempDir dir;
  fs::create_directory(dir / "ziel");
  std::ofstream(dir / "quelle.dbf") << "neu";
  // The old text is longer than the new one, so a copy that only overwrote the start would leave a
  // visible tail.
  std::ofstream(dir / "ziel" / "A.DBF") << "alt und laenger";
  std::error_code error;
  EXPECT_TRUE(platform::copyFileReplacing(dir / "quelle.dbf", dir / "ziel" / "A.DBF", error));
  EXPECT_EQ(testing_support::fileText(dir / "ziel" / "A.DBF"), "neu");
  EXPECT_TRUE(platform::copyFileReplacing(dir / "quelle.dbf", dir / "ziel" / "B.DBF", error));
  EXPECT_EQ(entries(dir / "ziel"), 2u);
}

TEST(FileCopy, FailuresLeaveTheTargetAsItWas) {
  testing_support::TempDir dir;
  std::ofstream(dir / "A.DBF") << "alt";
  std::error_code error;
  EXPECT_FALSE(platform::copyFileReplacing(dir / "fehlt.dbf", dir / "A.DBF", error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // Source and target are the same file here; it must be refused before anything is emptied, as
  // the text check below confirms.
  EXPECT_FALSE(platform::copyFileReplacing(dir / "A.DBF", dir / "A.DBF", error));
  EXPECT_EQ(error, std::errc::invalid_argument);
  EXPECT_FALSE(platform::copyFileReplacing(dir / "A.DBF", dir / "kein" / "A.DBF", error));
  EXPECT_TRUE(error);
  EXPECT_EQ(testing_support::fileText(dir / "A.DBF"), "alt");
  EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileCopy, ALinkAtTheTargetIsReplacedAndOneAtTheSourceRefused) {
  testing_support::TempDir dir;
  std::ofstream(dir / "quelle.dbf") << "neu";
  std::ofstream(dir / "eigen.txt") << "privat";
  fs::create_symlink(dir / "eigen.txt", dir / "ZIEL.DBF");
  fs::create_symlink(dir / "eigen.txt", dir / "LINK.DBF");
  // The copy must take over these permissions and the time of the source, not those of the file
  // behind the replaced link.
  fs::permissions(dir / "quelle.dbf", fs::perms(0640));
  std::error_code error;
  EXPECT_TRUE(platform::copyFileReplacing(dir / "quelle.dbf", dir / "ZIEL.DBF", error));
  EXPECT_FALSE(fs::is_symlink(dir / "ZIEL.DBF"));
  EXPECT_EQ(testing_support::fileText(dir / "ZIEL.DBF"), "neu");
  EXPECT_EQ(fs::status(dir / "ZIEL.DBF").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::last_write_time(dir / "ZIEL.DBF"), fs::last_write_time(dir / "quelle.dbf"));

  EXPECT_FALSE(platform::copyFileReplacing(dir / "LINK.DBF", dir / "KOPIE.DBF", error));
  // The source link is not followed, although its target exists and is readable.
  EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
  EXPECT_FALSE(fs::exists(dir / "KOPIE.DBF"));
  EXPECT_EQ(testing_support::fileText(dir / "eigen.txt"), "privat");
  // The four are quelle.dbf, eigen.txt, ZIEL.DBF and LINK.DBF; the refused copy added nothing.
  EXPECT_EQ(entries(dir.path()), 4u);
}

}  // namespace
