/*
 * Checks the writer whose records are already finished bytes of 130 each, with code page, NUL
 * fills and CR LF in place. The helpers spread a position's text lines over its records and frame
 * the records with the header lines and the end mark. One test compares the sample rows with the
 * golden files, and the others cut single columns out of records to pin numbering, continuation
 * marks, unit codes and empty fields.
 */
#include "common/norm/zvehnorm1094_writer.h"

#include <gtest/gtest.h>

#include "tests/common/norm/norm_writer_fixture.h"

namespace {

using namespace norm_writer_test;
namespace f = common::norm::zvehnorm1094;

// Built from a count, because the literal "\0" alone would convert to an empty string.
const std::string kNul4(4, '\0');

// The position's "H" and "T" records.
std::vector<std::string> positionRecords(const CataloguePosition& position, const std::vector<TextLine>& lines) {
  // The "H" record carries the first text line and each "T" up to two more, so five lines give one
  // "H" and two "T". With an odd line left over, the last "T" gets a null second line; without any
  // lines the "H" gets null.
  std::vector<std::string> records{f::positionRecord(position, lines.empty() ? nullptr : &lines[0])};
  for (std::size_t i = 1; i < lines.size(); i += 2) {
    records.push_back(f::textRecord(position.key.number, lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr));
  }
  return records;
}

// Records already in their bytes, framed as the run writes the file.
std::string blocks(const std::string& header, const std::vector<std::string>& records) {
  std::string bytes = golden("header/" + header);
  // Unlike file() of the fixture, no encodedLine here: these records already hold their code page
  // bytes and line ends.
  for (const std::string& record : records) bytes += record;
  return bytes + kEndMark;
}

TEST(Zvehnorm1094Writer, TheSampleRowsGiveTheGoldenFiles) {
  const std::vector<CataloguePosition> rows = positions();
  std::vector<std::string> records = positionRecords(rows[0], textLines(kPreText, kLongText, f::preTextKind(false)));
  for (const std::string& r : positionRecords(rows[1], textLines(kPreText, {}, f::preTextKind(true)))) {
    records.push_back(r);
  }
  records.push_back(f::positionRecord(rows[2], nullptr));
  EXPECT_EQ(blocks("1094/positions", records), golden("zvehnorm1094/positions"));

  const std::vector<BillLine> lines = billLines();
  // The first position has four of the bill lines and the second all five. Each set fits into one
  // record of eight slots, so at(0) below takes the whole result.
  std::vector<std::string> links = f::billRecords(kKey1.number, std::span(lines).first(4));
  links.push_back(f::billRecords(kKey2.number, lines).at(0));
  EXPECT_EQ(blocks("1094/material_links", links), golden("zvehnorm1094/material_links"));

  const std::vector<PoolRow> rowsOfPool = pool();
  const std::span<const PoolRow> all(rowsOfPool);
  // A time record has six slots, so the seven pool rows are split into six and one.
  EXPECT_EQ(blocks("1094/construction_times", {f::timeRecord(all.first(6)), f::timeRecord(all.subspan(6))}),
            golden("zvehnorm1094/construction_times"));
  std::vector<std::string> references;
  for (const PoolRow& row : rowsOfPool) references.push_back(f::referenceRecord(row, false, "GH01"));
  EXPECT_EQ(blocks("1094/references", references), golden("zvehnorm1094/references"));

  EXPECT_EQ(blocks("1094/articles", {f::articleRecord(cable()), f::priceRecord(rowsOfPool[0], cable(), false),
                                     f::rawMaterialRecord(rowsOfPool[0], kCableMetal), f::articleRecord(box()),
                                     f::priceRecord(rowsOfPool[3], box(), false)}),
            golden("zvehnorm1094/articles"));
}

TEST(Zvehnorm1094Writer, TextLinesAfterTheFirstTwoPerRecord) {
  const std::vector<TextLine> lines = textLines({"Vortext 1", "Vortext 2"}, {"Langtext 1", "Langtext 2"}, '2');
  const std::vector<std::string> records = positionRecords(positions()[0], lines);
  ASSERT_EQ(records.size(), 3u);
  // A text slot is the kind, a number of three digits and 40 columns of text. The pre-text has the
  // kind '2' passed to textLines and the long text '1', but the numbering runs on through both:
  // 2001, 2002, 1003, 1004.
  EXPECT_EQ(records[0].substr(74, 44), "2001Vortext 1" + std::string(31, ' '));
  EXPECT_EQ(records[1].substr(12, 4) + records[1].substr(70, 4), "20021003");
  EXPECT_EQ(records[2].substr(12, 4), "1004");
  // The unused second slot has NULs for kind and number but blanks for its text; the 60 bytes are
  // 4 NULs, 54 blanks and CR LF.
  EXPECT_EQ(records[2].substr(70, 60), kNul4 + std::string(54, ' ') + "\r\n");
  EXPECT_EQ(f::positionRecord(positions()[2], nullptr).substr(74, 44), "1001" + std::string(40, ' '));
}

TEST(Zvehnorm1094Writer, BillRecordsAndTheirContinuationMark) {
  // Going by these cases, the mark does not simply say that another record follows. Two full
  // records give "11" and a part-filled last one gives '0', as in "10" for 9 lines and "110" for
  // 17, while a single record has '0' even with all 8 slots full.
  const struct {
    std::size_t lines;
    std::string marks;
  } cases[] = {{1, "0"}, {8, "0"}, {9, "10"}, {16, "11"}, {17, "110"}};
  for (const auto& c : cases) {
    const std::vector<BillLine> lines(c.lines, BillLine{"1234", -2.5});
    std::string marks;
    for (const std::string& record : f::billRecords("01.01.0010", lines)) {
      EXPECT_EQ(record.size(), 130u);
      marks += record[1];
    }
    EXPECT_EQ(marks, c.marks) << c.lines;
  }
  const std::vector<BillLine> one{{"1234", -2.5}};
  // A slot is the number padded to 8, the sign and five digits in hundredths, so -2.5 becomes
  // "-00250". The second slot is unused and stays 14 NULs.
  EXPECT_EQ(f::billRecords("1", one).at(0).substr(13, 28), "1234    -00250" + std::string(14, '\0'));
}

TEST(Zvehnorm1094Writer, PoolRecords) {
  const PoolRow row{"RIRE", "12345678", "3", "WN-9", 12.0};
  EXPECT_EQ(f::timeRecord(std::span(&row, 1)).substr(1, 21), "12345678000200000120" + std::string(1, '\0'));
  // With true the row of supplier RIRE is referred to by 234567, the second to seventh digits of
  // 12345678; with false by its own WN-9. The EAN of the GH01 row stays as it is even with true.
  EXPECT_EQ(f::referenceRecord(row, true, "RIRE").substr(2, 24), "2234567         12345678");
  EXPECT_EQ(f::referenceRecord(row, false, "RIRE").substr(2, 24), "2WN-9           12345678");
  EXPECT_EQ(f::referenceRecord({"GH01", "12345678", "1", "4012345000008", 0}, true, "GH01").substr(2, 24),
            "24012345000008  12345678");
}

TEST(Zvehnorm1094Writer, ArticleFieldsUnitCodesAndCodePage) {
  const PoolRow row = pool()[0];
  // Unit codes are translated, and an unknown or empty unit gives two NULs instead of blanks.
  const struct {
    const char* unit;
    std::string code;
  } units[] = {{"01", "01"}, {"13", "02"}, {"23", "03"}, {"33", "07"}, {"43", "10"}, {"99", std::string(2, '\0')},
               {"", std::string(2, '\0')}};
  for (const auto& u : units) {
    Article a = cable();
    a.unit = u.unit;
    EXPECT_EQ(f::priceRecord(row, a, false).substr(57, 2), u.code) << u.unit;
  }
  Article bare = cable();
  bare.hname = bare.packing = bare.weight = "";
  bare.rawFlag = "0";
  const std::string b = f::priceRecord(row, bare, true);
  EXPECT_EQ(b.substr(18, 15), std::string(15, '\0'));
  EXPECT_EQ(b.substr(45, 11), std::string(11, '\0'));
  // The eight digits hold the list price 8950 here, not the net price 6200.
  EXPECT_EQ(b.substr(59, 1) + b.substr(61, 8), "100008950");
  EXPECT_EQ(b.substr(110, 1), std::string(1, '\0'));

  Article umlaut = cable();
  umlaut.bz1 = "Gerätedose";
  // The two UTF-8 bytes of the umlaut become the single byte 0x84, so the text takes 10 columns.
  // The escape ends before the "t" because that is no hex digit.
  EXPECT_EQ(f::articleRecord(umlaut).substr(46, 10), "Ger\x84tedose");
}

}  // namespace
