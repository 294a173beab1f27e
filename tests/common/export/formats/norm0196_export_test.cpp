// The 01/96 writer of the generation run over its tables: what each mode takes from the tables and the
// state, compared with the records of the 01/96 record functions for the same values.
#include "common/export/formats/norm0196_export.h"

#include "common/export/formats/block_export.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/strings/text.h"
#include "tests/common/export/export_run_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace f = common::norm::norm0196;
using common::norm::TextLine;
using export_test::ExportRunTest;

// Cuts at fixed offsets and not at line ends. If the length is no multiple of the record size, the
// last entry is shorter and the comparison with the expected records fails.
std::vector<std::string> records(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += common::exports::kBlockRecordBytes) {
    lines.push_back(bytes.substr(at, common::exports::kBlockRecordBytes));
  }
  return lines;
}

// Brings the result of a record function into the encoding of the written file, so that both sides
// are compared as bytes.
std::string ansi(const std::string& record) { return common::norm::encodedLine(record, true); }

class Norm0196ExportTest : public ExportRunTest {
 protected:
  // The expected catalogue position for rows added with INFO "Dose". Number and info are padded to
  // 14 and 35 characters because the comparison covers the whole record, blanks included.
  static common::norm::CataloguePosition position(const std::string& number) {
    common::norm::CataloguePosition p;
    p.key = {common::padr(number, 14), "4399901", "001"};
    p.info = common::padr("Dose", 35);
    return p;
  }

  common::exports::Norm0196Export writer{run};
};

TEST_F(Norm0196ExportTest, APositionGetsItsHeadAndTextRecordsAndARepeatedPreTextIsMarked) {
  // Both positions share one pre-text, so the second must be recognised as a repeat of the first.
  for (const char* number : {"01.01.0010", "01.01.0020"}) {
    addPosition(number, {{"INFO", "Dose"}, {"NOTIZ", "Vortext"}, {"PNOTIZ", "Lang <B>Hinweis</B>"}});
  }
  project({"01.01.0010", "01.01.0020", "09.09.0090"});
  tick({2, 21});
  for (int row = 0; row < 3; ++row) {
    // The last row is missing in the catalogue: not written, so the run logs it and does not count it.
    ASSERT_EQ(writer.write(1, file.get()), row < 2) << row;
    if (row < 2) nextRow();
  }
  const auto p1 = position("01.01.0010");
  const auto p2 = position("01.01.0020");
  const TextLine longLine{'1', 2, "Lang HINWEIS: Hinweis"};
  EXPECT_EQ(records(written()), (std::vector<std::string>{
                                    ansi(f::positionRecord(p1)),
                                    ansi(f::textRecord(p1.key, {'2', 1, "Vortext"}, &longLine)),
                                    ansi(f::positionRecord(p2)),
                                    ansi(f::textRecord(p2.key, {'3', 1, "Vortext"}, &longLine)),
                                }));
  // The row missing from the catalogue comes last and must not replace the remembered pre-text.
  EXPECT_EQ(state.CVTEXT, "Vortext");
  EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(Norm0196ExportTest, WithoutItsFileBoxAModeWritesNothing) {
  addPosition("01.01.0010", {{"NOTIZ", "Vortext"}});
  addBillLine("01.01.0010", "4000000000011", 2, 10);
  project({"01.01.0010"});
  // A marker value: if a mode without its box still handled the pre-text, "vorher" would be
  // overwritten. Having nothing to write is no failure, so each mode returns TRUE.
  state.CVTEXT = "vorher";
  for (int mode = 1; mode <= 5; ++mode) EXPECT_TRUE(writer.write(mode, file.get())) << mode;
  EXPECT_EQ(written(), "");
  EXPECT_EQ(state.CVTEXT, "vorher");
  EXPECT_EQ(state.vergleich->recordCount(), 1u) << "the bill is collected all the same";
  EXPECT_EQ(state.displays.articlePool, "1");
}

TEST_F(Norm0196ExportTest, BillLinksTimesReferencesAndArticlesGoInRecordsOfTheirSlots) {
  addPosition("01.01.0010");
  std::vector<std::string> gtins;
  for (int k = 1; k <= 6; ++k) {
    gtins.push_back(export_test::gtin(k));
    addBillLine("01.01.0010", gtins.back(), k, 10, {{"BZ1", "Artikel"}, {"PRS", "100"}, {"PKZ", "1"}});
  }
  project({"01.01.0010"});
  // Box 2 belongs to mode 1, box 3 to mode 2, and so on up to box 6 for mode 5.
  tick({2, 3, 4, 5, 6});
  ASSERT_TRUE(writer.write(1, file.get()));
  written();
  // Creates the output file anew for each mode, so the kinds found, the first byte of each record,
  // come from that mode alone. A failed ASSERT in here leaves only the lambda.
  const auto expectKinds = [&](int mode, std::vector<std::string> kinds) {
    file = common::BIN_CREATE(prompter, output());
    ASSERT_TRUE(writer.write(mode, file.get()));
    std::vector<std::string> found;
    for (const std::string& record : records(written())) found.push_back(record.substr(0, 1));
    EXPECT_EQ(found, kinds) << mode;
  };
  // Six bill lines need two records in modes 2, 3 and 4, so a second, partly filled record must be
  // written too. Mode 5 writes a pair of records, A and B, for each article, which makes twelve.
  expectKinds(2, {"M", "M"});
  expectKinds(3, {"E", "E"});
  expectKinds(4, {"C", "C"});
  expectKinds(5, {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B", "A", "B"});
  EXPECT_TRUE(prompter.messages().empty());

  // The cancel flag stops the pool loops before a row: a record not yet full is not written.
  context.cancel = true;
  // The lambda still expects TRUE from write: stopping on the flag is not reported as a write
  // error.
  expectKinds(3, {});
}

TEST_F(Norm0196ExportTest, ARecordOfAnotherLengthIsToldAndWrittenAllTheSame) {
  // 3 + 120 + 2 = 125 bytes, five short of the 130 that a full record such as the one in the next
  // test has.
  const std::string shortRecord = "H11" + std::string(120, ' ') + "\r\n";
  common::exports::BlockRecords out(prompter, context, *file, platform::CodePage::Windows1252, false);
  EXPECT_TRUE(out.add(shortRecord, "H"));
  // With the third argument true, the message shows the record after its length. The length counts
  // bytes, 5 here with the line break, and the byte FC appears as "ü" in the message but stays a
  // single byte in the file.
  EXPECT_TRUE(out.add("A1\xfc\r\n", "ELDA A", true));
  EXPECT_TRUE(out.flush());
  EXPECT_EQ(written(), shortRecord + "A1\xfc\r\n");
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "H");
  EXPECT_EQ(prompter.messages()[0].text, "125");
  EXPECT_EQ(prompter.messages()[1].caption, "ELDA A");
  EXPECT_EQ(prompter.messages()[1].text, "5\r\nA1ü\r\n");
}

// The records of a mode go out in pieces of about 64 KB; a write that fails is told, raises the cancel flag
// and refuses every later record.
TEST_F(Norm0196ExportTest, RecordsGoOutInPiecesAndAFailedWriteStopsThem) {
  // 3 + 125 + 2 = 130 bytes, so 600 records exceed one piece of 64 KB: part of them goes out
  // during add and the rest only with flush.
  const std::string record = "H11" + std::string(125, ' ') + "\r\n";
  constexpr int kRecords = 600;  // 78,000 bytes
  {
    common::exports::BlockRecords out(prompter, context, *file, platform::CodePage::Windows1252, false);
    for (int n = 0; n < kRecords; ++n) ASSERT_TRUE(out.add(record, "H"));
    EXPECT_TRUE(out.flush());
  }
  std::string all;
  for (int n = 0; n < kRecords; ++n) all += record;
  EXPECT_EQ(written(), all);
  EXPECT_TRUE(prompter.messages().empty());

  file = common::BIN_CREATE(prompter, output());
  {
    // The first piece is far larger than 1000 bytes, so the error appears in the add that sends
    // it, at roughly the 504th record (65,536 / 130), and not at the record that passes the limit.
    testing_support::FileSizeLimit full(1000);
    common::exports::BlockRecords out(prompter, context, *file, platform::CodePage::Windows1252, false);
    int added = 0;
    while (added < kRecords && out.add(record, "H")) ++added;
    EXPECT_LT(added, kRecords);
    // After the failure both add and flush must refuse without a new message; the single message
    // counted below covers all three refusals.
    EXPECT_FALSE(out.add(record, "H"));
    EXPECT_FALSE(out.flush());
  }
  EXPECT_TRUE(context.cancel);
  ASSERT_EQ(prompter.messages().size(), 1u);
}

}  // namespace
