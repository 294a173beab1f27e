// The 10/94 writer of the generation run over its tables: the first text line in the head record, the
// others two to a "T" record, every record in code page 850, the bill in records of eight links.
#include "common/export/formats/zvehnorm1094_export.h"

#include "common/norm/zvehnorm1094_writer.h"
#include "common/strings/text.h"
#include "tests/common/export/export_run_fixture.h"

namespace {

namespace f = common::norm::zvehnorm1094;
using common::norm::TextLine;
using export_test::ExportRunTest;

// One writer serves every call of a test, in the order of the project rows, so a pre-text can be
// compared with that of the row before.
class Zvehnorm1094ExportTest : public ExportRunTest {
 protected:
  common::exports::Zvehnorm1094Export writer{run};
};

TEST_F(Zvehnorm1094ExportTest, TheFirstTextLineRidesInTheHeadRecordAndEveryRecordIsInCodePage850) {
  addPosition("01.01.0010", {{"NOTIZ", "Vortext für"}, {"PNOTIZ", "Zeile 1\r\nZeile 2"}});
  addPosition("01.01.0020", {{"NOTIZ", "Vortext für"}});
  project({"01.01.0010", "01.01.0020"});
  tick({2});
  ASSERT_TRUE(writer.write(1, file.get()));
  nextRow();
  ASSERT_TRUE(writer.write(1, file.get()));

  common::norm::CataloguePosition p;
  p.key = {common::padr("01.01.0010", 14), "4399901", "001"};
  p.info = std::string(35, ' ');
  // The line numbers run on from the pre-text into the long text: 1 for the pre-text with kind
  // '2', then 2 and 3 with kind '1'.
  const TextLine first{'2', 1, "Vortext für"}, second{'1', 2, "Zeile 1"}, third{'1', 3, "Zeile 2"};
  common::norm::CataloguePosition q = p;
  q.key.number = common::padr("01.01.0020", 14);
  // A repeated pre-text gets kind '1' where its first appearance had '2'. It still rides in the
  // head record, and as no further line follows, the second position has no "T" record.
  const TextLine repeated{'1', 1, "Vortext für"};
  const std::string bytes = written();
  EXPECT_EQ(bytes, f::positionRecord(p, &first) + f::textRecord(p.key.number, second, &third) +
                       f::positionRecord(q, &repeated));
  EXPECT_NE(bytes.find("f\x81r"), std::string::npos) << "ü in code page 850";
}

TEST_F(Zvehnorm1094ExportTest, NineBillLinesGiveTwoLinkRecords) {
  addPosition("01.01.0010");
  // One more than a link record holds: eight links go in the first and the ninth in a second.
  for (int k = 1; k <= 9; ++k) addBillLine("01.01.0010", export_test::gtin(k), 1, 10);
  project({"01.01.0010"});
  tick({2, 3, 4, 5});
  ASSERT_TRUE(writer.write(1, file.get()));
  ASSERT_TRUE(writer.write(2, file.get()));
  const std::string bytes = written();
  // Modes 1 and 2 wrote to the same file, so the head record takes bytes 0 to 129 and the link
  // records begin at 130 and 260.
  ASSERT_EQ(bytes.size(), 3 * 130u);
  EXPECT_EQ(bytes.substr(130, 1), "M");
  EXPECT_EQ(bytes.substr(260, 1), "M");
  // Mode 3 gives two records for the nine lines, 260 bytes, while mode 4 gives one record for each
  // article, 1170 bytes.
  for (const auto& [mode, records] : {std::pair{3, 2u}, {4, 9u}}) {
    file = common::BIN_CREATE(prompter, output());
    ASSERT_TRUE(writer.write(mode, file.get()));
    EXPECT_EQ(written().size(), records * 130u) << mode;
  }
}

}  // namespace
