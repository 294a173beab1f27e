/*
 * Checks a Qt table model that shows the records of a DBF table through columns named by field.
 * The fixture creates the table on disk, opens it and appends three records, and each test hangs
 * its own model on that open table. The rows are a snapshot: changes made through the table alter
 * them only after refresh, and from the first deletion on, row and record number no longer run in
 * step.
 */
#include "ui/table_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "dbf/table.h"
#include "tests/support/temp_dir.h"

namespace {

struct TableModelTest : testing::Test {
  testing_support::TempDir dir;
  std::unique_ptr<dbf::Table> table;

  void SetUp() override {
    const auto path = dir / "P_TEMP.DBF";
    ASSERT_TRUE(dbf::Table::create(path,
                                   {{"M_MENGE", 'N', 10, 2},
                                    {"EL_BEZ", 'C', 20, 0},
                                    {"DATUM", 'D', 8, 0},
                                    {"EL_LINK", 'L', 1, 0},
                                    {"NOTIZ", 'M', 10, 0}},
                                   dbf::Driver::Cdx));
    dbf::TableOptions options;
    // pack and zap in the second test need the table in exclusive use.
    options.exclusive = true;
    ASSERT_TRUE(dbf::Table::open(path, options, table));
    append(1.5, "Abzweigdose Ø 70", "20240413", true);
    // The empty date leaves DATUM blank, which the model must show as an empty cell.
    append(12, "Mantelleitung", "", false);
    append(3, "Schelle", "20240101", false);
  }

  // Fills the record that appendBlank has just made current. The table is left on that record, so
  // after SetUp it stands on record 3.
  void append(double quantity, const char* name, const char* date, bool link) {
    ASSERT_TRUE(table->appendBlank());
    ASSERT_TRUE(table->putNumber("M_MENGE", quantity));
    ASSERT_TRUE(table->putString("EL_BEZ", name));
    ASSERT_TRUE(table->putDate("DATUM", date));
    ASSERT_TRUE(table->putLogical("EL_LINK", link));
    ASSERT_TRUE(table->putMemo("NOTIZ", "lang"));
  }
};

TEST_F(TableModelTest, ShowsRecordsInRecordOrderWithFieldsByName) {
  ui::TableModel model;
  // el_bez in small letters must find EL_BEZ, and the unknown NOFIELD must give an empty column,
  // not a failure.
  model.setTable(table.get(), {{"Bezeichnung", "el_bez", 20}, {"Menge", "M_MENGE", 8, 1}, {"Datum", "DATUM", 10}, {"?", "NOFIELD", 4}});
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Menge");
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "Abzweigdose Ø 70");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "1,50");
  EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "13.04.2024");
  EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), "");
  EXPECT_EQ(model.data(model.index(2, 3), Qt::DisplayRole).toString(), "");
  // text reaches fields that have no column in the model. A memo shows as the word Memo, not as
  // its stored content.
  EXPECT_EQ(model.text(0, "EL_LINK"), "T");
  EXPECT_EQ(model.text(0, "NOTIZ"), "Memo");
  EXPECT_EQ(table->recno(), 3u);  // the table's record pointer stays where it was
}

TEST_F(TableModelTest, RefreshFollowsDeletesAppendsAndRebuilds) {
  ui::TableModel model;
  // Without a column list the model shows one column for each of the five fields.
  model.setTable(table.get());
  EXPECT_EQ(model.columnCount(), 5);
  ASSERT_TRUE(table->goTo(2));
  ASSERT_TRUE(table->deleteRecord());
  // One record goes and one comes, so the row count is 3 before and after the refresh. Only the
  // record numbers below prove that the rows were read again.
  append(7, "Dose", "", false);
  EXPECT_EQ(model.rowCount(), 3);  // nothing changes until refreshed
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.refresh();
  EXPECT_EQ(reset.count(), 1);
  ASSERT_EQ(model.rowCount(), 3);
  // Rows 0, 1 and 2 now hold records 1, 3 and 4. The deleted record 2 has no row, hence -1.
  EXPECT_EQ(model.recnoOf(1), 3u);
  EXPECT_EQ(model.rowOf(4), 2);
  EXPECT_EQ(model.rowOf(2), -1);
  EXPECT_EQ(model.text(2, "EL_BEZ"), "Dose");

  // pack renumbers records 1, 3 and 4 to 1, 2 and 3, so row 2 now stands for record 3.
  ASSERT_TRUE(table->pack());
  model.refresh();
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.recnoOf(2), 3u);
  EXPECT_EQ(model.text(1, "EL_BEZ"), "Schelle");
  ASSERT_TRUE(table->zap());
  model.refresh();
  EXPECT_EQ(model.rowCount(), 0);
  model.setTable(nullptr);
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
