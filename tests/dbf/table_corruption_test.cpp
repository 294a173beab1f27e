// Broken tables and memo files, made by byte surgery on a good one: every case is a clear error, never a
// crash, a hang or a read past the file.
#include <gtest/gtest.h>

#include <functional>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Status;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::fileBytes;
using dbf_test::writeBytes;

// Builds a good table with three records and their memos, damages copies of its bytes and reads
// the result back. SetUp keeps both files as strings in m_table and m_memo; a case alters a copy,
// and openAndReadAll writes the pair to disk and returns the first error met. The last two tests
// go another way: one cuts the memo file of a table of its own, the other changes the good memo
// file in place and then writes through the table.
constexpr std::size_t kHeaderLength = 32 + 32 * 2 + 1;
// One flag byte, NAME and NOTIZ make 21 bytes. With the header of 97 bytes, record 1 begins at 97,
// record 2 at 118 and record 3 at 139.
constexpr std::size_t kRecordLength = 1 + 10 + 10;

// Low byte first, as the table header stores its numbers: 60000 with width 2 becomes 60 EA in hex.
// The string must already reach offset + width, since the index is not checked.
void setLe(std::string& bytes, std::size_t offset, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// High byte first, as the memo file stores its numbers: 8 becomes 00 00 00 08.
void setBe(std::string& bytes, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * (3 - i))) & 0xFF);
}

class TableCorruptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = m_dir / "GOOD.DBF";
    ASSERT_OK(Table::create(m_path, {{"NAME", 'C', 10, 0}, {"NOTIZ", 'M', 10, 0}}, dbf::Driver::Cdx));
    auto t = dbf_test::openTable(m_path);
    for (int i = 0; i < 3; ++i) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NAME", "Satz " + std::to_string(i)));
      ASSERT_OK(t->putMemo("NOTIZ", "Memo " + std::to_string(i)));
    }
    // The table is closed before its files are read, so the strings hold the finished state.
    ASSERT_OK(t->close());
    m_table = fileBytes(m_path);
    m_memo = fileBytes(m_dir / "GOOD.FPT");
  }

  // Writes the changed files as BAD.DBF / BAD.FPT, opens the table and reads every memo.
  Status openAndReadAll(const std::string& table, const std::string& memo) {
    writeBytes(m_dir / "BAD.DBF", table);
    writeBytes(m_dir / "BAD.FPT", memo);
    std::unique_ptr<Table> t;
    dbf::TableOptions options;
    // Deleted records are shown too, so the walk by record number covers each one the header
    // counts.
    options.hideDeleted = false;
    if (Status s = Table::open(m_dir / "BAD.DBF", options, t); !s) return s;
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
      if (Status s = t->goTo(r); !s) return s;
      std::string text;
      if (Status s = t->getMemo("NOTIZ", text); !s) return s;
    }
    return Status::ok();
  }

  testing_support::TempDir m_dir;
  std::filesystem::path m_path;
  // The good bytes of both files, the starting point for each case.
  std::string m_table;
  std::string m_memo;
};

TEST_F(TableCorruptionTest, GoodFilesReadCleanly) { EXPECT_OK(openAndReadAll(m_table, m_memo)); }

TEST_F(TableCorruptionTest, BrokenTablesAreCorrupt) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
  };
  // Offsets used here: record count at 4, header length at 8, record length at 10, field
  // descriptors from 32 on, with a field's length at byte 16 of its descriptor. A count of 4 needs
  // 97 + 84 = 181 bytes, more than three records fill. The cut last record leaves 144 bytes where
  // three records need 160.
  const Case cases[] = {
      {"empty file", [](std::string& b) { b.clear(); }},
      {"truncated header", [](std::string& b) { b.resize(20); }},
      {"header cut inside the fields", [](std::string& b) { b.resize(50); }},
      {"header length below 33", [](std::string& b) { setLe(b, 8, 20, 2); }},
      {"header length past the file", [](std::string& b) { setLe(b, 8, 60000, 2); }},
      {"record count past the end", [](std::string& b) { setLe(b, 4, 4, 4); }},
      {"huge record count", [](std::string& b) { setLe(b, 4, 0xFFFFFFFF, 4); }},
      {"record length 0", [](std::string& b) { setLe(b, 10, 0, 2); }},
      {"fields longer than the record", [](std::string& b) { b[32 + 16] = 100; }},
      {"field table without terminator", [](std::string& b) { b[kHeaderLength - 1] = 'X'; }},
      {"field without a name", [](std::string& b) { b[32] = '\0'; }},
      {"truncated last record", [](std::string& b) { b.resize(kHeaderLength + 2 * kRecordLength + 5); }},
      {"dBASE 7 table", [](std::string& b) { b[0] = '\x8C'; }},
  };
  for (const Case& c : cases) {
    std::string bytes = m_table;
    c.damage(bytes);
    const Status s = openAndReadAll(bytes, m_memo);
    EXPECT_EQ(s.kind(), StatusKind::Corrupt) << c.name << ": " << s.toString();
    // The memo file is intact here, so the error has to name the table.
    EXPECT_NE(s.file().find("BAD.DBF"), std::string::npos) << c.name;
  }
}

TEST_F(TableCorruptionTest, BrokenMemosAreCorrupt) {
  // The memo pointer of record 1 and its block (64-byte blocks after the 512-byte header).
  const std::size_t pointer = kHeaderLength + 1 + 10;
  // Block number 8, as 512 / 64 = 8; record 1's memo lies there.
  const std::size_t block = 512;
  struct Case {
    const char* name;
    std::function<void(std::string& table, std::string& memo)> damage;
  };
  // Each replacement pointer is ten characters wide, so the table keeps its length. Block 3 would
  // begin at byte 192, inside the header, and 9999999999 exceeds 4294967295. The cut at block + 10
  // leaves the block's 8 leading bytes and two letters of the text.
  const Case cases[] = {
      {"pointer past the end", [&](std::string& t, std::string&) { t.replace(pointer, 10, "     99999"); }},
      {"pointer into the header", [&](std::string& t, std::string&) { t.replace(pointer, 10, "         3"); }},
      {"pointer is no number", [&](std::string& t, std::string&) { t.replace(pointer, 10, "   12ab   "); }},
      {"pointer beyond 32 bits", [&](std::string& t, std::string&) { t.replace(pointer, 10, "9999999999"); }},
      {"length past the end", [&](std::string&, std::string& m) { setBe(m, block + 4, 0x7FFFFFF0); }},
      {"memo file cut", [&](std::string&, std::string& m) { m.resize(block + 10); }},
      {"block size 0", [&](std::string&, std::string& m) { m[6] = m[7] = '\0'; }},
      {"memo header cut", [&](std::string&, std::string& m) { m.resize(10); }},
  };
  for (const Case& c : cases) {
    std::string table = m_table;
    std::string memo = m_memo;
    c.damage(table, memo);
    const Status s = openAndReadAll(table, memo);
    EXPECT_EQ(s.kind(), StatusKind::Corrupt) << c.name << ": " << s.toString();
  }
}

TEST_F(TableCorruptionTest, DbaseThreeMemoWithoutEndMarkEndsAtTheFileEnd) {
  const auto path = m_dir / "D3.DBF";
  ASSERT_OK(Table::create(path, {{"NOTIZ", 'M', 10, 0}}, dbf::Driver::Ntx));
  {
    auto t = dbf_test::openTable(path);
    ASSERT_OK(t->appendBlank());
    ASSERT_OK(t->putMemo("NOTIZ", "ohne Ende"));
  }
  // The table was closed at the end of the block above, so the memo is in the file by now.
  std::string memo = fileBytes(m_dir / "D3.DBT");
  memo.resize(512 + 9);  // the text without its end marks and padding
  writeBytes(m_dir / "D3.DBT", memo);
  auto t = dbf_test::openTable(path);
  EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "ohne Ende");
}

TEST_F(TableCorruptionTest, WritingIntoALyingMemoFileNeverOverwritesData) {
  // The header's next free block points back into used blocks: a new memo goes after the file's end.
  std::string memo = m_memo;
  // Block 8 holds "Memo 0". The new text of 500 bytes does not fit into the single block of "Memo
  // 2", so it needs a new place; put at block 8 it would run over the memo of record 1.
  setBe(memo, 0, 8);
  writeBytes(m_dir / "GOOD.FPT", memo);
  auto t = dbf_test::openTable(m_path);
  ASSERT_OK(t->goTo(3));
  ASSERT_OK(t->putMemo("NOTIZ", std::string(500, 'n')));
  ASSERT_OK(t->goTo(1));
  EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), "Memo 0");
  ASSERT_OK(t->goTo(3));
  EXPECT_EQ(dbf_test::memo(*t, "NOTIZ"), std::string(500, 'n'));
}

}  // namespace
