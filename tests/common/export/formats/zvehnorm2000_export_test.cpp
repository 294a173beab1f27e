// The 2000 A writer of the generation run over its tables: what each mode takes from the tables and the
// state, compared with the records the writers build from the same values.
#include "common/export/formats/zvehnorm2000_export.h"

#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "tests/common/export/export_run_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace zv = common::norm::zvehnorm2000;
using export_test::ExportRunTest;

class Zvehnorm2000ExportTest : public ExportRunTest {
 protected:
  // The bytes the positions writer gives for the position with the options.
  std::string expected(const zv::Position& position, const zv::PositionOptions& options, zv::PositionRun& before) {
    // Takes the encoding from the state the run uses, so the expected bytes match the written
    // ones.
    common::norm::LineBytes out(state.LASCII);
    // Answers every group lookup with no name, so the expected bytes hold the position alone.
    const zv::GroupNames none = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_TRUE(zv::writePosition(context, position, options, before, none, out));
    return out.bytes;
  }

  common::exports::Zvehnorm2000Export writer{run};
};

TEST_F(Zvehnorm2000ExportTest, APositionIsWrittenWithItsFieldsTextsAndOptions) {
  // Each field given here has its counterpart in the position built below; a field added to one
  // side must be added to the other, or the bytes differ.
  addPosition("01.01.0010", {{"MEH", "02"}, {"LOHNGR", "L3"}, {"AE", 12.5}, {"MAT", 3.2}, {"GRUND", 1.5},
                             {"ROHART1", "CU"}, {"ROHGEW1", "48"}, {"ROHKORR1", "2"}, {"INFO", "Dose"},
                             {"KNOTIZ", "kurz"}, {"NOTIZ", "Vortext <B>Hinweis</B>"}, {"PNOTIZ", "Langtext"}});
  // The same number twice, so that the second row has a pre-text to repeat.
  project({"01.01.0010", "01.01.0010"});
  tick({2, 13, 14, 21, 25});
  context.settings.rawMaterials.basis[0] = {"CU", "150"};
  state.CPOSNR = "000000";

  zv::Position position;
  position.number = common::padr("01.01.0010", 14);
  position.iln = "4399901";
  position.running = "001";
  position.unit = "02";
  position.wageGroup = "L3";
  position.minutes = 12.5;
  position.material = 3.2;
  position.base = 1.5;
  // The texts of the raw material are padded to 12 and 7 characters, the form in which the
  // position is expected to carry them.
  position.slots[0] = {"CU", common::padr("48", 12), common::padr("2", 7)};
  position.info = common::padr("Dose", 35);
  position.shortText = "kurz";
  position.preText = "Vortext HINWEIS: Hinweis";
  position.longText = "Langtext";
  zv::PositionOptions options;
  options.runningText = options.noRepeats = options.hints = options.versionD = true;
  options.outline = context.edition.POSNR_SCHEMA;
  options.quotations = context.settings.rawMaterials.basis;
  // Carries what one position leaves for the next. Both calls must share this object in row order:
  // the second then gives the short "T;2;;0" in place of the whole pre-text, and the record kinds
  // compared at the end cover both positions.
  zv::PositionRun before;
  std::string want = expected(position, options, before);
  want += expected(position, options, before);

  ASSERT_TRUE(writer.write(1, file.get()));
  // The state keeps the number without the blanks that pad it to 14 characters in the position.
  EXPECT_EQ(state.CPOSNR, "01.01.0010");
  EXPECT_EQ(state.CVTEXT, "Vortext HINWEIS: Hinweis");
  nextRow();
  ASSERT_TRUE(writer.write(1, file.get()));
  const std::string bytes = written();
  EXPECT_EQ(bytes, want);
  EXPECT_NE(bytes.find("I;S;L;01.01.0010;4399901;001;02;K;L3\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("T;2;;0\r\n"), std::string::npos) << "the repeated pre-text";
  EXPECT_EQ(state.displays.recordKinds, before.recordKinds);
}

TEST_F(Zvehnorm2000ExportTest, APositionNotInTheCatalogueWritesNothing) {
  addPosition("01.01.0010");
  project({"09.09.0090"});
  tick({2});
  EXPECT_FALSE(writer.write(1, file.get()));
  EXPECT_EQ(written(), "");
}

TEST_F(Zvehnorm2000ExportTest, TheBillFillsThePoolThatTheReferenceAndArticleFilesAreWrittenFrom) {
  addPosition("01.01.0010");
  addBillLine("01.01.0010", export_test::gtin(1), 2, 10, {{"BZ1", "Dose"}, {"PRS", "1234"}, {"PKZ", "1"}});
  addBillLine("01.01.0010", export_test::gtin(2), 1, 20, {{"BZ1", "Rohr"}, {"PRS", "500"}, {"PKZ", "1"}});
  project({"01.01.0010"});
  // The position file of mode 1 carries the links and references of the bill as well, and the same
  // call fills the pool with one record for each article. Modes 2 and 3 below depend on that, so
  // mode 1 has to come first.
  tick({1, 2});
  ASSERT_TRUE(writer.write(1, file.get()));
  std::string bytes = written();
  EXPECT_NE(bytes.find("M;2;41000000;2,00;1;6\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("C;S;41000000;1;4100000000011;1;6\r\n"), std::string::npos) << bytes;
  ASSERT_EQ(state.vergleich->recordCount(), 2u);

  file = common::BIN_CREATE(prompter, output());
  ASSERT_TRUE(writer.write(3, file.get()));
  // The short reference is the first eight digits of the article number: 4100000000011 gives
  // 41000000. The last field is 0.6 times the value given with the bill line, so 10 becomes 6 and
  // 20 becomes 12.
  EXPECT_EQ(written(), "C;S;41000000;1;4100000000011;1;6\r\nC;S;42000000;1;4200000000011;1;12\r\n");

  file = common::BIN_CREATE(prompter, output());
  ASSERT_TRUE(writer.write(2, file.get()));
  bytes = written();
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "I;S;4100000000011;;G4100000000011");
  // Name fields that the bill line does not fill come out as "-". The price text "1234" counts
  // hundredths and becomes 12,34.
  EXPECT_NE(bytes.find("H;Dose;-;-"), std::string::npos);
  EXPECT_NE(bytes.find("P;1;12,34;EUR;"), std::string::npos);
  EXPECT_NE(bytes.find("I;S;4200000000011;;G4200000000011"), std::string::npos);
  EXPECT_TRUE(reports.empty());
}

TEST_F(Zvehnorm2000ExportTest, AFailedWriteIsReportedAndRaisesTheCancelFlag) {
  addPosition("01.01.0010", {{"PNOTIZ", std::string(5000, 'x')}});
  project({"01.01.0010"});
  tick({2});
  {
    // The long text of 5000 characters cannot fit in 64 bytes, so the write must fail. FALSE alone
    // would also come from a number missing from the catalogue; the cancel flag and the message
    // show that it was the write.
    testing_support::FileSizeLimit full(64);
    EXPECT_FALSE(writer.write(1, file.get()));
  }
  EXPECT_TRUE(context.cancel);
  EXPECT_FALSE(prompter.messages().empty());
}

}  // namespace
