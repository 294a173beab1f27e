/*
 * Exercises finding and opening a table's index file by its bare name. The fixture creates a
 * one-field table on disk, opens it through OPEN_SERVER and fills it, and the tests then open an
 * index on that handle and read back order, position and messages. Messages go to the recording
 * prompter, so silence can be checked as well as text.
 */
#include "common/tables/table_orders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/tables/table_objects.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "dbf/index_files.h"

namespace {
namespace fs = std::filesystem;

struct TableOrders : testing::Test {
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  common::NullProgress progress;
  common::Context context{prompter, progress};
  common::TableObject table;

  TableOrders() {
    const dbf::Structure structure = {{"GR", 'C', 4, 0}};
    EXPECT_TRUE(dbf::Table::create(dir / "GRUPPEN.DBF", structure, dbf::Driver::Cdx).isOk());
    table = common::OPEN_SERVER(prompter, context, dir / "GRUPPEN.DBF");
    // The keys go in unsorted: record 1 holds 30, record 2 holds 10, record 3 holds 20. Record
    // order and key order therefore differ, and a position shows which one is in force.
    for (const char* gr : {"30", "10", "20"}) {
      EXPECT_TRUE(table->appendBlank().isOk());
      EXPECT_TRUE(table->putString("GR", gr).isOk());
    }
    EXPECT_TRUE(table->unlock().isOk());
  }
};

TEST_F(TableOrders, OpensTheTagFileFoundWithoutRegardToCase) {
  ASSERT_TRUE(dbf::createIndexFile(dir / "ingruppe.cdx", "GR", *table, {}).isOk());
  EXPECT_EQ(common::indexFilePath(*table, "INGRUPPE"), dir / "ingruppe.cdx");
  EXPECT_TRUE(common::openIndex(prompter, *table, "INGRUPPE", true));
  EXPECT_TRUE(common::openIndex(prompter, *table, "ingruppe")) << "already open";
  EXPECT_EQ(table->orderCount(), 1u);
  bool found = false;
  ASSERT_TRUE(table->seek("20", dbf::SeekMode::Exact, found).isOk());
  EXPECT_TRUE(found);
  EXPECT_EQ(table->recno(), 3u);
  ASSERT_TRUE(table->goTop().isOk());
  // Key 10 sorts first and sits in record 2; without an active order the top would be record 1.
  EXPECT_EQ(table->recno(), 2u);
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TableOrders, SkipsAMissingFileAndTellsADamagedOne) {
  EXPECT_FALSE(common::openIndex(prompter, *table, "INGRUPPE", true));
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_EQ(table->order(), 0u);

  // The file now exists but holds plain text, so the same call that stayed silent above must
  // report it.
  std::ofstream(dir / "INGRUPPE.CDX") << "kein Index";
  EXPECT_FALSE(common::openIndex(prompter, *table, "INGRUPPE", true));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].text,
            "Datenbankfehler !\r\nIndex-Datei " + (dir / "INGRUPPE.CDX").string() + "\r\nkonnte nicht geöffnet werden");
  EXPECT_EQ(table->orderCount(), 0u);
}

}  // namespace
