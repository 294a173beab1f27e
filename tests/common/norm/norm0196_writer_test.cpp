/*
 * Builds 01/96 records from sample rows and compares them with golden files, then checks single
 * columns by position. Two helpers cut rows into the portions one record holds, and the golden
 * test strings the results together in file order. The later tests change link switches, price
 * kinds and values that do not fit. The records have fixed columns, so substr offsets count from 0
 * while the comments on columns count from 1.
 */
#include "common/norm/norm0196_writer.h"

#include <gtest/gtest.h>

#include "tests/common/norm/norm_writer_fixture.h"

namespace {

using namespace norm_writer_test;
namespace f = common::norm::norm0196;

// The records of a position's texts, two lines each.
std::vector<std::string> textRecords(const PositionKey& key, const std::vector<TextLine>& lines) {
  std::vector<std::string> records;
  // Lines go in pairs and an odd last line gets a null partner: three lines give the records (0,
  // 1) and (2, none).
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    records.push_back(f::textRecord(key, lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr));
  }
  return records;
}

// The records of rows taken per records' worth.
template <typename Row, typename Build>
std::vector<std::string> inRecords(const std::vector<Row>& rows, std::size_t perRecord, Build build) {
  std::vector<std::string> records;
  // The last portion may be short: five rows at three per record give three and then two.
  // perRecord must be above zero or the loop never ends. The span points into rows, so build has
  // to finish with it before returning.
  for (std::size_t i = 0; i < rows.size(); i += perRecord) {
    records.push_back(build(std::span<const Row>(rows).subspan(i, std::min(perRecord, rows.size() - i))));
  }
  return records;
}

TEST(Norm0196Writer, TheSampleRowsGiveTheGoldenFiles) {
  const std::vector<CataloguePosition> rows = positions();
  // File order matters here: a position's text records follow its own record directly. The second
  // position has pre-text but no long text and passes true to preTextKind, the first has both and
  // passes false, and the third has no texts.
  std::vector<std::string> records{f::positionRecord(rows[0])};
  for (const std::string& r : textRecords(kKey1, textLines(kPreText, kLongText, f::preTextKind(false)))) {
    records.push_back(r);
  }
  records.push_back(f::positionRecord(rows[1]));
  for (const std::string& r : textRecords(kKey2, textLines(kPreText, {}, f::preTextKind(true)))) records.push_back(r);
  records.push_back(f::positionRecord(rows[2]));
  EXPECT_EQ(file("0196/positions", records), golden("zvehnorm0196/positions"));

  const std::vector<BillLine> lines = billLines();
  const auto bill = [](const PositionKey& key) {
    // Only a reference to the key is kept, so the key must live until inRecords has called the
    // lambda for its last portion.
    return [&key](std::span<const BillLine> part) { return f::billRecord(key, part); };
  };
  // The first position takes the first four bill lines and the second takes them all, so the same
  // rows are split at different ends.
  std::vector<std::string> links = inRecords(std::vector<BillLine>(lines.begin(), lines.begin() + 4),
                                             f::kLinksPerBillRecord, bill(kKey1));
  for (const std::string& r : inRecords(lines, f::kLinksPerBillRecord, bill(kKey2))) links.push_back(r);
  EXPECT_EQ(file("0196/material_links", links), golden("zvehnorm0196/material_links"));

  const f::LinkOptions plain{"GH01"};
  EXPECT_EQ(file("0196/construction_times", inRecords(pool(), f::kEntriesPerTimeRecord,
                                                      [&](std::span<const PoolRow> part) {
                                                        return f::timeRecord(part, plain);
                                                      })),
            golden("zvehnorm0196/construction_times"));
  EXPECT_EQ(file("0196/references", inRecords(pool(), f::kReferencesPerRecord,
                                              [&](std::span<const PoolRow> part) {
                                                return f::referenceRecord(part, plain);
                                              })),
            golden("zvehnorm0196/references"));

  const PoolRow cableRow = pool()[0];
  const PoolRow boxRow = pool()[3];
  EXPECT_EQ(file("0196/articles", {f::articleRecord(cableRow, cable(), plain),
                                   f::priceRecord(cableRow, cable(), plain, false, "19122026"),
                                   f::rawMaterialRecord(cableRow, cable(), kCableMetal, plain),
                                   f::articleRecord(boxRow, box(), plain),
                                   f::priceRecord(boxRow, box(), plain, false, "19122026")}),
            golden("eldanorm0196/articles"));
}

TEST(Norm0196Writer, LinksInTheWholesalerNumberForm) {
  const PoolRow own{"DXL ", "12345678", "1", "4012345000008", 12};
  const PoolRow other{"GH01", "87654321", "3", "WN-77", 12};
  const struct {
    // The expected strings show how the switches act. With the second one off, the time entry
    // falls back to "2" and the whole number, while the reference keeps its form. With the fourth
    // one on, the row of the other supplier gets "QOR" before its digits.
    f::LinkOptions options;
    const PoolRow* row;
    std::string entry;      // columns 2 to 23 of "E"
    std::string reference;  // columns 3 to 26 of "C1"
  } cases[] = {
      {{"DXL ", true, true, false}, &own, "3234567        0002000", "312345678234567         "},
      {{"DXL ", true, true, true}, &other, "3QOR765432     0002000", "387654321QOR765432      "},
      {{"DXL ", true, false, true}, &other, "287654321      0002000", "387654321QOR765432      "},
      {{"GH01", true, true, false}, &other, "3WN-77         0002000", "387654321WN-77          "},
      {{"GH01", false, true, true}, &other, "287654321      0002000", "387654321WN-77          "},
  };
  for (const auto& c : cases) {
    // A span over a single row, as the record functions take a portion and not one row.
    const std::span<const PoolRow> rows(c.row, 1);
    EXPECT_EQ(f::timeRecord(rows, c.options).substr(1, 22), c.entry) << c.entry;
    EXPECT_EQ(f::referenceRecord(rows, c.options).substr(2, 24), c.reference) << c.reference;
  }
  const f::LinkOptions dxl{"DXL ", true, false, true};
  EXPECT_EQ(f::priceRecord(other, cable(), dxl, true, "").substr(0, 18), "B 3QOR765432      ");
  // The digits come from the article here and not from the row, whose 87654321 would have given
  // 765432.
  EXPECT_EQ(f::articleRecord(other, cable(), dxl).substr(31, 15), "QOR1234567     ");
  EXPECT_EQ(f::rawMaterialRecord(own, cable(), kCableMetal, dxl).substr(0, 18), "Z 3234567         ");
}

TEST(Norm0196Writer, PriceKindsGroupAndRawFlag) {
  const PoolRow own{"DXL ", "12345678", "1", "4012345000008", 0};
  const std::string list = f::priceRecord(own, cable(), {"GH01"}, true, "");
  EXPECT_EQ(list.substr(35, 4), " 234") << "characters 2 to 4 of NUM for the own suppliers";
  EXPECT_EQ(list.substr(67, 1), "1");
  EXPECT_EQ(list.substr(69, 8), "00008950");
  Article plain = cable();
  plain.rawFlag = "0";
  // The row, the price switch and the raw flag all differ from the record above, so each check
  // below reads a column of its own.
  const std::string net = f::priceRecord(pool()[0], plain, {"GH01"}, false, "");
  EXPECT_EQ(net.substr(35, 4), "    ");
  EXPECT_EQ(net.substr(67, 1), "3");
  EXPECT_EQ(net.substr(117, 1), "0");
}

TEST(Norm0196Writer, FieldsThatDoNotFitAndTextLineNumbers) {
  CataloguePosition position = positions()[0];
  position.minutes = 123456.78;  // 12345678 hundredths: one digit too many
  position.material = -5;
  position.rawMaterials = {{{"AG", "99999999"}, {"MS", "3"}, {"XX", "2,5"}, {"PT", "1"}}};
  position.info = "NYM-J 3x1,5\r\nauf Putz verlegt";
  const std::string h = f::positionRecord(position);
  EXPECT_EQ(h.size(), 130u);
  EXPECT_EQ(h.substr(27, 20), "NYM-J 3x1,5auf Putz ") << "no line break inside the record";
  // Seven columns of minutes and eight of material: the value too large turns into nines, the
  // negative one into zeros.
  EXPECT_EQ(h.substr(47, 15), "999999900000000");
  // Four slots of a two-digit code and seven digits. The eight-digit "99999999" is capped at
  // 9999999, "2,5" is rounded up to 3, and the unknown "XX" gets the same code 05 as "MS".
  EXPECT_EQ(h.substr(62, 36), "049999999050000003050000003070000001");

  const TextLine far{'1', 1000, std::string(45, 'x')};
  const std::string t = f::textRecord(kKey1, far, &far);
  // The kind "1" is followed by the line number in three digits, so 1000 is capped at 999.
  EXPECT_EQ(t.substr(40, 4), "1999");
  // Text is cut from 45 to 40 characters, and the next character is already the kind of the second
  // line.
  EXPECT_EQ(t.substr(44, 41), std::string(40, 'x') + "1");
  EXPECT_EQ(t.size(), 130u);

  const std::vector<TextLine> lines = textLines({"a  "}, {" b"}, f::preTextKind(false));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "a");
  EXPECT_EQ(lines[1].text, " b") << "trailing blanks go, leading stay";
  // Numbering runs on from the pre-text into the long text.
  EXPECT_EQ(lines[1].number, 2);

  const std::vector<BillLine> negative{{"1", -2.5}};
  EXPECT_EQ(f::billRecord(kKey1, negative).substr(44, 21), "21             000000");
}

}  // namespace
