/*
 * Checks that reorganising a table also renews its index. For two tables the test writes five
 * records, builds an index, runs the reorganisation and then looks up the remaining records
 * through the index file. Context and folder are new for each table, so the cases do not affect
 * each other.
 */
#include "viewer/tables/reorg_run.h"

#include <gtest/gtest.h>

#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/tables/table_objects.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Row;

// A table with its index file, the second of five records deleted; after the reorganisation every record
// is found through the index at its own new number.
TEST(ReorganisationRun, TheTableGetsIndexFilesThatFitIt) {
  const struct {
    const char* table;
    dbf::Structure structure;
    const char* field;  // the key's first field, unique here
    const char* tag;
    const char* key;
  } tables[] = {
      {"QOR", common::catalog::DBSTRUC_QOR(), "LPOSNR", "INPOS", "LPOSNR+ILN+LFDNR+KATALOG"},
      {"HERSTEAN", common::catalog::DBSTRUC_HERSTEAN(), "ILN", "INHEREAN", "ILN+HERST"},
  };
  for (const auto& c : tables) {
    testing_support::TestContext t;
    testing_support::RecordingWaiter waiter;
    common::Context& context = t.context;
    context.setWaiter(waiter);
    context.folders.data = t.dir / "DATEN/";
    fs::create_directories(context.folders.data);
    const fs::path file = context.folders.data / (std::string(c.table) + ".DBF");
    std::vector<Row> rows;
    for (const char* value : {"4000001", "4000002", "4000003", "4000004", "4000005"}) {
      rows.push_back(Row{{{c.field, value}}});
    }
    // Once record 2 is gone, records 3 to 5 move up to 2 to 4. An index left as it was would still
    // lead 4000003 to record 3 instead of 2.
    rows[1].deleted = true;
    catalog_test::writeTable(file, c.structure, rows);
    {
      // The block drops this table object before the reorganisation starts.
      const common::TableObject before = common::OPEN_SERVER(t.prompter, context, file);
      ASSERT_TRUE(before && common::catalog::INDEX(t.prompter, context, *before, context.folders.data / c.tag, c.key,
                                                   false));
    }

    ASSERT_TRUE(viewer::runReorganisation(t.prompter, context, c.table, "keine Sortierung")) << c.table;

    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(file, {}, table).isOk());
    // Five records less the deleted one.
    ASSERT_EQ(table->recordCount(), 4u);
    std::unique_ptr<dbf::IndexFile> index;
    ASSERT_TRUE(dbf::openIndexFile(context.folders.data / (std::string(c.tag) + ".CDX"), *table, index).isOk());
    ASSERT_TRUE(table->setOrder(table->addOrder(std::move(index))).isOk());
    for (uint32_t record = 1; record <= table->recordCount(); ++record) {
      ASSERT_TRUE(table->goTo(record).isOk());
      std::string value;
      ASSERT_TRUE(table->getString(c.field, value).isOk());
      bool found = false;
      // The value fills only the first field of the combined key, so a full match is impossible
      // and a partial one is needed. It is unique, so one record can match.
      ASSERT_TRUE(table->seek(value, dbf::SeekMode::Partial, found).isOk());
      EXPECT_TRUE(found) << c.table << " " << value;
      // seek has moved the table, so an equal number means that the index led back to the record
      // the value was read from.
      EXPECT_EQ(table->recno(), record) << c.table << " " << value;
    }
  }
}

}  // namespace
