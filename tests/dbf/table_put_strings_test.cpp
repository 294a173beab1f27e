// Several character fields written in one call give the bytes the single writes give.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::fileBytes;
using dbf_test::openTable;
using dbf_test::str;

const dbf::Structure kStructure = {
    {"NUMMER", 'C', 6, 0}, {"TEXT", 'C', 12, 0}, {"PREIS", 'N', 8, 2}, {"KURZ", 'C', 2, 0}};

// Four records, the second changed afterwards, with putString or putStrings.
void fill(Table& t, bool together) {
  const std::vector<std::array<std::string_view, 3>> rows = {
      {"4711", "Größe", "A"}, {"123456789", "viel zu lange Bezeichnung", ""}, {"", "Ader 3x1,5 mm²", "XY"}, {"\t", "a\x7f", ""}};
  for (const auto& row : rows) {
    ASSERT_TRUE(t.appendBlank());
    if (together) {
      ASSERT_TRUE(t.putStrings({{0, row[0]}, {1, row[1]}, {3, row[2]}}));
    } else {
      ASSERT_TRUE(t.putString(0, row[0]) && t.putString(1, row[1]) && t.putString(3, row[2]));
    }
    ASSERT_TRUE(t.putNumber(2, 1.5));
  }
  // A record on the disk: the change is written when the pointer moves, the unchanged field stays.
  ASSERT_TRUE(t.goTo(2));
  if (together) {
    ASSERT_TRUE(t.putStrings({{0, "0815"}, {3, "Y"}}));
  } else {
    ASSERT_TRUE(t.putString(0, "0815") && t.putString(3, "Y"));
  }
  ASSERT_TRUE(t.goTo(1));
}

TEST(TablePutStrings, PutStringsWritesTheBytesOfPutString) {
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    testing_support::TempDir dir;
    dbf::TableOptions options;
    options.exclusive = exclusive;
    std::string bytes[2];
    for (const bool together : {false, true}) {
      const auto path = dir.path() / (together ? "B.DBF" : "A.DBF");
      ASSERT_TRUE(Table::create(path, kStructure, Driver::Cdx));
      auto t = openTable(path, options);
      fill(*t, together);
      if (!exclusive) {
        // A shared table writes the change at the move: another opener sees it.
        auto other = openTable(path);
        ASSERT_TRUE(other->goTo(2));
        EXPECT_EQ(str(*other, "NUMMER"), "0815  ");
      }
      ASSERT_TRUE(t->close());
      const std::string file = fileBytes(path);
      bytes[together] = file.substr(0, 1) + file.substr(4);  // the date may differ
    }
    EXPECT_EQ(bytes[1], bytes[0]);
  }
}

TEST(TablePutStrings, PutStringsStopsAtTheFirstFieldItCannotWrite) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "T.DBF";
  ASSERT_TRUE(Table::create(path, kStructure, Driver::Cdx));
  auto t = openTable(path);
  EXPECT_EQ(t->putStrings({{0, "x"}}).kind(), StatusKind::Invalid) << "end of file";
  ASSERT_TRUE(t->appendBlank());
  EXPECT_EQ(t->putStrings({{0, "1"}, {2, "2"}, {1, "3"}}).kind(), StatusKind::Invalid) << "a number field";
  EXPECT_EQ(t->putStrings({{3, "4"}, {9, "5"}}).kind(), StatusKind::Invalid) << "no such field";
  EXPECT_EQ(str(*t, "NUMMER"), "1     ");
  EXPECT_EQ(str(*t, "TEXT"), std::string(12, ' '));
  EXPECT_EQ(str(*t, "KURZ"), "4 ");
}

}  // namespace
