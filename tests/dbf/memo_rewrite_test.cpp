// Memo writes that must not lose other data: an old memo whose length or end mark is damaged is not
// rewritten over its neighbour, a dBASE III memo refuses the byte it ends with, and a new table never
// replaces another table's memo file.
#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::fileBytes;
using dbf_test::writeBytes;

const dbf::Structure kStructure = {{"NAME", 'C', 10, 0}, {"NOTIZ", 'M', 10, 0}};

TEST(MemoRewrite, ADamagedOldMemoIsNotRewrittenOverTheNextOne) {
  struct Case {
    const char* name;
    Driver driver;
    const char* memoFile;
    std::size_t damageAt;     // in the first memo's block
    std::string damage;       // FPT: a length of 100 (big-endian); DBT: the end marks overwritten
    std::size_t newLength;
  };
  const Case cases[] = {
      {"FPT length", Driver::Cdx, "T.FPT", 512 + 4, std::string("\0\0\0\x64", 4), 90},
      {"DBT end mark", Driver::Ntx, "T.DBT", 512 + 7, "xx", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const auto path = dir / "T.DBF";
    ASSERT_OK(Table::create(path, kStructure, c.driver));
    {
      auto t = dbf_test::openTable(path);
      for (const char* text : {"short A", "B text"}) {
        ASSERT_OK(t->appendBlank());
        ASSERT_OK(t->putMemo("NOTIZ", text));
      }
    }
    std::string memo = fileBytes(dir / c.memoFile);
    memo.replace(c.damageAt, c.damage.size(), c.damage);
    writeBytes(dir / c.memoFile, memo);

    // The second rewrite may use the blocks the first one freed: never more of them than the old memo's own.
    auto t = dbf_test::openTable(path, dbf_test::exclusiveOptions());
    for (const char letter : {'n', 'm'}) {
      ASSERT_OK(t->goTo(1));
      ASSERT_OK(t->putMemo("NOTIZ", std::string(c.newLength, letter)));
      ASSERT_OK(t->goTo(2));
      EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "B text");
      ASSERT_OK(t->goTo(1));
      EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), std::string(c.newLength, letter));
    }
  }
}

// On an exclusive table a memo rewritten again and again takes the blocks its earlier versions left once their
// record was written, so the memo file stops growing; a shared table never reuses them (a reader may still
// hold the old record).
TEST(MemoRewrite, RewritesUseTheBlocksOfEarlierVersions) {
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    testing_support::TempDir dir;
    const auto path = dir / "T.DBF";
    ASSERT_OK(Table::create(path, kStructure, Driver::Cdx));
    auto t = dbf_test::openTable(path, exclusive ? dbf_test::exclusiveOptions() : dbf::TableOptions{});
    ASSERT_OK(t->appendBlank());
    std::uintmax_t size = 0;
    for (int round = 0; round < 40; ++round) {
      ASSERT_OK(t->goTo(1));
      ASSERT_OK(t->putMemo("NOTIZ", std::string(200 + round % 3 * 100, static_cast<char>('a' + round % 26))));
      ASSERT_OK(t->flush());
      if (round == 5) size = std::filesystem::file_size(dir / "T.FPT");
    }
    if (exclusive) {
      EXPECT_EQ(std::filesystem::file_size(dir / "T.FPT"), size);
    } else {
      EXPECT_GT(std::filesystem::file_size(dir / "T.FPT"), size);
    }
    ASSERT_OK(t->goTo(1));
    EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), std::string(200, 'n'));
  }
}

TEST(MemoRewrite, DbaseThreeMemoRefusesItsEndMark) {
  testing_support::TempDir dir;
  const auto path = dir / "T.DBF";
  ASSERT_OK(Table::create(path, kStructure, Driver::Ntx));
  auto t = dbf_test::openTable(path);
  ASSERT_OK(t->appendBlank());
  ASSERT_OK(t->putMemo("NOTIZ", "before"));
  const std::string text = "forty bytes with \x1A in the middle, cut?";
  EXPECT_EQ(t->putMemo("NOTIZ", text).kind(), StatusKind::Invalid);
  EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "before");

  // FoxPro memos store their length and hold any byte.
  testing_support::TempDir foxDir;
  ASSERT_OK(Table::create(foxDir / "F.DBF", kStructure, Driver::Cdx));
  auto fox = dbf_test::openTable(foxDir / "F.DBF");
  ASSERT_OK(fox->appendBlank());
  ASSERT_OK(fox->putMemo("NOTIZ", text));
  ASSERT_OK(fox->goTo(1));
  EXPECT_EQ(dbf_test::memo(*fox, "NOTIZ"), text);
}

TEST(MemoRewrite, CreateRefusesAnExistingMemoFile) {
  for (const auto& [driver, memoName] : {std::pair{Driver::Cdx, "T.FPT"}, std::pair{Driver::Ntx, "T.dbt"}}) {
    SCOPED_TRACE(memoName);
    testing_support::TempDir dir;
    writeBytes(dir / memoName, "another table's memos");
    EXPECT_EQ(Table::create(dir / "T.DBF", kStructure, driver).kind(), StatusKind::Invalid);
    EXPECT_EQ(fileBytes(dir / memoName), "another table's memos");
    EXPECT_FALSE(std::filesystem::exists(dir / "T.DBF"));
  }
}

}  // namespace
