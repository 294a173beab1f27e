#include "viewer/tables/reorg_run.h"

#include <gtest/gtest.h>

#include "common/catalog/reindex.h"
#include "common/catalog/structures.h"
#include "dbf/index_files.h"
#include "tests/common/catalog/table_builder.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Row;

TEST(ReorganisationRun, TheTableGetsIndexFilesThatFitIt) {
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  context.setWaiter(waiter);
  context.folders.data = t.dir / "DATEN/";
  fs::create_directories(context.folders.data);
  const fs::path qor = context.folders.data / "QOR.DBF";
  std::vector<Row> rows;
  for (const char* position : {"01.01.0010", "01.01.0020", "01.02.0010", "02.01.0010", "02.01.0020"}) {
    rows.push_back(Row{{{"LPOSNR", position}}});
  }
  rows[1].deleted = true;
  catalog_test::writeTable(qor, common::catalog::DBSTRUC_QOR(), rows);
  ASSERT_TRUE(common::catalog::REINDEX(t.prompter, context, false, "QOR", {}, {}, false));

  ASSERT_TRUE(viewer::runReorganisation(t.prompter, context, "QOR", "keine Sortierung"));

  std::unique_ptr<dbf::Table> table;
  ASSERT_TRUE(dbf::Table::open(qor, {}, table).isOk());
  ASSERT_EQ(table->recordCount(), 4u);
  std::unique_ptr<dbf::IndexFile> index;
  ASSERT_TRUE(dbf::openIndexFile(context.folders.data / "INPOS.CDX", *table, index).isOk());
  ASSERT_TRUE(table->setOrder(table->addOrder(std::move(index))).isOk());
  for (uint32_t record = 1; record <= table->recordCount(); ++record) {
    ASSERT_TRUE(table->goTo(record).isOk());
    std::string position;
    ASSERT_TRUE(table->getString("LPOSNR", position).isOk());
    bool found = false;
    ASSERT_TRUE(table->seek(position, dbf::SeekMode::Partial, found).isOk());
    EXPECT_TRUE(found) << position;
    EXPECT_EQ(table->recno(), record) << position;
  }
}

}  // namespace
