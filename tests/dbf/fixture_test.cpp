// Tables and memo files written by other xBase programs.
#include <gtest/gtest.h>

#include "dbf/table.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/dbf/table_test_support.h"

namespace {

using dbf::Driver;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::openTable;
using dbf_test::str;
using dbf_test::xbaseFixture;

// Opens stored tables of several xBase dialects read-only and checks what the table layer makes of
// them. The tests cover field values compared with dbfread, the driver and memo file derived from
// the header, the older dBASE II header layout, and the error for an absent memo file. Each test
// opens its own tables, and readOnly supplies the options for the opens made here directly.
dbf::TableOptions readOnly() {
  dbf::TableOptions options;
  options.readOnly = true;
  return options;
}

TEST(Fixtures, ReadLikeDbfread) {
  for (const char* name : {"dbase_03.dbf", "dbase_30.dbf", "dbase_31.dbf", "dbase_83.dbf", "dbase_8b.dbf",
                           "dbase_f5.dbf", "foxprodb/calls.dbf", "foxprodb/contacts.dbf", "cp1251.dbf",
                           "polygon.dbf"}) {
    dbf_test::expectSameAsDbfread(xbaseFixture(name));
  }
}

TEST(Fixtures, DriverAndMemoFileFollowTheHeader) {
  struct Case {
    const char* name;
    uint8_t version;
    Driver driver;
    // Empty for a table without a memo file; otherwise the bare file name, compared with its case,
    // as in calls.FPT.
    const char* memo;
  };
  const Case cases[] = {
      {"dbase_03.dbf", 0x03, Driver::Ntx, ""},          {"dbase_30.dbf", 0x30, Driver::Cdx, "dbase_30.fpt"},
      {"dbase_83.dbf", 0x83, Driver::Ntx, "dbase_83.dbt"}, {"dbase_8b.dbf", 0x8B, Driver::Mdx, "dbase_8b.dbt"},
      {"dbase_f5.dbf", 0xF5, Driver::Cdx, "dbase_f5.fpt"}, {"foxprodb/calls.dbf", 0x30, Driver::Cdx, "calls.FPT"},
  };
  for (const Case& c : cases) {
    auto t = openTable(xbaseFixture(c.name), readOnly());
    ASSERT_TRUE(t) << c.name;
    EXPECT_EQ(t->versionByte(), c.version) << c.name;
    EXPECT_EQ(t->driver(), c.driver) << c.name;
    EXPECT_EQ(t->memoPath().filename().string(), c.memo) << c.name;
    EXPECT_FALSE(t->hasAnsiMark()) << c.name;
  }
  dbf::TableOptions named = readOnly();
  // The same file opens as Ntx in the cases above, where the options name no driver.
  named.driver = Driver::Cdx;
  EXPECT_EQ(openTable(xbaseFixture("dbase_83.dbf"), named)->driver(), Driver::Cdx) << "the caller's driver wins";
}

TEST(Fixtures, DbaseTwoHeader) {
  auto t = openTable(xbaseFixture("dbase_02.dbf"), readOnly());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordCount(), 9u);
  ASSERT_EQ(t->structure().size(), 14u);
  EXPECT_EQ(t->structure()[0], (dbf::FieldDescriptor{"EMP:NMBR", 'N', 3, 0}));
  // The descriptor says 3 decimals, and the values ("   6.000") agree.
  EXPECT_EQ(t->structure()[13], (dbf::FieldDescriptor{"START:PAY", 'N', 8, 3}));
  // No move comes before these reads, so they show the record that is current right after the
  // open.
  EXPECT_EQ(dbf_test::num(*t, "EMP:NMBR"), 2);
  // Character values keep the blanks that fill the field, so the expected text has them too.
  EXPECT_EQ(str(*t, "LAST"), "Stegman   ");
  EXPECT_EQ(str(*t, "HIREDATE"), "07/31/82");
  EXPECT_EQ(dbf_test::num(*t, "PAYRATE"), 6);
  ASSERT_OK(t->goBottom());
  EXPECT_EQ(t->recno(), 9u);
}

TEST(Fixtures, MissingMemoFileIsReported) {
  std::unique_ptr<Table> t;
  const dbf::Status s = Table::open(xbaseFixture("dbase_83_missing_memo.dbf"), readOnly(), t);
  EXPECT_EQ(s.kind(), StatusKind::NotFound);
  EXPECT_NE(s.file().find("dbase_83_missing_memo"), std::string::npos) << s.file();
  // The extension shows that the status names the memo file and not the table that was asked for.
  EXPECT_NE(s.file().find(".dbt"), std::string::npos) << s.file();
}

}  // namespace
