/*
 * Checks how the supplier table GHKZ.DBF becomes the lists shown for choosing a supplier. Each
 * test writes its own small table, closes it and reads it back in one of the forms: ordered by
 * place, in record order for the converter, with record numbers, or ordered by name. The forms
 * differ in how they treat deleted records, a RIRE record at the front and sharing of the file.
 * The start supplier is passed in and may be changed by the read, so its value is checked along
 * with the rows.
 */
#include "common/tables/supplier_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "dbf/table.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

// The data folder is set to a directory of the test's own, since the list functions get no path
// and find the table through the context.
struct SupplierListTest : testing::Test {
  testing_support::TempDir data;
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  common::Context context{prompter, progress};

  SupplierListTest() { context.folders.data = data.path(); }

  // The asserts return from this helper only, not from the calling test. The table is closed at
  // the end because some readers need it unshared.
  void writeTable(const std::string& fileName, const std::vector<std::array<const char*, 3>>& records) {
    const auto path = data / fileName;
    ASSERT_TRUE(dbf::Table::create(path, {{"KZ", 'C', 4, 0}, {"GH", 'C', 50, 0}, {"POS", 'C', 2, 0}},
                                   dbf::Driver::Cdx));
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(path, {}, table));
    for (const auto& r : records) {
      ASSERT_TRUE(table->appendBlank());
      ASSERT_TRUE(table->putString("KZ", r[0]));
      ASSERT_TRUE(table->putString("GH", r[1]));
      ASSERT_TRUE(table->putString("POS", r[2]));
    }
    ASSERT_TRUE(table->close());
  }
};

// Builds the row text as the list shows it: code filled to 4 places, the arrow sign, name filled
// to 50. Longer input must not be passed: the unsigned difference would wrap round to a huge count
// of blanks.
std::string padded(const std::string& code, const std::string& name) {
  return code + std::string(4 - code.size(), ' ') + " <> " + name + std::string(50 - name.size(), ' ');
}

TEST_F(SupplierListTest, PlainListIsOrderedByTheNumberInPos) {
  // The records are written out of order, and place 10 must follow 9. POS is two characters wide
  // with a leading blank, and the row gives it as a number.
  writeTable("GHKZ.DBF", {{"DXL", "Original-Daten der DXL", " 1"},
                          {"ABCD", "Elektro Nord", "10"},
                          {"SON", "Sonepar", " 9"},
                          {"REX", "Rexel", " 2"}});
  common::StartSupplier start{"3"};
  const auto rows = common::HOL_GHKZ(context, start);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, padded("DXL", "Original-Daten der DXL"));
  EXPECT_EQ(rows[0].place, 1);
  EXPECT_EQ(rows[1].text, padded("REX", "Rexel"));
  EXPECT_EQ(rows[2].text, padded("SON", "Sonepar"));
  EXPECT_EQ(rows[3].text, padded("ABCD", "Elektro Nord"));
  EXPECT_EQ(rows[3].place, 10);
  EXPECT_EQ(start.value, "3");
  // The start counts from 1 and the index from 0, so "3" gives 2. A start past the four rows falls
  // back to the first row.
  EXPECT_EQ(common::startSupplierIndex(start, rows.size()), 2u);
  EXPECT_EQ(common::startSupplierIndex({"7"}, rows.size()), 0u);
}

TEST_F(SupplierListTest, LeadingRireRecordIsLeftOutAndLowersTheStartOnce) {
  // The small letters of the file name are on purpose: the table is found all the same.
  writeTable("ghkz.dbf", {{"RIRE", "Altbestand", " 1"}, {"DXL", "Original-Daten der DXL", " 1"}, {"SON", "Sonepar", " 2"}});
  // Lives outside the loop because it remembers that it was lowered. Leaving out the front record
  // moves the others up by one, so "3" becomes "2" at the first opening and must stay "2" at the
  // next two.
  common::StartSupplier start{"3"};
  for (int opening = 0; opening < 3; ++opening) {
    const auto rows = common::HOL_GHKZ(context, start);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text.substr(0, 3), "DXL");
    EXPECT_EQ(start.value, "2");
  }
  // A start of "1" has nothing below it and is kept.
  common::StartSupplier first{"1"};
  common::HOL_GHKZ(context, first);
  EXPECT_EQ(first.value, "1");
}

// RIRE is left out only as the first record: the second case has it in the middle and keeps it.
// Neither the order by POS nor the deletion mark counts here.
TEST_F(SupplierListTest, ConverterListKeepsRecordOrderAndDeletedRecordsAndLeavesTheStartAlone) {
  struct Case {
    std::vector<std::array<const char*, 3>> records;
    std::vector<std::string> codes;
  } cases[] = {
      {{{"RIRE", "Altbestand", " 1"}, {"SON", "Sonepar", " 3"}, {"DXL", "Original-Daten der DXL", " 1"}},
       {"SON ", "DXL "}},
      {{{"DXL", "Original-Daten der DXL", " 1"}, {"RIRE", "Altbestand", " 2"}, {"REX", "Rexel", " 9"}},
       {"DXL ", "RIRE", "REX "}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(data / "GHKZ.DBF");
    writeTable("GHKZ.DBF", c.records);
    {
      std::unique_ptr<dbf::Table> table;
      ASSERT_TRUE(dbf::Table::open(data / "GHKZ.DBF", {}, table));
      // Marks the last record as deleted; its code is still expected at the end of the list. The
      // table must be closed again before the converter's list is read, as that needs it unshared.
      ASSERT_TRUE(table->goTo(static_cast<std::uint32_t>(c.records.size())));
      ASSERT_TRUE(table->deleteRecord());
      ASSERT_TRUE(table->close());
    }
    common::StartSupplier start{"3"};
    const auto rows = common::HOL_GHKZ(context, start, common::kConverterSupplierList);
    std::vector<std::string> codes;
    for (const auto& row : rows) codes.push_back(row.text.substr(0, 4));
    EXPECT_EQ(codes, c.codes) << c.records[0][0];
    // Checked before the viewer's form is read below, since that one may lower the start when RIRE
    // leads.
    EXPECT_EQ(start.value, "3");
    EXPECT_FALSE(start.lowered);
    // The viewer's form of the same table: ordered by place, the deleted record left out.
    EXPECT_EQ(common::HOL_GHKZ(context, start).size(), c.codes.size() - 1);
  }
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(SupplierListTest, ConverterListNeedsTheTableToItself) {
  writeTable("GHKZ.DBF", {{"DXL", "Original-Daten der DXL", " 1"}});
  std::unique_ptr<dbf::Table> other;
  // This open stays in force to the end of the test. It makes the converter's list fail with one
  // message, while the plain list shares the table and still gets its row.
  ASSERT_TRUE(dbf::Table::open(data / "GHKZ.DBF", {}, other));
  common::StartSupplier start{"1"};
  EXPECT_TRUE(common::HOL_GHKZ(context, start, common::kConverterSupplierList).empty());
  EXPECT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(common::HOL_GHKZ(context, start).size(), 1u);
}

TEST_F(SupplierListTest, RecordListKeepsTableOrderAndDeletedRecordsAndLeavesOutALeadingRire) {
  writeTable("GHKZ.DBF", {{"RIRE", "Altbestand", " 1"}, {"SON", "Sonepar", " 9"}, {"DXL", "Original-Daten der DXL", " 1"}});
  {
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(data / "GHKZ.DBF", {}, table));
    ASSERT_TRUE(table->goTo(3));
    ASSERT_TRUE(table->deleteRecord());
    ASSERT_TRUE(table->close());
  }
  const auto rows = common::HOL_GHKZ_RECORDS(context);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, padded("SON", "Sonepar"));
  // The record number is the one in the table, not the place in the list: RIRE holds number 1, so
  // the first row shown has 2.
  EXPECT_EQ(rows[0].recno, 2u);
  EXPECT_EQ(rows[1].text, padded("DXL", "Original-Daten der DXL")) << "marked deleted, listed all the same";
  EXPECT_EQ(rows[1].recno, 3u);
}

TEST_F(SupplierListTest, DetailListIsOrderedByName) {
  writeTable("GHKZ.DBF", {{"DXL", "Original-Daten der DXL", " 1"}, {"SON", "Sonepar", " 2"}, {"ABCD", "Elektro Nord", "10"}});
  common::StartSupplier start{"1"};
  // Ordered by name, so "Elektro Nord" comes first although it was written last, and its record
  // number 3 still leads back to the table. Here the place stays text with its leading blank, and
  // the name comes without padding.
  const auto rows = common::HOL_GHKZ_DETAIL(context, start);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].code, "ABCD");
  EXPECT_EQ(rows[0].name, "Elektro Nord");
  EXPECT_EQ(rows[0].place, "10");
  EXPECT_EQ(rows[0].recno, 3u);
  EXPECT_EQ(rows[1].name, "Original-Daten der DXL");
  EXPECT_EQ(rows[2].place, " 2");
}

TEST_F(SupplierListTest, MissingOrBrokenTableGivesAnEmptyList) {
  common::StartSupplier start{"2"};
  EXPECT_TRUE(common::HOL_GHKZ(context, start).empty());
  // A missing table is silent, unlike the broken one below, which costs one message. Neither may
  // change the start.
  EXPECT_TRUE(prompter.messages().empty());
  std::ofstream(data / "GHKZ.DBF") << "kein dbf";
  EXPECT_TRUE(common::HOL_GHKZ(context, start).empty());
  EXPECT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(start.value, "2");
}

}  // namespace
