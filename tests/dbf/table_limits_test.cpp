// Headers at the edges of the format: character fields longer than 255 as other xBase programs write them,
// the 16-bit record count of dBASE II, and structures whose header would not fit its length field.
#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::StatusKind;
using dbf::Table;
using dbf_test::writeBytes;

void putLe16(std::string& bytes, std::size_t at, uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A FoxPro-style table of two character fields, LANG C(300) and NEXT C(5), with one record, as other
// programs write it: the high byte of LANG's length in its decimals byte.
std::string longCharacterTable() {
  std::string bytes(32, '\0');
  bytes[0] = 0x03;
  bytes[4] = 1;
  putLe16(bytes, 8, 32 + 2 * 32 + 1);
  putLe16(bytes, 10, 1 + 300 + 5);
  auto field = [&](const std::string& name, uint32_t length) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, name.size(), name);
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(length & 0xFF);
    descriptor[17] = static_cast<char>(length >> 8);
    bytes += descriptor;
  };
  field("LANG", 300);
  field("NEXT", 5);
  bytes += '\x0D';
  bytes += ' ' + std::string(299, 'L') + "E" + "next ";
  bytes += '\x1A';
  return bytes;
}

TEST(TableLimits, CharacterFieldLongerThan255KeepsItsLength) {
  testing_support::TempDir dir;
  writeBytes(dir / "LONG.DBF", longCharacterTable());
  auto t = dbf_test::openTable(dir / "LONG.DBF");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->structure()[0].length, 300);
  EXPECT_EQ(t->structure()[0].decimals, 0);
  EXPECT_EQ(dbf_test::str(*t, "LANG"), std::string(299, 'L') + "E");
  EXPECT_EQ(dbf_test::str(*t, "NEXT"), "next ");
  ASSERT_OK(t->lockRecord());
  ASSERT_OK(t->putString("NEXT", "neu"));
  ASSERT_OK(t->unlock());
  ASSERT_OK(t->goTo(1));
  EXPECT_EQ(dbf_test::str(*t, "LANG"), std::string(299, 'L') + "E");
  EXPECT_EQ(dbf_test::str(*t, "NEXT"), "neu  ");
}

TEST(TableLimits, DbaseTwoTableIsFullAt65535Records) {
  // dBASE II: an 8-byte prefix (count in 16 bits), 16-byte field descriptors, records from byte 521.
  std::string bytes(521, '\0');
  bytes[0] = 0x02;
  putLe16(bytes, 1, 65534);
  bytes[3] = 1;
  bytes[4] = 1;
  bytes[5] = 90;
  putLe16(bytes, 6, 2);
  bytes.replace(8, 4, "FLAG");
  bytes[8 + 11] = 'C';
  bytes[8 + 12] = 1;
  bytes[24] = '\x0D';
  bytes += std::string(65534 * 2, ' ');
  bytes += '\x1A';
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    testing_support::TempDir dir;
    writeBytes(dir / "OLD.DBF", bytes);
    dbf::TableOptions options;
    options.exclusive = exclusive;
    {
      auto t = dbf_test::openTable(dir / "OLD.DBF", options);
      ASSERT_TRUE(t);
      ASSERT_OK(t->appendBlank());
      EXPECT_EQ(t->recno(), 65535u);
      EXPECT_EQ(t->appendBlank().kind(), StatusKind::Invalid);
      ASSERT_OK(t->close());
    }
    EXPECT_EQ(dbf_test::openTable(dir / "OLD.DBF")->recordCount(), 65535u);
  }
}

TEST(TableLimits, CreateRefusesAHeaderLongerThanItsLengthField) {
  testing_support::TempDir dir;
  dbf::Structure structure;
  for (int i = 1; i <= 2100; ++i) structure.push_back({"F" + std::to_string(i), 'C', 1, 0});
  EXPECT_EQ(Table::create(dir / "WIDE.DBF", structure, dbf::Driver::Cdx).kind(), StatusKind::Invalid);
  EXPECT_FALSE(std::filesystem::exists(dir / "WIDE.DBF"));
  structure.resize(2046);  // 32 + 2046 * 32 + 1 bytes still fit
  EXPECT_OK(Table::create(dir / "WIDE.DBF", structure, dbf::Driver::Cdx));
  EXPECT_TRUE(dbf_test::openTable(dir / "WIDE.DBF"));
}

}  // namespace
