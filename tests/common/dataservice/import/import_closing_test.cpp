// The closing steps of a data-service import: short pre-texts, missing group rows, header records.
#include "common/dataservice/import/import_closing.h"

#include <gtest/gtest.h>

#include "common/catalog/structures.h"
#include "platform/codepage.h"
#include "tests/common/dataservice/writer_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"

namespace dataservice_test {
namespace {

using namespace common::dataservice;

// The tests seed small tables, run one closing step on them and read the tables back from disk, so
// what counts is the file's state and not what a step holds in memory.
class ImportClosing : public WriterTest {
 protected:
  // Opens the table again on each call, so it sees what the step wrote. A row comes back as its
  // field values joined by "|" in the order asked for, such as "01|Kabel".
  std::vector<std::string> rows(std::string_view name, const std::vector<std::string>& fields) {
    auto table = catalog_test::openTable(file(name));
    return rowsOf(table.get(), fields);
  }
  fs::path log() const { return data() / "Protokoll_QORImport.txt"; }
};

TEST_F(ImportClosing, ShortPreTextsAreTheFirstHundredCharactersOfTheLongText) {
  // 28 characters stand before the run of x and 5 after it, 123 in all, so a cut at 100 falls
  // inside the run and drops " Ende". The umlauts before the cut take two bytes each in UTF-8, so
  // bytes and characters do not count alike here.
  const std::string longText = "Kabelkanal für Geräteeinbau " + std::string(90, 'x') + " Ende";
  // Every short text starts as "alt", so a row the step skipped would show. VT2 is shorter than
  // the limit and must keep its line break; VT3 has no long text, and its old short text must
  // become empty.
  seed("VORTEXT.DBF", {{{"VT_ID", "VT1"}, {"VT_KURZ", "alt"}, {"VT_BEZ", longText}},
                       {{"VT_ID", "VT2"}, {"VT_KURZ", "alt"}, {"VT_BEZ", "kurz\r\nzweite Zeile"}},
                       {{"VT_ID", "VT3"}, {"VT_KURZ", "alt"}}});
  int beeps = 0;
  ASSERT_TRUE(COPYVORTEXT(prompter, context, [&] { ++beeps; }));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(rows("VORTEXT.DBF", {"VT_ID", "VT_KURZ"}),
            (std::vector<std::string>{"VT1|" + common::left(longText, 100), "VT2|kurz\r\nzweite Zeile", "VT3|"}));
  EXPECT_EQ(prompter.messages().size(), 0u);
  dbf_test::expectSameAsDbfread(file("VORTEXT.DBF"));

  // Without the table the step fails before the signal: the beep count stays at 1, and the one
  // message comes from the failed open.
  fs::remove(file("VORTEXT.DBF"));
  EXPECT_FALSE(COPYVORTEXT(prompter, context, [&] { ++beeps; }));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(prompter.messages().size(), 1u) << "the open told why";
}

TEST_F(ImportClosing, ChaptersAndGroupsWithoutRowGetOneSaying_kA) {
  // Each position number names a chapter and a group: 01.01.0010 needs the rows "01" and "01.01".
  // Two positions share 01.01, which must still be added once only, and the empty number must add
  // nothing.
  seed("QOR.DBF", {{{"LPOSNR", "01.01.0010"}},
                   {{"LPOSNR", "01.01.0020"}},
                   {{"LPOSNR", "01.02.0010"}},
                   {{"LPOSNR", "03.01.0010"}},
                   {{"LPOSNR", ""}}});
  {
    auto positions = catalog_test::openTable(file("QOR.DBF"), true);
    // Record numbers start at 1, so this is 03.01.0010. Once it is deleted, neither "03" nor
    // "03.01" may turn up among the groups.
    ASSERT_TRUE(positions->goTo(4));
    ASSERT_TRUE(positions->deleteRecord());
    ASSERT_TRUE(positions->close());
  }
  // Of the three rows needed, "01", "01.01" and "01.02", only "01.01" is missing here. It is
  // appended behind the existing rows, whose names must stay.
  seed("GRUPPEN.DBF", {{{"GR", "01"}, {"BEZ", "Kabel"}}, {{"GR", "01.02"}, {"BEZ", "Kanäle"}}});
  ASSERT_TRUE(PRUEFGRUPPEN(prompter, context));
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR", "BEZ"}),
            (std::vector<std::string>{"01|Kabel", "01.02|Kanäle", "01.01|k.A."}));
  ASSERT_TRUE(PRUEFGRUPPEN(prompter, context));
  EXPECT_EQ(rows("GRUPPEN.DBF", {"GR"}).size(), 3u) << "a second check adds nothing";
  dbf_test::expectSameAsDbfread(file("GRUPPEN.DBF"));
}

TEST_F(ImportClosing, HeaderRecordsForPositionsArticlesAndEachSupplier) {
  seed("VORLAUF.DBF", {});
  // The DXL entry gets no supplier record; ELEK and SONN get one each. With the records for
  // positions and articles that makes four.
  seed("GHKZ.DBF", {{{"KZ", "DXL"}, {"GH", "Original-Daten der DXL"}, {"POS", " 1"}},
                    {{"KZ", "ELEK"}, {"GH", "ELEKTRO-NORD"}, {"POS", "2"}},
                    {{"KZ", "SONN"}, {"GH", "SONNEPOWER"}, {"POS", "3"}}});
  const HeaderRecordRun run{"345", "2526", common::Date::fromYmd(2025, 10, 1)};
  ASSERT_TRUE(VORLAUFSATZ(prompter, context, log(), true, run));
  EXPECT_EQ(rows("VORLAUF.DBF", {"DATNAME", "G_DATUM", "KATTEXT", "KATALOG", "JAHR", "I_TEXT"}),
            (std::vector<std::string>{"DATASETS|20251001||01|2526|QOR-Leistungspositionen",
                                      "ELDANORM|20251001||01|2526|QOR-Artikel",
                                      "ELDANORM|20251001|ELEKTRO-NORD|01|2526|GH-Verknüpfungen ELEK",
                                      "ELDANORM|20251001|SONNEPOWER|01|2526|GH-Verknüpfungen SONN"}));
  dbf_test::expectSameAsDbfread(file("VORLAUF.DBF"));

  // The second call appends to the four records already there and adds one, hence five rows.
  ASSERT_TRUE(VORLAUFSATZ(prompter, context, log(), false, {"35", "2526", run.today}));
  EXPECT_EQ(rows("VORLAUF.DBF", {"I_TEXT"}).size(), 5u) << "positions only";
  // The log is appended to as well, and each call logs the number of records it wrote itself: 4,
  // then 1, not a total of 5. It is stored in Windows-1252, so it is converted before the umlaut
  // is compared.
  EXPECT_EQ(platform::toUtf8(testing_support::fileText(log()), platform::CodePage::Windows1252),
            "\r\nVorlaufsatz, Anzahl der Einträge: 4\r\n\r\nVorlaufsatz, Anzahl der Einträge: 1\r\n");
  EXPECT_EQ(prompter.messages().size(), 0u);
}

// No record may be appended past a table's header: each appending step tells the failed write and fails.
TEST_F(ImportClosing, AStepWhoseTableCannotGrowFails) {
  seed("QOR.DBF", {{{"LPOSNR", "01.01.0010"}}});
  // An empty group table makes sure the single position has rows to append; with nothing missing
  // the step would not write and could not fail.
  seed("GRUPPEN.DBF", {});
  seed("VORLAUF.DBF", {});
  const HeaderRecordRun run{"345", "2526", common::Date::fromYmd(2025, 10, 1)};
  // Each step is paired with the table it appends to, because the size limit is taken from that
  // table's own header.
  const struct {
    const char* table;
    std::function<bool()> step;
  } cases[] = {{"GRUPPEN.DBF", [&] { return PRUEFGRUPPEN(prompter, context); }},
               {"VORLAUF.DBF", [&] { return VORLAUFSATZ(prompter, context, log(), false, run); }}};
  for (const auto& c : cases) {
    const std::string bytes = testing_support::fileText(file(c.table));
    // Bytes 8 and 9 of a DBF file hold the header length, low byte first: 0x41 0x01 gives 65 + 256
    // = 321. The casts to unsigned char keep a byte of 0x80 or more from turning negative.
    const auto headerLength = static_cast<rlim_t>(static_cast<unsigned char>(bytes[8]) |
                                                  static_cast<unsigned char>(bytes[9]) << 8);
    // Messages of the case before would otherwise be taken for this one's, since the first message
    // is the one checked.
    prompter.clear();
    bool written = true;
    {
      // Records begin where the header ends, so at this limit the header can still be rewritten
      // but no record fits. The block keeps the limit to the step alone, away from the checks and
      // the next case.
      const testing_support::FileSizeLimit full(headerLength);
      written = c.step();
    }
    EXPECT_FALSE(written) << c.table;
    ASSERT_FALSE(prompter.messages().empty()) << c.table;
    EXPECT_NE(prompter.messages()[0].text.find(" konnte nicht "), std::string::npos) << c.table;
  }
}

}  // namespace
}  // namespace dataservice_test
