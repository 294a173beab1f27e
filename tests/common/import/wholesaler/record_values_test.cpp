// Several field values stored at once as each is stored alone: character, numeric, blank numeric, date,
// logical and memo fields mixed, and a refused value among them.
#include "common/import/wholesaler/record_values.h"

#include <gtest/gtest.h>

#include "tests/dbf/table_test_support.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

// The order counts: Value.field below is the position in this list, so 3 is DATUM and 5 the memo
// TEXT.
const dbf::Structure kFields = {{"NAME", 'C', 10, 0}, {"MENGE", 'N', 8, 2}, {"REST", 'N', 5, 0},
                                {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}, {"TEXT", 'M', 10, 0},
                                {"KURZ", 'C', 4, 0}};

TEST(FieldValues, StoreEachValueAsItsOwnWriteDoes) {
  testing_support::TempDir dir;
  struct Value {
    std::size_t field;
    std::string text;
  };
  // REST blank stays blank, a bad date is refused and the later values are still stored.
  const std::vector<Value> values = {{0, "Kabel"},  {1, "12,5"},     {2, " "},     {4, "T"},   {5, "Notiz"},
                                     {3, "2024-13"}, {6, "Langer Text"}, {1, "3.25"}, {4, "F"}, {5, "Größe"}};
  std::vector<dbf::Table::FieldText> texts;
  for (const Value& value : values) texts.push_back({value.field, value.text});
  std::vector<common::StringList> records;
  // Both passes store the same values in the same order into a new table, first with one call for
  // all, then with one call per value.
  for (const bool together : {true, false}) {
    const auto path = dir / (together ? "TOGETHER.DBF" : "ALONE.DBF");
    ASSERT_TRUE(dbf::Table::create(path, kFields, dbf::Driver::Cdx));
    auto table = dbf_test::openTable(path);
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->appendBlank());
    dbf::Status first;
    if (together) {
      first = common::import::putFieldValues(*table, texts);
    } else {
      for (const Value& value : values) {
        dbf::Status status = common::import::putFieldValue(*table, value.field, value.text);
        // Only the first failure is kept and the loop goes on after it, which is the behaviour
        // putFieldValues is measured against.
        if (first && !status) first = std::move(status);
      }
    }
    // The refused date "2024-13" has to be reported in both passes.
    EXPECT_FALSE(first);
    ASSERT_TRUE(table->close());
    // The table is opened again so that the values come from the file and not from the record
    // still in memory.
    table = dbf_test::openTable(path);
    ASSERT_TRUE(table && table->goTop());
    records.emplace_back();
    ASSERT_TRUE(common::import::getRecordValues(*table, records.back()));
    std::string rest;
    ASSERT_TRUE(table->getString("REST", rest));
    // Five blanks are the full width of REST; a stored zero would show a digit.
    EXPECT_EQ(rest, "     ");
  }
  EXPECT_EQ(records[0], records[1]);
  // TEXT is given twice, and the later "Größe" replaces "Notiz".
  EXPECT_EQ(records[0][5], "Größe");
  // Comparing the bytes covers the memo file as well, so the memo blocks have to be laid out alike
  // too.
  for (const char* extension : {".DBF", ".FPT"}) {
    EXPECT_EQ(testing_support::fileText(dir / (std::string("TOGETHER") + extension)),
              testing_support::fileText(dir / (std::string("ALONE") + extension)))
        << extension;
  }
}

}  // namespace
