/*
 * Checks file access that ignores case on a file system that distinguishes it. findPath matches a
 * path folder by folder against the names on disk, and the tests for existence, renaming, erasing
 * and wildcards expect the same tolerance. Where nothing matches, the caller's spelling is kept,
 * so the result can also name a new file. The tests need a case-sensitive temporary folder, since
 * some hold two names differing only in case.
 */
#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

void touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(FileLookup, FindsFilesAndFoldersWithoutRegardToCase) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "Struktur");
  touch(dir / "Struktur" / "Struk_L.DBF");
  touch(dir / "qor.dbf");
  touch(dir / "Größe.txt");

  EXPECT_EQ(platform::findPath(dir / "QOR.DBF"), dir / "qor.dbf");
  EXPECT_EQ(platform::findPath(dir / "STRUKTUR/struk_l.dbf"), dir / "Struktur" / "Struk_L.DBF");
  EXPECT_EQ(platform::findPath(dir / "GRÖSSE.TXT"), dir / "GRÖSSE.TXT") << "ß is no double s";
  // Ö and ö match although they lie outside ASCII, and the ß is the same letter in both names.
  EXPECT_EQ(platform::findPath(dir / "GRÖßE.TXT"), dir / "Größe.txt");
  EXPECT_TRUE(platform::fileExists(dir / "Qor.Dbf"));
  EXPECT_TRUE(platform::folderExists(dir / "struktur/"));
  EXPECT_FALSE(platform::fileExists(dir / "struktur"));
  // A new file keeps the caller's spelling inside the folder found.
  EXPECT_EQ(platform::findPath(dir / "STRUKTUR/Neu.DBF"), dir / "Struktur" / "Neu.DBF");
  // The first folder is already missing, so the rest of the path is kept as given.
  EXPECT_EQ(platform::findPath(dir / "Neu/Sub/X.DBF"), dir / "Neu/Sub/X.DBF");
  EXPECT_EQ(platform::findPath(dir / "STRUKTUR/"), dir / "Struktur/");
}

TEST(FileLookup, ExactSpellingWinsOverOtherCases) {
  testing_support::TempDir dir;
  touch(dir / "a.dbf");
  touch(dir / "A.DBF");
  EXPECT_EQ(platform::findPath(dir / "a.dbf"), dir / "a.dbf");
  EXPECT_EQ(platform::findPath(dir / "A.DBF"), dir / "A.DBF");
  // Neither file has this spelling, so both are candidates; A (0x41) sorts before a (0x61).
  EXPECT_EQ(platform::findPath(dir / "A.dbf"), dir / "A.DBF") << "smallest name in byte order";
}

TEST(FileLookup, EraseAndRenameUseTheFileFound) {
  testing_support::TempDir dir;
  touch(dir / "temp.dbf");
  std::error_code ec;
  EXPECT_TRUE(platform::renameFile(dir / "TEMP.DBF", dir / "Projekt1.DBF", ec)) << ec.message();
  EXPECT_TRUE(fs::exists(dir / "Projekt1.DBF"));
  EXPECT_TRUE(platform::eraseFile(dir / "PROJEKT1.dbf", ec)) << ec.message();
  EXPECT_FALSE(fs::exists(dir / "Projekt1.DBF"));
  // A missing file counts as erased, so callers need not test for it first.
  EXPECT_TRUE(platform::eraseFile(dir / "missing.dbf", ec));
}

TEST(FileLookup, RenameWithoutReplacingKeepsAnExistingTarget) {
  testing_support::TempDir dir;
  std::ofstream(dir / "alt.dbf") << "alt";
  std::ofstream(dir / "Ziel.DBF") << "ziel";
  std::error_code ec;
  // The second spelling exists only under another case, yet it must block the rename just the
  // same.
  for (const char* target : {"Ziel.DBF", "ZIEL.dbf"}) {
    EXPECT_FALSE(platform::renameFileNoReplace(dir / "ALT.DBF", dir / target, ec)) << target;
    EXPECT_EQ(ec, std::errc::file_exists);
  }
  EXPECT_TRUE(fs::exists(dir / "alt.dbf"));
  std::ifstream kept(dir / "Ziel.DBF");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "ziel");
  EXPECT_TRUE(platform::renameFileNoReplace(dir / "ALT.DBF", dir / "Neu.DBF", ec)) << ec.message();
  EXPECT_TRUE(fs::exists(dir / "Neu.DBF"));
  EXPECT_FALSE(fs::exists(dir / "alt.dbf"));
  // Source and target both lead to the same file, so this is a change of spelling and not a clash
  // with an existing target.
  EXPECT_TRUE(platform::renameFileNoReplace(dir / "neu.dbf", dir / "NEU.DBF", ec)) << "another spelling of itself";
  EXPECT_TRUE(fs::exists(dir / "NEU.DBF"));
}

TEST(FileLookup, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.CDX", "inpos.cdx", true}, {"*.CDX", "INPOS.CDX", true}, {"*.cdx", "inpos.cdx.bak", false},
      {"*.*", "README", true},      {"IN?OS.*", "inpos.cdx", true}, {"IN?OS.*", "inppos.cdx", false},
      {"*", "", true},              {"a*b*c", "aXXbYYc", true},    {"a*b*c", "aXXbYY", false},
      {"?.TXT", "ä.txt", true},     {"Ä*", "äpfel", true},         {"*.CDX", "cdx", false},
  };
  // Some rules to keep: *.* also takes a name without a dot, * takes the empty name, and ? stands
  // for one character, not one byte, as ä has two in UTF-8. The dot in *.CDX is required, so cdx
  // alone fails.
  for (const auto& c : cases) EXPECT_EQ(platform::wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileLookup, EraseMatchingTakesEveryCase) {
  testing_support::TempDir dir;
  touch(dir / "inpos.cdx");
  touch(dir / "INMAT.CDX");
  touch(dir / "QOR.DBF");
  fs::create_directories(dir / "SUB.CDX");
  std::error_code ec;
  // The two are inpos.cdx and INMAT.CDX; the folder SUB.CDX matches the pattern but is not
  // counted.
  EXPECT_EQ(platform::eraseMatching(dir.path(), "*.CDX", ec), 2u);
  EXPECT_FALSE(ec);
  EXPECT_TRUE(fs::exists(dir / "QOR.DBF"));
  EXPECT_TRUE(fs::exists(dir / "SUB.CDX")) << "folders are never erased";
  // QOR.DBF and the folder SUB.CDX remain; the folder is in the list because of the last argument.
  EXPECT_EQ(platform::listMatching(dir.path(), "*.*", true).size(), 2u);
}

}  // namespace
