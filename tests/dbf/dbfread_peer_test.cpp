// Tables this layer writes, read back by Debian's python3-dbfread.
#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::Driver;

// Writes one table per driver with character, numeric, date, logical and memo fields, then has
// python3-dbfread read it. The comparison runs twice: expectSameAsDbfread sets the peer against
// this layer's own reader, and the literal values after it catch a mistake that writer and reader
// share. The table object lives in an inner block, so it is gone before the peer opens the file.
TEST(DbfreadPeer, ReadsEveryFieldTypeWeWrite) {
  const dbf::Structure structure = {{"NUMMER", 'C', 14, 0}, {"TEXT", 'C', 40, 0}, {"PREIS", 'N', 12, 2},
                                    {"MENGE", 'N', 5, 0},   {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0},
                                    {"NOTIZ", 'M', 10, 0},  {"LANG", 'M', 10, 0}};
  for (Driver driver : {Driver::Cdx, Driver::Ntx, Driver::Mdx}) {
    SCOPED_TRACE(std::string(dbf::driverName(driver)));
    testing_support::TempDir dir;
    const auto path = dir / "PEER.DBF";
    ASSERT_OK(dbf::Table::create(path, structure, driver));
    {
      auto t = dbf_test::openTable(path);
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NUMMER", "1.01.0010"));
      ASSERT_OK(t->putString("TEXT", "Kabel NYM-J 3×1,5 für Außen – größer"));
      // One decimal more than PREIS holds, so the peer is expected to see the rounded -1234.57.
      ASSERT_OK(t->putNumber("PREIS", -1234.565));
      ASSERT_OK(t->putNumber("MENGE", 42));
      ASSERT_OK(t->putDate("DATUM", "19991231"));
      ASSERT_OK(t->putLogical("AKTIV", true));
      ASSERT_OK(t->putMemo("NOTIZ", "Erste Zeile\r\nZweite Zeile: Öl, Maß, €"));
      // 3000 letters, a line break and four more letters make 3006 bytes, which tests a memo much
      // longer than NOTIZ.
      ASSERT_OK(t->putMemo("LANG", std::string(3000, 'L') + "\r\nEnde"));
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NUMMER", "gelöscht"));
      ASSERT_OK(t->deleteRecord());
      ASSERT_OK(t->appendBlank());
      // PREIS, DATUM and NOTIZ stay unset in this record, and the peer must report them as null.
      // AKTIV is set to false explicitly, which must arrive as false and not as null.
      ASSERT_OK(t->putString("NUMMER", "leer"));
      ASSERT_OK(t->putLogical("AKTIV", false));
      // Rewriting a memo must not leave the peer reading the old one.
      ASSERT_OK(t->goTo(1));
      ASSERT_OK(t->putMemo("NOTIZ", "Neu\r\nüber zwei Zeilen"));
    }
    dbf_test::expectSameAsDbfread(path);

    const nlohmann::json peer = dbf_test::dbfreadDump(path);
    ASSERT_EQ(peer["records"].size(), 2u) << "the deleted record is hidden from the peer too";
    const auto& first = peer["records"][0];
    EXPECT_EQ(first[0], "1.01.0010");
    EXPECT_EQ(first[1], "Kabel NYM-J 3×1,5 für Außen – größer");
    EXPECT_DOUBLE_EQ(first[2].get<double>(), -1234.57);
    EXPECT_EQ(first[3], 42);
    EXPECT_EQ(first[4], "19991231");
    EXPECT_EQ(first[5], true);
    EXPECT_EQ(first[6], "Neu\r\nüber zwei Zeilen");
    EXPECT_EQ(first[7], std::string(3000, 'L') + "\r\nEnde");
    // Index 1 is record 3 of the table, since the deleted record 2 does not appear in the dump.
    const auto& last = peer["records"][1];
    EXPECT_EQ(last[0], "leer");
    EXPECT_TRUE(last[2].is_null());
    EXPECT_TRUE(last[4].is_null());
    EXPECT_EQ(last[5], false);
    EXPECT_TRUE(last[6].is_null());
  }
}

}  // namespace
