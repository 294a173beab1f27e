// Bill lines appended through BillLines give the bytes and statuses of appending each line blank and writing
// its fields one by one.
#include "common/import/catalogue/bill_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using common::import::BillLines;
using common::import::FieldNumbers;
using common::import::kBillFields;

const dbf::Structure kStructure = {{"LPOSNR", 'C', 14, 0}, {"ILN", 'C', 7, 0},      {"LFDNR", 'C', 3, 0},
                                   {"KATALOG", 'C', 2, 0}, {"SCHALTER", 'C', 1, 0}, {"NUMMER", 'C', 8, 0},
                                   {"MENGE", 'N', 7, 2}};

struct Case {
  BillLines::Shared shared;
  BillLines::Line line;
};

const BillLines::Shared kFirst{"01.02.0010", "4399901", "001", "01"};
const BillLines::Shared kSecond{"01.02.0020", "4399901", "001", "01"};
const BillLines::Shared kThird{"01.02.0030", "4399901", "002", "01"};

const std::vector<Case> kCases = {
    {kFirst, {"1", "4711", 1.5}},
    {kFirst, {"1", "4712", 1.5}},                   // the kept image
    {kFirst, {"2", "100001", 1.5}},                 // another kind
    {kFirst, {"1", "Größe", 2.5}},                  // another quantity, an umlaut
    {kFirst, {"1", "viel zu lange Nummer", 1e6}},   // cut; the quantity does not fit
    {kFirst, {"1", "x", 1e6}},                      // and again
    {kFirst, {"1", "y", -0.0}},
    {kSecond, {"3", "CU", 0}},                      // the next position
    {kSecond, {"3", "PB", 0}},
    {kFirst, {"1", "z", 1.5}},                      // the first position's texts again
    {kThird, {"1", "a", 1e6}},                      // a first line whose quantity does not fit
    {kThird, {"1", "b", 1e6}},
    {kThird, {"1", "c", 2}},
};

// The cases appended to a new table at path, through BillLines or field by field: the file without its date,
// and the status of each quantity write.
std::string appendCases(const std::filesystem::path& path, bool exclusive, bool throughLines,
                        std::vector<dbf::StatusKind>& quantities) {
  EXPECT_TRUE(dbf::Table::create(path, kStructure, dbf::Driver::Cdx));
  dbf::TableOptions options;
  options.exclusive = exclusive;
  auto table = dbf_test::openTable(path, options);
  FieldNumbers<kBillFields.size()> n{kBillFields};
  n.lookUp(*table);
  BillLines lines;
  for (const Case& c : kCases) {
    dbf::Status quantity;
    if (throughLines) {
      EXPECT_TRUE(lines.append(*table, c.shared, c.line));
      EXPECT_TRUE(lines.put(*table, n, c.shared, c.line, quantity));
    } else {
      EXPECT_TRUE(table->appendBlank());
      EXPECT_TRUE(table->putStrings({{n[0], c.shared[0]},
                                     {n[1], c.shared[1]},
                                     {n[2], c.shared[2]},
                                     {n[3], c.shared[3]},
                                     {n[4], c.line.kind},
                                     {n[5], c.line.article}}));
      quantity = table->putNumber(n[6], c.line.quantity);
    }
    quantities.push_back(quantity.kind());
  }
  EXPECT_TRUE(table->close());
  const std::string file = dbf_test::fileBytes(path);
  return file.substr(0, 1) + file.substr(4);
}

TEST(BillLines, GiveTheBytesAndStatusesOfFieldWrites) {
  testing_support::TempDir dir;
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    std::vector<dbf::StatusKind> expected, quantities;
    const std::string prefix = exclusive ? "X" : "S";
    const std::string bytes = appendCases(dir.path() / (prefix + "A.DBF"), exclusive, false, expected);
    EXPECT_EQ(appendCases(dir.path() / (prefix + "B.DBF"), exclusive, true, quantities), bytes);
    EXPECT_EQ(quantities, expected);
    EXPECT_EQ(expected[4], dbf::StatusKind::Invalid);
  }
}

TEST(BillLines, FailAsTheFieldWritesFail) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "T.DBF";
  ASSERT_TRUE(dbf::Table::create(path, {{"LPOSNR", 'C', 14, 0}, {"MENGE", 'N', 7, 2}}, dbf::Driver::Cdx));
  auto table = dbf_test::openTable(path);
  FieldNumbers<kBillFields.size()> n{kBillFields};
  n.lookUp(*table);
  BillLines lines;
  for (int i = 0; i < 2; ++i) {
    dbf::Status quantity;
    ASSERT_TRUE(lines.append(*table, kFirst, {"1", "4711", 1.5}));
    EXPECT_EQ(lines.put(*table, n, kFirst, {"1", "4711", 1.5}, quantity).kind(), dbf::StatusKind::Invalid);
    EXPECT_EQ(dbf_test::str(*table, "LPOSNR"), "01.02.0010    ");
    EXPECT_EQ(dbf_test::str(*table, "MENGE"), "       ");
  }
  EXPECT_EQ(table->recordCount(), 2u);
}

}  // namespace
