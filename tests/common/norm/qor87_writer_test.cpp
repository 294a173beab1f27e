/*
 * Checks the records made from a position and from its text lines. The sample rows are first put
 * together in file order, each position followed by its texts, and compared with the golden file
 * byte for byte. The other tests look at the number columns and at the dropping of blank lines
 * alone.
 */
#include "common/norm/qor87_writer.h"

#include <gtest/gtest.h>

#include "tests/common/norm/norm_writer_fixture.h"

namespace {

using namespace norm_writer_test;
namespace f = common::norm::qor87;

// The position's text as the writer gets it: pre-text, an empty line, long text.
std::vector<std::string> text(const std::vector<std::string>& pre, const std::vector<std::string>& rest) {
  std::vector<std::string> lines = pre;
  lines.push_back("");
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST(Qor87Writer, TheSampleRowsGiveTheGoldenFile) {
  const std::vector<CataloguePosition> rows = positions();
  std::vector<std::string> records{f::positionRecord(rows[0])};
  for (const std::string& r : f::textRecords(text(kPreText, kLongText))) records.push_back(r);
  records.push_back(f::positionRecord(rows[1]));
  for (const std::string& r : f::textRecords(text(kPreText, {}))) records.push_back(r);
  records.push_back(f::positionRecord(rows[2]));
  for (const std::string& r : f::textRecords(text({}, {}))) records.push_back(r);
  EXPECT_EQ(file("1987/positions", records), golden("qor87/positions"));
}

TEST(Qor87Writer, NumbersWithPointAndTrailingSign) {
  // Minutes take five columns and material eight, each with a place for a minus after it, and the
  // weight takes six. A value too wide becomes zeros without a sign: 999.9 and -99.9 still fit,
  // but 1000 and -100 both give "000.0". The weight 5 of AL and the negative one of CU come out as
  // 0.0.
  const struct {
    double minutes, material;
    const char* kind;
    const char* weight;
    std::string columns;  // 10 to 30
  } cases[] = {
      {1000, 1234.5, "CU", "12,34", "000.0  1234.50   12.3"},
      {999.9, -3, "AL", "5", "999.9     3.00-   0.0"},
      {-12.5, 0, "CU", "-2", " 12.5-    0.00    0.0"},
      {7, 99999.99, "", "", "  7.0 99999.99    0.0"},
      {-100, 100000, "CU", "10000", "000.0 00000.00 0000.0"},
      {-99.9, -10000, "CU", "9999.9", " 99.9-00000.00 9999.9"},
  };
  for (const auto& c : cases) {
    CataloguePosition position{{"01.01.0010.1", "", ""}, "", c.minutes, c.material, {{{c.kind, c.weight}, {}, {}, {}}}};
    const std::string record = f::positionRecord(position);
    // 44 columns and CR LF.
    EXPECT_EQ(record.size(), 46u);
    EXPECT_EQ(record.substr(0, 9), "P01.01.00") << "cut to 8";
    EXPECT_EQ(record.substr(9, 21), c.columns) << c.minutes << " " << c.material;
  }
}

TEST(Qor87Writer, OnlyTextLinesThatAreNotBlank) {
  const std::vector<std::string> records = f::textRecords({"eins  ", "", "   ", "zwei", " drei"});
  ASSERT_EQ(records.size(), 3u);
  // Trailing blanks merge into the padding: "T", four letters and 39 blanks make 44 columns.
  // Leading blanks, as in " drei", are kept.
  EXPECT_EQ(records[0], "Teins" + std::string(39, ' ') + "\r\n");
  EXPECT_EQ(records[2].substr(0, 6), "T drei");
  EXPECT_TRUE(f::textRecords({""}).empty());
}

}  // namespace
