/*
 * Tests the step from the wage table on disk to the rows in memory and on to the rates of one
 * position. The table is written record by record, read into a sorted list, and that list is
 * searched with the group and number of another table's current record. Deleted records, the order
 * of rows and the padding of fields are checked on the way.
 */
#include "common/domain/wage_parameter_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/temp_dir.h"

namespace {

// The records below are filled by field position, so a change in the order of these fields would
// shift their values.
const dbf::Structure kLohnmont{{"EINSTAND1", 'C', 7, 0}, {"LOHN1", 'C', 7, 0},   {"EINSTAND2", 'C', 7, 0},
                               {"LOHN2", 'C', 7, 0},     {"MATZU1", 'C', 6, 0},  {"MATZU2", 'C', 6, 0},
                               {"ABLPOS", 'C', 14, 0},   {"BISLPOS", 'C', 14, 0}, {"LOHNGR", 'C', 2, 0}};

// A new table of structure holding records (field values in field order).
std::unique_ptr<dbf::Table> makeTable(const std::filesystem::path& path, const dbf::Structure& structure,
                                      const std::vector<std::vector<std::string>>& records) {
  EXPECT_TRUE(dbf::Table::create(path, structure, dbf::Driver::Cdx));
  std::unique_ptr<dbf::Table> table;
  EXPECT_TRUE(dbf::Table::open(path, {}, table));
  for (const auto& record : records) {
    EXPECT_TRUE(table->appendBlank());
    // A record with fewer values than fields leaves the remaining fields blank.
    for (std::size_t i = 0; i < record.size(); ++i) EXPECT_TRUE(table->putString(i, record[i]));
  }
  EXPECT_TRUE(table->commit());
  return table;
}

TEST(WageParameterTable, ReadsSortedRowsAndSelectsByCurrentRecord) {
  testing_support::TempDir dir;
  auto lohnmont = makeTable(dir / "LOHNMONT.DBF", kLohnmont,
                            {{"50,00", "60,00", "51,00", "61,00", "10", "12", "02", "", ""},
                             {"45,74", "58,10", "46,00", "59,00", "15", "18", "01.02.0020", "01.02.0040", ""},
                             {"70,00", "80,00", "71,00", "81,00", "20", "22", "09", "09", "7"}});
  // Record numbers begin at 1, so this is the row with 45,74.
  ASSERT_TRUE(lohnmont->goTo(2));
  ASSERT_TRUE(lohnmont->deleteRecord());
  // The new record has the bounds of the deleted one but stands last in the table. It must come
  // first after sorting, and its 40,00 tells the two apart.
  ASSERT_TRUE(lohnmont->appendBlank());
  ASSERT_TRUE(lohnmont->putString("EINSTAND1", "40,00"));
  ASSERT_TRUE(lohnmont->putString("ABLPOS", "01.02.0020"));
  ASSERT_TRUE(lohnmont->putString("BISLPOS", "01.02.0040"));

  std::vector<common::WageParameterRow> rows;
  ASSERT_TRUE(common::readWageParameterRows(*lohnmont, rows));
  ASSERT_EQ(rows.size(), 3u) << "the deleted record is not read";
  EXPECT_EQ(rows[0].ablpos, "01020020");
  EXPECT_EQ(rows[0].bislpos, "01020040");
  EXPECT_EQ(rows[0].rates.einstand1, "40,00");
  EXPECT_EQ(rows[1].ablpos, "02");
  // The bounds lose their points and padding, but the group keeps its blank, as groups are
  // compared as stored.
  EXPECT_EQ(rows[2].lohngr, "7 ");

  auto positions = makeTable(dir / "QOR.DBF", {{"LPOSNR", 'C', 14, 0}, {"LOHNGR", 'C', 2, 0}}, {{"01.02.0030", "7"}});
  const common::WagePosition current = common::wagePosition(*positions);
  EXPECT_EQ(current.lposnr, "01.02.0030    ");
  EXPECT_EQ(current.lohngr, "7 ");
  // Rows are tried in sorted order. The first already covers 01020030 by its range, so the third
  // isn't reached although its group 7 matches.
  EXPECT_EQ(common::wageRatesFor(rows, current)->einstand1, "40,00");
  // 01010010 lies below the bounds of the first two rows, and now the group of the third decides.
  EXPECT_EQ(common::wageRatesFor(rows, current, "01.01.0010")->einstand1, "70,00");
}

TEST(WageParameterTable, EmptyTableGivesNoRows) {
  testing_support::TempDir dir;
  auto lohnmont = makeTable(dir / "LOHNMONT.DBF", kLohnmont, {});
  // Starts with one row to show that reading replaces the list instead of adding to it.
  std::vector<common::WageParameterRow> rows{common::WageParameterRow{}};
  ASSERT_TRUE(common::readWageParameterRows(*lohnmont, rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_FALSE(common::wageRatesFor(rows, {"01.02.0030", "7 "}));
}

}  // namespace
