/*
 * Checks INDEX, which builds an index file for an open table from a key expression and reports
 * through a progress bar and message boxes. The tests write a small table, open it, call INDEX and
 * then read the keys back through the new file, so both order and content are checked. The fixture
 * records the calls to the bar and can cancel at a chosen record. Other tests cover an empty
 * table, failures, replacing an old index file and the file extension that goes with the driver.
 */
#include "common/catalog/index_build.h"

#include <gtest/gtest.h>

#include "common/catalog/index_catalogue.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/catalogue_tables.h"
#include "dbf/index_files.h"

namespace {

using catalog_test::Row;
namespace fs = std::filesystem;

class IndexBuildTest : public catalog_test::CatalogTest {
 protected:
  // QOR.DBF with count records, opened shared.
  common::TableObject positions(int count) {
    std::vector<Row> rows;
    // Numbers run downwards, so record 1 holds the highest one and an index left in record order
    // would be noticed. A count of 0 gives an empty table.
    for (int i = count; i > 0; --i) rows.push_back({{"LPOSNR", std::to_string(i)}});
    catalog_test::writeTable(data() / "QOR.DBF", common::catalog::DBSTRUC_QOR(), rows);
    return common::OPEN_SERVER(prompter, context, data() / "QOR.DBF");
  }
};

// The other key fields are blank in these records, so after trimming each key is just LPOSNR.
TEST_F(IndexBuildTest, MovesTheBarEveryHundredthAndBuildsTheFile) {
  common::TableObject table = positions(150);
  ASSERT_TRUE(common::SERVER_OK(table));
  ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INPOS", "LPOSNR+ILN+LFDNR+KATALOG"));

  EXPECT_EQ(progress.captions(), std::vector<std::string>{"Indiziere Datenbanken"});
  EXPECT_FALSE(progress.cancelAllowed());
  EXPECT_EQ(progress.total(), 150);
  EXPECT_EQ(progress.texts(), std::vector<std::string>{"Erstelle Index " + (data() / "INPOS").string()});
  // A step of 2: 75 calls, the last at 100 %.
  ASSERT_EQ(progress.positions().size(), 75u);
  // The positions go 2, 4, 6 and so on up to 150: a step of 1 would be less than a hundredth of
  // 150 records.
  EXPECT_EQ(progress.positions().front(), 2);
  EXPECT_EQ(progress.positions().back(), 150);
  EXPECT_EQ(progress.finishes(), 1);
  EXPECT_TRUE(prompter.messages().empty());

  const auto keys = catalog_test::indexKeys(data() / "QOR.DBF", data() / "INPOS.CDX");
  ASSERT_EQ(keys.size(), 150u);
  EXPECT_EQ(keys.front(), "1");
  // LPOSNR is text, so 1, 10 and 100 come first and 99 comes after 150.
  EXPECT_EQ(keys.back(), "99");
}

TEST_F(IndexBuildTest, AnEmptyTableGivesAnEmptyFileAndACountOfOne) {
  common::TableObject table = positions(0);
  ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INPOS", "LPOSNR"));
  // The bar is still started, with a total of 1 instead of 0, but no position is ever reported.
  EXPECT_EQ(progress.total(), 1);
  EXPECT_TRUE(progress.positions().empty());
  EXPECT_TRUE(catalog_test::indexKeys(data() / "QOR.DBF", data() / "INPOS.CDX").empty());
}

// One case fails on a field the table does not have, the other on a cancel in the middle of the
// build. Both must end in the same box and leave the table open.
TEST_F(IndexBuildTest, FailuresShowTheErrorBoxAndLeaveNoFile) {
  struct Case {
    const char* key;
    long cancelAt;  // -1: never
  };
  for (const Case& c : {Case{"LPOSNR+NOFIELD", -1}, Case{"LPOSNR", 40}}) {
    SCOPED_TRACE(c.key);
    common::TableObject table = positions(300);
    // Removes the messages of the round before, so that exactly one box can be expected in each
    // round.
    prompter.clear();
    progress.cancelAt(c.cancelAt);
    EXPECT_FALSE(common::catalog::INDEX(prompter, context, *table, data() / "INPOS", c.key));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
    // The box names the table, the driver, the index path without extension and the key as it was
    // passed in.
    EXPECT_EQ(prompter.messages()[0].text, "Datenbank > QOR\r\nakt.Treiber > DBFCDX\r\nFehler bei Indizierung\r\nIndex " +
                                               (data() / "INPOS").string() + "\r\nSchlüssel > " + c.key);
    EXPECT_FALSE(fs::exists(data() / "INPOS.CDX"));
    // The recorder counts over both rounds; equal numbers mean that a bar, once started, is also
    // closed when the build fails.
    EXPECT_EQ(progress.starts(), progress.finishes());
    EXPECT_TRUE(table->isOpen());
    // The next round writes QOR.DBF anew, so this round's handle is let go first.
    table.reset();
  }
  // The stop came at the first answer after record 40 (step 3: the 14th call, at 42).
  EXPECT_EQ(progress.positions().back(), 42);
}

// The last argument switches the bar off altogether, but the index is still built in full.
TEST_F(IndexBuildTest, WithoutProgressNothingIsShown) {
  common::TableObject table = positions(10);
  ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INPOS", "LPOSNR", false));
  EXPECT_EQ(progress.starts(), 0);
  EXPECT_EQ(progress.finishes(), 0);
  EXPECT_TRUE(progress.captions().empty());
  EXPECT_EQ(catalog_test::indexKeys(data() / "QOR.DBF", data() / "INPOS.CDX").size(), 10u);
}

// A file of another key (INREF as the supplier article-master build leaves it, spelled in lower case as a
// Windows folder may hold it) is replaced in place by the standard key.
TEST_F(IndexBuildTest, ReplacesAnOldFileOfAnyLetterCase) {
  // The two keys give opposite orders: by GH_KZ record 1 (AAA) comes first, by the standard key
  // record 2 (R1). The order read back therefore tells which key the file holds.
  catalog_test::writeTable(data() / "REFERENZ.DBF", common::catalog::DBSTRUC_REFERENZ(),
                           {{{"GH_KZ1", "DXL"}, {"NUMMER", "R2"}, {"GH_KZ", "AAA"}},
                            {{"GH_KZ1", "DXL"}, {"NUMMER", "R1"}, {"GH_KZ", "BBB"}}});
  common::TableObject table = common::OPEN_SERVER(prompter, context, data() / "REFERENZ.DBF");
  ASSERT_TRUE(dbf::createIndexFile(data() / "inref.cdx", "GH_KZ", *table, {}));
  ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INREF",
                                     common::catalog::standardKey("INREF"), false));
  // The old spelling stays, and no INREF.CDX appears beside it.
  EXPECT_EQ(catalog_test::entriesOf(data()), (std::vector<std::string>{"REFERENZ.DBF", "inref.cdx"}));
  // GH_KZ1 is four characters wide, so the blank between DXL and R1 is its padding.
  EXPECT_EQ(catalog_test::indexKeys(data() / "REFERENZ.DBF", data() / "inref.cdx"),
            (std::vector<std::string>{"DXL R1", "DXL R2"}));
}

// Cdx gives .CDX, while Ntx and Mdx both give .NTX.
TEST_F(IndexBuildTest, TheExtensionFollowsTheDefaultDriver) {
  EXPECT_EQ(common::catalog::indexFilePath(data() / "INPOS", dbf::Driver::Cdx), data() / "INPOS.CDX");
  EXPECT_EQ(common::catalog::indexFilePath(data() / "INPOS", dbf::Driver::Ntx), data() / "INPOS.NTX");
  EXPECT_EQ(common::catalog::indexFilePath(data() / "INPOS", dbf::Driver::Mdx), data() / "INPOS.NTX");

  // Set before the table is opened and indexed, and the table is written with the same driver, so
  // table and index file belong together.
  context.tables.defaultDriver = dbf::Driver::Ntx;
  catalog_test::writeTable(data() / "QOR.DBF", common::catalog::DBSTRUC_QOR(), {{{"LPOSNR", "1"}}},
                           dbf::Driver::Ntx);
  common::TableObject table = common::OPEN_SERVER(prompter, context, data() / "QOR.DBF");
  ASSERT_TRUE(common::catalog::INDEX(prompter, context, *table, data() / "INPOS", "LPOSNR", false));
  EXPECT_EQ(catalog_test::indexKeys(data() / "QOR.DBF", data() / "INPOS.NTX"), std::vector<std::string>{"1"});
}

}  // namespace
