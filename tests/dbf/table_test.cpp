/*
 * Exercises the table layer end to end: creating DBF files, writing and reading fields, moving the
 * record position, packing, zapping and copying between tables. Most tests create a table in a
 * temporary directory, fill it through one Table object, then read it back through a second one or
 * compare the raw file bytes, so the data must really have passed through the file. Writes act on
 * the current record, which is why an append or a move comes before the puts. A Table must be
 * closed or destroyed before its file is measured, compared or opened again in another mode.
 */
#include "dbf/table.h"

#include <gtest/gtest.h>

#include <cctype>

#include "dbf/index_files.h"

#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;
using dbf::Status;
using dbf::StatusKind;
using dbf::Structure;
using dbf::Table;
using dbf::TableOptions;

using dbf_test::fileBytes;
using dbf_test::memo;
using dbf_test::num;
using dbf_test::openTable;
using dbf_test::str;

// One field of each supported type, with widths that creation accepts. A record takes 1 + 14 + 20
// + 10 + 8 + 1 + 10 = 64 bytes, the first being the delete flag; the pack test relies on this sum,
// so a changed width must be changed there too.
Structure articleStructure() {
  return {{"NUMMER", 'C', 14, 0}, {"TEXT", 'C', 20, 0}, {"PREIS", 'N', 10, 2}, {"DATUM", 'D', 8, 0},
          {"AKTIV", 'L', 1, 0},   {"NOTIZ", 'M', 10, 0}};
}

class TableTest : public ::testing::Test {
 protected:
  // Returns a path and therefore reports a failure with EXPECT: the ASSERT macros return without a
  // value and compile only in void functions. The test goes on after a failed create and will then
  // fail again when it opens the path.
  std::filesystem::path create(const std::string& name, Driver driver = Driver::Cdx,
                               const Structure& structure = articleStructure()) {
    const auto path = m_dir / name;
    const Status s = Table::create(path, structure, driver);
    EXPECT_TRUE(s.isOk()) << s.toString();
    return path;
  }

  // GoogleTest builds a new fixture object for each test, so names such as T.DBF can recur between
  // tests. Within one test a name can be created once, since creation refuses an existing file.
  testing_support::TempDir m_dir;
};

TEST_F(TableTest, CreatedHeaderIsByteExact) {
  struct Case {
    Driver driver;
    bool memo;
    uint8_t version;
    const char* memoFile;
  };
  // Without a memo field Cdx and Ntx share the version byte 0x03; the driver shows in that byte
  // once a memo field is present.
  const Case cases[] = {{Driver::Cdx, true, 0xF5, "T.FPT"}, {Driver::Ntx, true, 0x83, "T.DBT"},
                        {Driver::Mdx, true, 0x8B, "T.DBT"}, {Driver::Cdx, false, 0x03, nullptr},
                        {Driver::Ntx, false, 0x03, nullptr}};
  for (const Case& c : cases) {
    // A directory for each case, because every case creates the same T.DBF.
    testing_support::TempDir dir;
    Structure structure = {{"NAME", 'C', 5, 0}, {"WERT", 'N', 6, 2}};
    if (c.memo) structure.push_back({"NOTIZ", 'M', 10, 0});
    ASSERT_OK(Table::create(dir / "T.DBF", structure, c.driver));
    const std::string bytes = fileBytes(dir / "T.DBF");
    // A 32-byte file header, 32 bytes for each field and one terminator: three fields give 32 + 96
    // + 1 = 129, two give 97. An empty table adds just the end-of-file byte, so the file has 130
    // or 98 bytes.
    const std::size_t headerLength = 32 + 32 * structure.size() + 1;
    ASSERT_EQ(bytes.size(), headerLength + 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), c.version);
    EXPECT_GE(static_cast<uint8_t>(bytes[1]), 124);  // year - 1900
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));
    // The header length is stored low byte first in bytes 8 and 9. The shift binds tighter than
    // the bitwise or, so the high byte is shifted before the two are joined.
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8, headerLength);
    // The leading 1 is the delete flag in front of the fields: 22 bytes with the memo reference,
    // 12 without. Both fit in the low byte, so byte 11 is not looked at.
    EXPECT_EQ(static_cast<uint8_t>(bytes[10]), 1 + 5 + 6 + (c.memo ? 10 : 0));
    EXPECT_EQ(bytes[29], '\0');  // code-page byte
    // The explicit length 11 keeps the padding zeros; built from the literal alone, the string
    // would end at the first of them.
    EXPECT_EQ(bytes.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(bytes[32 + 16], 5);
    // The second field descriptor starts at 32 + 32 = 64; within a descriptor the type is at 11,
    // the width at 16 and the decimals at 17.
    EXPECT_EQ(bytes[64 + 11], 'N');
    EXPECT_EQ(bytes[64 + 17], 2);
    EXPECT_EQ(bytes[headerLength - 1], '\x0D');
    EXPECT_EQ(bytes[headerLength], '\x1A');
    // A null memoFile makes the right side false before a string is built from it, so a table
    // without a memo field must not have produced either memo file.
    EXPECT_EQ(std::filesystem::exists(dir / "T.FPT"), c.memoFile && std::string(c.memoFile) == "T.FPT");
    EXPECT_EQ(std::filesystem::exists(dir / "T.DBT"), c.memoFile && std::string(c.memoFile) == "T.DBT");
    auto table = openTable(dir / "T.DBF");
    EXPECT_EQ(table->structure(), structure);
    EXPECT_FALSE(table->hasAnsiMark());
    EXPECT_EQ(table->recordCount(), 0u);
    EXPECT_TRUE(table->eof());
    EXPECT_TRUE(table->bof());
  }
}

TEST_F(TableTest, MemoFileTakesTheCaseOfTheTableExtension) {
  create("lower.dbf");
  EXPECT_TRUE(std::filesystem::exists(m_dir / "lower.fpt"));
  auto table = openTable(m_dir / "lower.dbf");
  // Checks the spelling of the path as well, which the existence check cannot do on a file system
  // that ignores case.
  EXPECT_EQ(table->memoPath(), m_dir / "lower.fpt");
}

TEST_F(TableTest, CreateRefusesBadStructures) {
  // Each entry breaks a rule: no fields, a 12-character name, an empty name, a blank in a name,
  // names equal but for case, an unknown type, a C width of 0 or 256, an N width of 21, and D, L
  // or M fields of other widths than 8, 1 and 10. N(5,4) fails because the four decimals and the
  // point use up the width and leave no place for a digit before the point.
  const Structure bad[] = {
      {},
      {{"ELFZEICHENXX", 'C', 5, 0}},
      {{"", 'C', 5, 0}},
      {{"A B", 'C', 5, 0}},
      {{"A", 'C', 5, 0}, {"a", 'N', 5, 0}},
      {{"A", 'X', 5, 0}},
      {{"A", 'C', 0, 0}},
      {{"A", 'C', 256, 0}},
      {{"A", 'N', 21, 0}},
      {{"A", 'N', 5, 4}},
      {{"A", 'D', 10, 0}},
      {{"A", 'L', 2, 0}},
      {{"A", 'M', 4, 0}},
  };
  for (const Structure& structure : bad) {
    const Status s = Table::create(m_dir / "BAD.DBF", structure, Driver::Cdx);
    EXPECT_EQ(s.kind(), StatusKind::Invalid) << (structure.empty() ? "" : structure[0].name);
    // A refused structure must leave no file behind; otherwise the next round would be refused
    // because the file exists, whatever its structure.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "BAD.DBF"));
  }
  create("T.DBF");
  // The structure is valid here, so the refusal comes from the existing file.
  EXPECT_EQ(Table::create(m_dir / "T.DBF", articleStructure(), Driver::Cdx).kind(), StatusKind::Invalid);
}

TEST_F(TableTest, WritesAndReadsEveryFieldType) {
  for (Driver driver : {Driver::Cdx, Driver::Ntx, Driver::Mdx}) {
    testing_support::TempDir dir;
    const auto path = dir / "ART.DBF";
    ASSERT_OK(Table::create(path, articleStructure(), driver));
    {
      // The inner block ends with the close, so the checks below read what reached the file and
      // not the state of the writing object.
      auto t = openTable(path);
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("nummer", "4711"));
      // Exactly 20 characters for a C field of width 20. Umlauts and the euro sign take several
      // bytes in UTF-8, so the text fits and comes back whole only if the field stores one byte
      // for each character.
      ASSERT_OK(t->putString("TEXT", "Größe Übergang äöüß€"));
      ASSERT_OK(t->putNumber("PREIS", -2.675));
      ASSERT_OK(t->putDate("DATUM", "20240229"));
      ASSERT_OK(t->putLogical("AKTIV", true));
      ASSERT_OK(t->putMemo("NOTIZ", "Zeile 1\r\nZeile 2 mit Ä"));
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NUMMER", "0815"));
      ASSERT_OK(t->close());
    }
    auto t = openTable(path);
    EXPECT_EQ(t->recordCount(), 2u);
    // A freshly opened table stands on its first record, so no goTop is needed.
    EXPECT_EQ(t->recno(), 1u);
    EXPECT_EQ(str(*t, "NUMMER"), "4711          ");
    EXPECT_EQ(str(*t, "TEXT"), "Größe Übergang äöüß€");
    EXPECT_EQ(str(*t, "PREIS"), "     -2.68");
    // The number read is the stored text, -2.68, and not the -2.675 that was put.
    EXPECT_DOUBLE_EQ(num(*t, "PREIS"), -2.68);
    std::string date;
    ASSERT_OK(t->getDate("DATUM", date));
    EXPECT_EQ(date, "20240229");
    bool active = false;
    ASSERT_OK(t->getLogical("AKTIV", active));
    EXPECT_TRUE(active);
    EXPECT_EQ(memo(*t, "NOTIZ"), "Zeile 1\r\nZeile 2 mit Ä");
    ASSERT_OK(t->skip());
    EXPECT_EQ(str(*t, "NUMMER"), "0815          ");
    // A number that was never put reads as blanks and not as 0, so blank and zero stay
    // distinguishable in the text.
    EXPECT_EQ(str(*t, "PREIS"), "          ");
    ASSERT_OK(t->getDate("DATUM", date));
    // date and active still hold the first record's values, so these checks also show that reading
    // a blank field overwrites the output.
    EXPECT_EQ(date, "");
    ASSERT_OK(t->getLogical("AKTIV", active));
    EXPECT_FALSE(active);
    EXPECT_EQ(memo(*t, "NOTIZ"), "");
    ASSERT_OK(t->skip());
    EXPECT_TRUE(t->eof());
    // Past the end the record number is the count plus one, here 2 + 1, and reading a field gives
    // blanks of the field's width instead of an error.
    EXPECT_EQ(t->recno(), 3u);
    EXPECT_EQ(str(*t, "NUMMER"), std::string(14, ' '));
  }
}

TEST_F(TableTest, NumbersRoundHalfAwayAndRefuseWhatDoesNotFit) {
  const auto path = create("N.DBF", Driver::Cdx, {{"N52", 'N', 5, 2}, {"N30", 'N', 3, 0}, {"N204", 'N', 20, 4}});
  auto t = openTable(path);
  ASSERT_OK(t->appendBlank());
  struct Case {
    const char* field;
    double value;
    const char* stored;  // nullptr: refused
  };
  // The width counts sign and point, so N(5,2) holds -9.99 to 99.99: 99.994 becomes 99.99, but
  // 99.995 rounds to 100.00, six characters, and is refused. The limit therefore applies after
  // rounding. The double for 2.675 lies slightly below it and must still give 2.68, so rounding
  // the exact binary value is not enough. -0.4 loses its sign when it rounds to 0. Near
  // 4503599627370.4951 neighbouring doubles are about 0.001 apart, and the expected text ends in
  // .4950.
  const Case cases[] = {
      {"N52", 2.675, " 2.68"}, {"N52", 1.005, " 1.01"}, {"N52", -2.675, "-2.68"}, {"N52", 0.5, " 0.50"},
      {"N52", 99.994, "99.99"}, {"N52", 99.995, nullptr}, {"N52", -9.999, nullptr}, {"N52", -9.99, "-9.99"},
      {"N30", 999, "999"},     {"N30", 999.5, nullptr}, {"N30", -99, "-99"},     {"N30", -0.4, "  0"},
      {"N30", 1e300, nullptr}, {"N30", std::numeric_limits<double>::quiet_NaN(), nullptr},
      {"N204", 0.125, "              0.1250"}, {"N204", 0.1 + 0.2, "              0.3000"},
      {"N204", -0.00005, "             -0.0001"}, {"N204", 123456789.12345, "      123456789.1235"},
      {"N204", 4503599627370.4951, "  4503599627370.4950"}, {"N204", 99999999999.999954, "   100000000000.0000"},
  };
  for (const Case& c : cases) {
    // The cases share one record, so a refused value is compared with the last accepted one. Each
    // field begins with an accepted case; for N52, 99.995 must leave the 99.99 put just before.
    const std::string before = str(*t, c.field);
    const Status s = t->putNumber(c.field, c.value);
    if (c.stored) {
      EXPECT_TRUE(s.isOk()) << c.field << " " << c.value << " " << s.toString();
      EXPECT_EQ(str(*t, c.field), c.stored) << c.value;
    } else {
      EXPECT_EQ(s.kind(), StatusKind::Invalid) << c.field << " " << c.value;
      EXPECT_EQ(str(*t, c.field), before) << "a refused value leaves the field unchanged";
    }
  }
}

TEST_F(TableTest, WritesCheckTypeAndValue) {
  const auto path = create("T.DBF");
  auto t = openTable(path);
  // The new table has no record to write to; the same put is legal once a record has been
  // appended.
  EXPECT_EQ(t->putString("NUMMER", "x").kind(), StatusKind::Invalid) << "end of file";
  ASSERT_OK(t->appendBlank());
  EXPECT_EQ(t->putString("FEHLT", "x").kind(), StatusKind::Invalid);
  EXPECT_EQ(t->putNumber("NUMMER", 1).kind(), StatusKind::Invalid);
  EXPECT_EQ(t->putString("PREIS", "1").kind(), StatusKind::Invalid);
  // 2023 is not a leap year, so the digits alone are not enough. The next value has the right
  // length of eight characters but contains dashes.
  EXPECT_EQ(t->putDate("DATUM", "20230229").kind(), StatusKind::Invalid);
  EXPECT_EQ(t->putDate("DATUM", "2024-1-1").kind(), StatusKind::Invalid);
  EXPECT_EQ(t->putLogical("TEXT", true).kind(), StatusKind::Invalid);
  ASSERT_OK(t->putString("TEXT", "eine viel zu lange Bezeichnung"));
  EXPECT_EQ(str(*t, "TEXT"), "eine viel zu lange B") << "C values are cut to the width";
  // putString also serves memo fields, where the text is not cut to the field width of 10.
  ASSERT_OK(t->putString("NOTIZ", "als Memo"));
  EXPECT_EQ(memo(*t, "NOTIZ"), "als Memo");
}

// A record appended as one image is the record appendBlank and the puts give, and its order learns of it.
TEST_F(TableTest, AppendedImageIsTheRecordThePutsWrite) {
  // Both ways run shared and exclusive, and the resulting files must be equal byte for byte.
  const Structure structure = {{"NUMMER", 'C', 6, 0}, {"MENGE", 'N', 5, 1}};
  for (const bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    testing_support::TempDir dir;
    for (const std::string name : {"PUTS", "IMAGE"}) {
      ASSERT_OK(Table::create(dir / (name + ".DBF"), structure, Driver::Cdx));
      auto t = openTable(dir / (name + ".DBF"), exclusive ? dbf_test::exclusiveOptions() : TableOptions{});
      ASSERT_OK(dbf::createIndexFile(dir / (name + ".CDX"), "NUMMER", *t, {}));
      std::unique_ptr<dbf::IndexFile> order;
      ASSERT_OK(dbf::openIndexFile(dir / (name + ".CDX"), *t, order));
      // The table takes over ownership of the order. It has to be attached before the appends,
      // since the seek below is meant to find keys that were added to an existing index.
      t->addOrder(std::move(order));
      ASSERT_OK(t->setOrder(1));
      // Appended against key order, so that A1 comes first in the index but is record 2 in the
      // file; the seek must report the latter.
      for (const std::string number : {"B2", "A1"}) {
        if (name == "PUTS") {
          ASSERT_OK(t->appendBlank());
          ASSERT_OK(t->putString("NUMMER", number));
          ASSERT_OK(t->putNumber("MENGE", 2.5));
        } else {
          // The image is 12 bytes: a blank for the delete flag, the number padded to six
          // characters and 2.5 right-aligned in five. For B2 that is one blank, B2, four blanks of
          // padding, then two blanks and 2.5.
          ASSERT_OK(t->appendRecord(" " + number + "      2.5"));
        }
      }
      // Seven bytes instead of 12. The image is refused as a whole and the record count stays at
      // 2.
      EXPECT_EQ(t->appendRecord("zu kurz").kind(), StatusKind::Invalid);
      EXPECT_EQ(t->recordCount(), 2u);
      bool found = false;
      ASSERT_OK(t->seek("A1", dbf::SeekMode::Exact, found));
      EXPECT_TRUE(found);
      EXPECT_EQ(t->recno(), 2u);
    }
    // Both tables went out of scope at the end of their rounds, so the files are complete when
    // they are compared.
    EXPECT_EQ(fileBytes(dir / "IMAGE.DBF"), fileBytes(dir / "PUTS.DBF"));
  }
}

TEST_F(TableTest, DeletedRecordsAreHiddenWhenAsked) {
  const auto path = create("D.DBF", Driver::Ntx, {{"NR", 'N', 3, 0}});
  {
    auto t = openTable(path);
    for (int i = 1; i <= 5; ++i) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putNumber("NR", i));
    }
    // Leaves 2 and 4 visible, with deleted records at both ends, so that top and bottom have to
    // skip inwards.
    for (uint32_t r : {1u, 3u, 5u}) {
      ASSERT_OK(t->goTo(r));
      ASSERT_OK(t->deleteRecord());
    }
    // goTo reaches the deleted record 5, which recall then revives. Deleting it again shows that
    // the flag can be set after a recall.
    ASSERT_OK(t->goTo(5));
    ASSERT_OK(t->recall());
    ASSERT_OK(t->deleteRecord());
  }
  // Walks from the top to the end by skip and returns the record numbers, so one function shows
  // what the hiding option changes.
  auto walk = [](Table& t) {
    std::vector<uint32_t> seen;
    EXPECT_TRUE(t.goTop().isOk());
    while (!t.eof()) {
      seen.push_back(t.recno());
      EXPECT_TRUE(t.skip().isOk());
    }
    return seen;
  };
  auto hidden = openTable(path);
  EXPECT_EQ(walk(*hidden), (std::vector<uint32_t>{2, 4}));
  // Hiding affects movement and not the count, which still includes the three deleted records.
  EXPECT_EQ(hidden->recordCount(), 5u);
  ASSERT_OK(hidden->goBottom());
  EXPECT_EQ(hidden->recno(), 4u);
  ASSERT_OK(hidden->skip(-1));
  EXPECT_EQ(hidden->recno(), 2u);
  // Record 1 is deleted, so nothing visible lies before record 2: the beginning flag is set and
  // the position stays on 2 instead of moving to a hidden record.
  ASSERT_OK(hidden->skip(-1));
  EXPECT_TRUE(hidden->bof());
  EXPECT_EQ(hidden->recno(), 2u);
  ASSERT_OK(hidden->goTo(3));
  EXPECT_TRUE(hidden->deleted()) << "goTo reaches deleted records";

  TableOptions all;
  all.hideDeleted = false;
  auto shown = openTable(path, all);
  EXPECT_EQ(walk(*shown), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(TableTest, NavigationOnEmptyTableAndOutOfRange) {
  const auto path = create("E.DBF");
  auto t = openTable(path);
  ASSERT_OK(t->goBottom());
  EXPECT_TRUE(t->eof());
  // An empty table can be at its beginning and its end at once; moving back sets the first flag
  // without clearing the second.
  ASSERT_OK(t->skip(-1));
  EXPECT_TRUE(t->bof());
  EXPECT_TRUE(t->eof());
  ASSERT_OK(t->appendBlank());
  // Any position past the end is brought to the count plus one, so record 7 of one becomes 2, and
  // a single step back reaches the last record.
  ASSERT_OK(t->goTo(7));
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->recno(), 2u);
  ASSERT_OK(t->skip(-1));
  EXPECT_EQ(t->recno(), 1u);
  EXPECT_FALSE(t->eof());
}

TEST_F(TableTest, PackDropsDeletedRecordsAndOrphanedMemos) {
  const auto path = create("P.DBF");
  {
    auto t = openTable(path);
    for (int i = 1; i <= 6; ++i) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NUMMER", std::to_string(i)));
      // A different letter for each record, b for 1 up to g for 6, so that a memo attached to the
      // wrong record after the pack would be noticed.
      ASSERT_OK(t->putMemo("NOTIZ", std::string(300, static_cast<char>('a' + i))));
      if (i % 2 == 0) ASSERT_OK(t->deleteRecord());
    }
    // Rewriting a memo with a longer text leaves its old blocks behind.
    ASSERT_OK(t->goTo(1));
    ASSERT_OK(t->putMemo("NOTIZ", std::string(2000, 'x')));
  }
  // Includes the memos of the deleted records 2, 4 and 6 and the first text of record 1, which the
  // pack should drop.
  const auto memoBefore = std::filesystem::file_size(m_dir / "P.FPT");
  TableOptions exclusive;
  exclusive.exclusive = true;
  auto shared = openTable(path);
  EXPECT_EQ(shared->pack().kind(), StatusKind::Invalid) << "pack needs the table exclusively";
  // The shared table has to be let go before the same file can be opened exclusively.
  shared.reset();
  auto t = openTable(path, exclusive);
  ASSERT_OK(t->pack());
  EXPECT_EQ(t->recordCount(), 3u);
  EXPECT_LT(std::filesystem::file_size(m_dir / "P.FPT"), memoBefore);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "P.FPT.pack"));
  std::vector<std::string> numbers;
  ASSERT_OK(t->goTop());
  for (; !t->eof(); t->skip()) {
    numbers.push_back(str(*t, "NUMMER").substr(0, 1));
    const std::string m = memo(*t, "NOTIZ");
    // Records move up during the pack, so the number in the record, not its position, tells which
    // memo belongs to it: 3 expects 300 times d.
    EXPECT_EQ(m, numbers.back() == "1" ? std::string(2000, 'x') : std::string(300, 'a' + std::stoi(numbers.back())));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "5"}));
  // Six fields give a header of 225 bytes; three records of 64 bytes and the end-of-file byte make
  // 418.
  EXPECT_EQ(std::filesystem::file_size(path), 32 + 32 * 6 + 1 + 3 * (1 + 14 + 20 + 10 + 8 + 1 + 10) + 1);

  ASSERT_OK(t->zap());
  EXPECT_EQ(t->recordCount(), 0u);
  EXPECT_TRUE(t->eof());
  // Nothing but the 512 bytes at the start of the memo file remains after the zap.
  EXPECT_EQ(std::filesystem::file_size(m_dir / "P.FPT"), 512u);
  ASSERT_OK(t->close());
  EXPECT_EQ(openTable(path)->recordCount(), 0u);
}

// Zapping again before the records appended since have reached the file drops them; the file ends as if every
// zap had been written.
TEST_F(TableTest, ZapAfterZapDropsTheCollectedRecords) {
  // Round 1 writes the number 10, round 2 writes 20 and 21, round 3 writes 30 to 32. The reference
  // table gets the last three alone, without any zap, and shows what the file should look like.
  const Structure structure = {{"NUMMER", 'C', 4, 0}, {"WERT", 'N', 6, 2}};
  const auto path = create("Z.DBF", Driver::Cdx, structure);
  const auto reference = create("R.DBF", Driver::Cdx, structure);
  auto t = openTable(path, dbf_test::exclusiveOptions());
  for (int round = 1; round <= 3; ++round) {
    ASSERT_OK(t->zap());
    EXPECT_EQ(t->recordCount(), 0u);
    // The collected records must be gone for navigation too, and not just from the count.
    ASSERT_OK(t->goTop());
    EXPECT_TRUE(t->eof());
    for (int i = 0; i < round; ++i) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NUMMER", std::to_string(round * 10 + i)));
      ASSERT_OK(t->putNumber("WERT", round + i / 10.0));
    }
    EXPECT_EQ(t->recordCount(), static_cast<uint32_t>(round));
  }
  ASSERT_OK(t->goTop());
  EXPECT_EQ(str(*t, "NUMMER"), "30  ");
  ASSERT_OK(t->close());

  auto r = openTable(reference, dbf_test::exclusiveOptions());
  for (int i = 0; i < 3; ++i) {
    ASSERT_OK(r->appendBlank());
    ASSERT_OK(r->putString("NUMMER", std::to_string(30 + i)));
    ASSERT_OK(r->putNumber("WERT", 3 + i / 10.0));
  }
  ASSERT_OK(r->close());
  // Skips the first four bytes, the version and the three-byte date, so that the comparison does
  // not depend on the day of writing.
  EXPECT_EQ(fileBytes(path).substr(4), fileBytes(reference).substr(4)) << "all but the date";

  // Written records are removed from the file by the next zap.
  t = openTable(path, dbf_test::exclusiveOptions());
  // Here the three records were read from the file on opening, unlike in the rounds above.
  ASSERT_OK(t->zap());
  ASSERT_OK(t->close());
  EXPECT_EQ(openTable(path)->recordCount(), 0u);
  // The header of 32 + 64 + 1 bytes and the end-of-file byte: 98 bytes and no record left.
  EXPECT_EQ(std::filesystem::file_size(path), 32 + 32 * 2 + 1 + 1u);
}

TEST_F(TableTest, FieldsAreFoundByNameWithoutRegardToCase) {
  Structure structure;
  // F0 to F39 take the indexes 0 to 39, so the names added next start at 40. Many names that
  // differ in a digit or two make it likely that a lookup comparing too little finds the wrong
  // field.
  for (int i = 0; i < 40; ++i) structure.push_back({"F" + std::to_string(i), 'C', 1, 0});
  const std::vector<std::string> names = {"ABCDEFGHIJ", "NAME", "WERT1", "LPOSNR", "ROHART1", "SCHALTER", "X"};
  for (const std::string& name : names) structure.push_back({name, 'C', 1, 0});
  auto t = openTable(create("F.DBF", Driver::Cdx, structure));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(t->fieldIndex("f" + std::to_string(i)), i);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string lower = names[i];
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(t->fieldIndex(lower), static_cast<int>(40 + i)) << lower;
  }
  // Near misses: one number past the last, a bare prefix, names one character shorter and longer
  // than a field, one far too long, and names that differ in the last letter.
  for (const char* missing : {"", "F40", "F", "ABCDEFGHI", "ABCDEFGHIJK", "ABCDEFGHIJKLMNOPQ", "SCHALTEX", "NAMF", "Y"}) {
    EXPECT_EQ(t->fieldIndex(missing), -1) << missing;
  }
}

// A rewrite never goes into the blocks of the memo it replaces, but a later one into the blocks that memo
// left once the record was written.
TEST_F(TableTest, MemoRewriteTakesTheBlocksOfAnEarlierVersion) {
  const auto path = create("M.DBF", Driver::Ntx);
  auto t = openTable(path, dbf_test::exclusiveOptions());
  ASSERT_OK(t->appendBlank());
  ASSERT_OK(t->putMemo("NOTIZ", "kurz"));
  ASSERT_OK(t->commit());
  // The sizes trace the blocks: the second text must go to new space while the stored record still
  // points to the first, so the file grows. The third fits into the space of the first, so the
  // size stays. The 600 characters do not fit into what the second left, so it grows again. The
  // commits between the puts matter, since old blocks become available once the record is written.
  const auto first = std::filesystem::file_size(m_dir / "M.DBT");
  ASSERT_OK(t->putMemo("NOTIZ", "auch kurz"));
  ASSERT_OK(t->commit());
  const auto size = std::filesystem::file_size(m_dir / "M.DBT");
  EXPECT_GT(size, first);
  ASSERT_OK(t->putMemo("NOTIZ", "wieder kurz"));
  ASSERT_OK(t->commit());
  EXPECT_EQ(std::filesystem::file_size(m_dir / "M.DBT"), size);
  ASSERT_OK(t->putMemo("NOTIZ", std::string(600, 'y')));
  ASSERT_OK(t->commit());
  EXPECT_GT(std::filesystem::file_size(m_dir / "M.DBT"), size);
  EXPECT_EQ(memo(*t, "NOTIZ"), std::string(600, 'y'));
  ASSERT_OK(t->putMemo("NOTIZ", ""));
  // Reading an M field as a string gives the memo's text and not the ten-byte reference, so an
  // emptied memo is an empty string and not ten blanks.
  EXPECT_EQ(str(*t, "NOTIZ"), "");
}

TEST_F(TableTest, AppendFromMatchesFieldsByNameAndConverts) {
  const auto sourcePath = create("SRC.DBF", Driver::Ntx,
                                 {{"NAME", 'C', 10, 0},
                                  {"MENGE", 'N', 8, 3},
                                  {"TAG", 'D', 8, 0},
                                  {"FLAG", 'L', 1, 0},
                                  {"ALT", 'C', 5, 0},
                                  {"TEXT", 'M', 10, 0},
                                  {"ZAHL", 'C', 6, 0}});
  {
    auto s = openTable(sourcePath);
    ASSERT_OK(s->appendBlank());
    // Cut twice on its way: 11 characters become Kabelbinde in the source and Kabe in the target.
    ASSERT_OK(s->putString("NAME", "Kabelbinder"));
    // Stored as 12.346 with three decimals and then rounded to 12.3 for the target's one.
    ASSERT_OK(s->putNumber("MENGE", 12.3456));
    ASSERT_OK(s->putDate("TAG", "20231231"));
    ASSERT_OK(s->putLogical("FLAG", true));
    ASSERT_OK(s->putMemo("TEXT", "Memo über\r\nzwei Zeilen"));
    // Text with a decimal comma; in the numeric target field it has to become 42.5.
    ASSERT_OK(s->putString("ZAHL", " 42,5"));
    ASSERT_OK(s->appendBlank());
    ASSERT_OK(s->putString("NAME", "gelöscht"));
    ASSERT_OK(s->deleteRecord());
  }
  // Differs from the source on purpose: NAME matches despite its case, ALT has no counterpart and
  // is dropped, NEU has no source and stays blank, and TAG, FLAG and ZAHL change type.
  const auto targetPath = create("DST.DBF", Driver::Cdx,
                                 {{"name", 'C', 4, 0},
                                  {"MENGE", 'N', 6, 1},
                                  {"TAG", 'C', 8, 0},
                                  {"FLAG", 'C', 1, 0},
                                  {"NEU", 'N', 3, 0},
                                  {"TEXT", 'M', 10, 0},
                                  {"ZAHL", 'N', 5, 1}});
  TableOptions exclusive;
  exclusive.exclusive = true;
  auto target = openTable(targetPath, exclusive);
  // Opened with the default options, which hide deleted records when moving; the copy nevertheless
  // takes both records.
  auto source = openTable(sourcePath);
  ASSERT_OK(target->appendFrom(*source));
  ASSERT_OK(target->close());

  TableOptions all;
  all.hideDeleted = false;
  auto t = openTable(targetPath, all);
  ASSERT_EQ(t->recordCount(), 2u);
  EXPECT_EQ(str(*t, "NAME"), "Kabe");
  EXPECT_EQ(str(*t, "MENGE"), "  12.3");
  EXPECT_EQ(str(*t, "TAG"), "20231231");
  EXPECT_EQ(str(*t, "FLAG"), "T");
  EXPECT_EQ(str(*t, "NEU"), "   ");
  EXPECT_EQ(memo(*t, "TEXT"), "Memo über\r\nzwei Zeilen");
  EXPECT_EQ(str(*t, "ZAHL"), " 42.5");
  EXPECT_FALSE(t->deleted());
  ASSERT_OK(t->skip());
  EXPECT_TRUE(t->deleted()) << "the delete flag comes along";
  EXPECT_EQ(str(*t, "NAME"), "gelö");
  // The source number is blank, and the conversion keeps it blank instead of writing 0.0.
  EXPECT_EQ(str(*t, "MENGE"), "      ");

  // A number too wide for its new field stops the append with a clear error.
  const auto narrowPath = create("NARROW.DBF", Driver::Cdx, {{"MENGE", 'N', 1, 0}});
  auto narrow = openTable(narrowPath, exclusive);
  const Status s = narrow->appendFrom(*source);
  EXPECT_EQ(s.kind(), StatusKind::Invalid);
  EXPECT_NE(s.message().find("record 1"), std::string::npos) << s.message();
}

TEST_F(TableTest, AppendChosenRecordsInOrderNotingThoseThatDoNotFit) {
  const auto sourcePath =
      create("SRC.DBF", Driver::Ntx, {{"NAME", 'C', 4, 0}, {"MENGE", 'N', 8, 0}, {"TEXT", 'M', 10, 0}});
  {
    auto s = openTable(sourcePath);
    // 12345 and 99999 fit the source's N(8,0) but not the target's N(4,0), so records 2 and 4
    // cannot be copied.
    const std::pair<const char*, double> rows[] = {{"a", 1}, {"b", 12345}, {"c", 3}, {"d", 99999}};
    for (const auto& [name, menge] : rows) {
      ASSERT_OK(s->appendBlank());
      ASSERT_OK(s->putString("NAME", name));
      ASSERT_OK(s->putNumber("MENGE", menge));
      ASSERT_OK(s->putMemo("TEXT", std::string("Memo ") + name));
    }
  }
  const auto targetPath =
      create("DST.DBF", Driver::Cdx, {{"MENGE", 'N', 4, 0}, {"NAME", 'C', 4, 0}, {"TEXT", 'M', 10, 0}});
  TableOptions exclusive;
  exclusive.exclusive = true;
  auto target = openTable(targetPath, exclusive);
  auto source = openTable(sourcePath);
  std::vector<uint32_t> notCopied;
  // Neither ascending nor descending, so the target must follow the list: 3 and 1 arrive as
  // records 1 and 2. The refused ones are noted in the order met, 4 before 2, and the call still
  // succeeds, unlike the append without such a list, which stops at the first misfit.
  const uint32_t order[] = {3, 4, 1, 2};
  ASSERT_OK(target->appendFrom(*source, order, notCopied));
  EXPECT_EQ(notCopied, (std::vector<uint32_t>{4, 2}));
  ASSERT_EQ(target->recordCount(), 2u);
  ASSERT_OK(target->goTop());
  EXPECT_EQ(str(*target, "NAME"), "c   ");
  EXPECT_EQ(memo(*target, "TEXT"), "Memo c");
  ASSERT_OK(target->skip());
  EXPECT_EQ(str(*target, "NAME"), "a   ");
  EXPECT_EQ(str(*target, "MENGE"), "   1");

  // The source has four records. A number outside it is an error of the call and is not treated as
  // a record that does not fit; the target keeps its two records.
  const uint32_t pastTheEnd[] = {5};
  EXPECT_EQ(target->appendFrom(*source, pastTheEnd, notCopied).kind(), StatusKind::Invalid);
  EXPECT_EQ(target->recordCount(), 2u);
}

TEST_F(TableTest, AppendFromTheSameLayoutKeepsTheRecordBytesAndCopiesTheMemos) {
  const Structure structure = {{"NAME", 'C', 4, 0}, {"MENGE", 'N', 6, 2}, {"TEXT", 'M', 10, 0}};
  const auto sourcePath = create("SAME.DBF", Driver::Cdx, structure);
  {
    auto s = openTable(sourcePath);
    // "   2.5" is not how a put writes 2,5 into N(6,2): a converted copy would give "  2.50".
    ASSERT_OK(s->appendRecord(std::string(" ab     2.5") + std::string(10, ' ')));
    ASSERT_OK(s->putMemo("TEXT", "Memo ab"));
    ASSERT_OK(s->appendBlank());
    ASSERT_OK(s->putString("NAME", "cd"));
    ASSERT_OK(s->putMemo("TEXT", "Memo cd"));
    ASSERT_OK(s->deleteRecord());
  }
  const auto targetPath = create("SAMECOPY.DBF", Driver::Cdx, structure);
  TableOptions exclusive;
  exclusive.exclusive = true;
  auto target = openTable(targetPath, exclusive);
  auto source = openTable(sourcePath);
  std::vector<uint32_t> notCopied;
  // The reversed list gives the memos another order in the target than in the source, so the check
  // on the texts covers the references as well as the bytes around them.
  const uint32_t order[] = {2, 1};
  ASSERT_OK(target->appendFrom(*source, order, notCopied));
  EXPECT_TRUE(notCopied.empty());
  const struct {
    bool deleted;
    const char *name, *menge, *text;
  } copies[] = {{true, "cd  ", "      ", "Memo cd"}, {false, "ab  ", "   2.5", "Memo ab"}};
  for (uint32_t r = 1; r <= 2; ++r) {
    // goTo is used because the first copy is deleted and goTop would pass over it.
    ASSERT_OK(target->goTo(r));
    EXPECT_EQ(target->deleted(), copies[r - 1].deleted) << r;
    EXPECT_EQ(str(*target, "NAME"), copies[r - 1].name) << r;
    EXPECT_EQ(str(*target, "MENGE"), copies[r - 1].menge) << r;
    EXPECT_EQ(memo(*target, "TEXT"), copies[r - 1].text) << r;
  }
}

TEST_F(TableTest, RecordsReadBackwardsAndInJumpsAcrossReadAheadChunks) {
  // Records of 101 bytes: a read-ahead chunk holds a few hundred of them.
  const auto sourcePath = create("MANY.DBF", Driver::Cdx, {{"NR", 'N', 6, 0}, {"TEXT", 'C', 94, 0}});
  constexpr uint32_t kCount = 2000;
  {
    auto s = openTable(sourcePath);
    for (uint32_t n = 1; n <= kCount; ++n) {
      ASSERT_OK(s->appendBlank());
      ASSERT_OK(s->putNumber("NR", n));
    }
  }
  auto source = openTable(sourcePath);
  uint32_t expected = kCount;
  ASSERT_OK(source->goBottom());
  // Stepping back from record 1 sets the beginning flag but stays on that record, so the flag has
  // to end the loop. After 2000 rounds expected has come down from 2000 to 0.
  while (!source->bof()) {
    ASSERT_EQ(num(*source, "NR"), static_cast<double>(expected--));
    ASSERT_OK(source->skip(-1));
  }
  EXPECT_EQ(expected, 0u);

  std::vector<uint32_t> order;
  // The counter is unsigned; the test against 1 ends the loop at 0, before a further decrement
  // could wrap around.
  for (uint32_t n = kCount; n >= 1; --n) order.push_back(n);
  // Jumps forwards, one step back and to both ends. These records are already in the list, so a
  // record may be copied more than once: 2005 copies in all.
  for (const uint32_t n : {1u, 1000u, 999u, 2000u, 1u}) order.push_back(n);
  const auto targetPath = create("COPY.DBF", Driver::Cdx, {{"NR", 'N', 6, 0}, {"TEXT", 'C', 94, 0}});
  TableOptions exclusive;
  exclusive.exclusive = true;
  auto target = openTable(targetPath, exclusive);
  std::vector<uint32_t> notCopied;
  ASSERT_OK(target->appendFrom(*source, order, notCopied));
  // Must hold before the loop, which runs until the end of the table and uses i to index the list.
  ASSERT_EQ(target->recordCount(), order.size());
  ASSERT_OK(target->goTop());
  for (std::size_t i = 0; !target->eof(); ++i) {
    ASSERT_EQ(num(*target, "NR"), static_cast<double>(order[i])) << i;
    ASSERT_OK(target->skip());
  }
}

TEST_F(TableTest, ClosedTableRefusesWork) {
  const auto path = create("C.DBF");
  auto t = openTable(path);
  ASSERT_OK(t->close());
  EXPECT_FALSE(t->isOpen());
  // Closing twice is allowed and succeeds, whereas moving, appending and reading report Invalid.
  ASSERT_OK(t->close());
  EXPECT_EQ(t->goTop().kind(), StatusKind::Invalid);
  EXPECT_EQ(t->appendBlank().kind(), StatusKind::Invalid);
  std::string out;
  EXPECT_EQ(t->getString("NUMMER", out).kind(), StatusKind::Invalid);
}

TEST_F(TableTest, ReadOnlyTableRefusesWrites) {
  const auto path = create("R.DBF");
  {
    auto t = openTable(path);
    // Gives the read-only table a current record. Without one the put would be refused for
    // standing at the end of the file, and the check would say nothing about the option.
    ASSERT_OK(t->appendBlank());
  }
  TableOptions options;
  options.readOnly = true;
  auto t = openTable(path, options);
  EXPECT_EQ(t->putString("NUMMER", "x").kind(), StatusKind::Invalid);
  EXPECT_EQ(t->appendBlank().kind(), StatusKind::Invalid);
  EXPECT_EQ(t->lockRecord().kind(), StatusKind::Invalid);
  EXPECT_EQ(t->deleteRecord().kind(), StatusKind::Invalid);
}

TEST_F(TableTest, DriverNamesAndVersionBytes) {
  EXPECT_EQ(dbf::driverName(Driver::Cdx), "DBFCDX");
  EXPECT_EQ(dbf::driverName(Driver::Ntx), "DBFNTX");
  EXPECT_EQ(dbf::driverName(Driver::Mdx), "DBFMDX");
  EXPECT_EQ(dbf::driverFromName("dbfntx"), Driver::Ntx);
  EXPECT_EQ(dbf::driverFromName("DBF"), std::nullopt);
  EXPECT_EQ(dbf::driverFromVersionByte(0xF5), Driver::Cdx);
  EXPECT_EQ(dbf::driverFromVersionByte(0x30), Driver::Cdx);
  EXPECT_EQ(dbf::driverFromVersionByte(0x83), Driver::Ntx);
  // The byte alone decides here: 0x03 gives Ntx, although a Cdx table without memo fields is
  // created with the same byte.
  EXPECT_EQ(dbf::driverFromVersionByte(0x03), Driver::Ntx);
  EXPECT_EQ(dbf::driverFromVersionByte(0x02), Driver::Ntx);
  EXPECT_EQ(dbf::driverFromVersionByte(0x8B), Driver::Mdx);
  // An unknown byte yields no driver instead of a default.
  EXPECT_EQ(dbf::driverFromVersionByte(0x43), std::nullopt);
  EXPECT_EQ(dbf::memoExtension(Driver::Cdx), ".FPT");
  EXPECT_EQ(dbf::memoExtension(Driver::Ntx), ".DBT");
  EXPECT_EQ(dbf::indexExtension(Driver::Cdx), ".CDX");
  // Mdx tables use the index extension of Ntx.
  EXPECT_EQ(dbf::indexExtension(Driver::Mdx), ".NTX");
}

}  // namespace
