// The ELDANORM 01/96 article import: header flags, references and their use count, commercial data, raw
// material slots, the link state and the index check.
#include <fstream>
#include <memory>

#include "common/demo/catalogue_norm_records.h"
#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/strings/text.h"
#include "tests/common/import/eldanorm0196_blocks.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/support/demo_catalogue.h"
#include "dbf/table.h"

namespace testing_support {
namespace {

using namespace eldanorm0196_blocks;
using common::Answer;
using common::MessageKind;
using common::StringList;
using common::norm::FixedRecord;
using common::import::K_ELDA0196;
using Rows = std::vector<std::vector<std::string>>;
namespace f = common::norm::norm0196;
namespace e = common::norm::norm0196::eldanorm;

// Feeds block files in the 01/96 layout to K_ELDA0196 and compares the DBF tables, the prompter's
// messages and the host's log with fixed expectations. SetUp() seeds three references, import()
// puts header and control blocks before a test's own blocks, and rows() and count() read the
// tables back. Answers are queued on the prompter before the import that asks for them. Tables
// outlive an import within a test, so a second run under the same file name meets the booked
// VORLAUF record and raises the same-file question. The fixed date lands in DAT when a commercial
// block carries none.
const common::Date kToday = common::Date::fromYmd(2026, 3, 2);


class Eldanorm0196ImportTest : public NormImportTest {
 protected:
  void SetUp() override {
    NormImportTest::SetUp();
    // SCHALTER decides how an article finds its reference: 3 compares the article number with
    // ART_NUM, 1 compares the GTIN. The second row is therefore found by 4012345000028 whatever
    // number the article has. The preset HIT of 4 and ALTERNATE of ALT are there to show what a
    // run replaces and what it keeps.
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100001"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"},
                 {"ART_NUM", "N-00001"}, {"HIT", 4.0}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100002"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "1"},
                 {"ART_NUM", "4012345000028"}, {"ALTERNATE", "ALT"}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100003"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"},
                 {"ART_NUM", "1234"}});
    }));
  }
  // The name defaults to one fixed file, so a test that imports twice must queue an answer for the
  // same-file question or pass another name.
  bool import(const std::vector<StringList>& blocks, const std::string& flags = "10000001",
              const std::string& name = "ELDANORM.001") {
    std::vector<StringList> file{headerBlock(flags), controlBlock()};
    file.insert(file.end(), blocks.begin(), blocks.end());
    return K_ELDA0196(context, host, write(file, name, {.blockLength = 130}), kToday);
  }
};

TEST_F(Eldanorm0196ImportTest, ArticlesOfReferencesWithTheirCommercialDataAndMetals) {
  // The price kind picks the columns: kind 3 goes to PRS with PKZ 4, kind 1 to LPRS with LPKZ 1.
  // QOR1234 is stored as 1234 and matches the third reference in that form. The P and D blocks
  // must pass without a question, which the empty message list at the end confirms.
  EXPECT_TRUE(import({articleBlock("4012345000011", "N-00001"), commercialBlock("3", "00008560", "15012026"),
                      rawBlock({{"01", "0000043"}, {"00", "0000000"}, {"02", "0000012"}}),
                      otherBlock("P"), otherBlock("D"),
                      articleBlock("4012345000028", "X-99", "9"), commercialBlock("1", "00000000", "", "1",
                                                                                  "4012345000028"),
                      articleBlock("4000000000001", "QOR1234"),
                      articleBlock("4012345000011", "N-00001")}));
  // An article without a commercial block keeps its price, quantity and KP fields blank. The
  // repeated N-00001 becomes a second row, because nothing has switched the index check on here.
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "EAN", "GHN", "METAREFNR", "BZ1", "LOE_FLAG", "PRS", "PKZ", "LPRS", "LPKZ",
                                  "DAT", "GEW", "VMG", "RBS", "KP_Z", "KP_NR"}),
            (Rows{{"GH01", "4012345000011", "N-00001", "100001", "Mantelleitung grün", "", "8560", "4", "", "", "20260115",
                   "", "100", "1000", "4012345000008", "N-00001"},
                  {"GH01", "4012345000028", "X-99", "100002", "Mantelleitung grün", "T", "", "", "0", "1", "20260302",
                   "", "100", "1000", "4012345000008", "4012345000028"},
                  {"GH01", "4000000000001", "1234", "100003", "Mantelleitung grün", "", "", "", "", "", "", "", "", "",
                   "", ""},
                  {"GH01", "4012345000011", "N-00001", "100001", "Mantelleitung grün", "", "", "", "", "", "", "", "",
                   "", "", ""}}));
  // A slot keeps its position in the block: the 00 entry leaves RA2 blank and 02 stays in RA3
  // instead of moving up. KP_Z and KP_NR repeat the values in the article row and so tie the two
  // tables together.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RA3", "RG3", "RA4"}),
            (Rows{{"GH01", "4012345000008", "N-00001", "01", "43", "150", "", "02", "12", ""}}));
  // The use count starts over in this import: two uses of 100001 leave 2, not 4 plus 2. ALTERNATE
  // takes the GTIN where it was blank, and the existing ALT stays.
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "HIT", "ALTERNATE"}),
            (Rows{{"100001", "2", "4012345000011"}, {"100002", "1", "ALT"}, {"100003", "1", "4000000000001"}}));
  // First uses are not logged, so the second call of 100001 is the first line although four
  // articles were read. The summary then counts articles, not the B and Z blocks between them.
  EXPECT_EQ(host.log[0].text, "Die Referenznummer 100001 wurde von GH01 3 N-00001 zum 2. mal aufgerufen");
  EXPECT_EQ(host.log[1].text, "Es wurden 4 Daten-Sätze eingelesen");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(Eldanorm0196ImportTest, LinkStateAndUnreferencedArticles) {
  // False means do not abort, so the run goes on after each question and still returns true.
  for (int i = 0; i < 4; ++i) t.prompter.answer(false);
  EXPECT_TRUE(import({commercialBlock("3", "00000100", ""),                                      // before any A
                      articleBlock("4006381333931", "4711"), commercialBlock("3", "00000100", ""),  // no reference
                      articleBlock("4012345000011", "N-00001"), rawBlock({{"01", "0000001"}}),       // Z without B
                      commercialBlock("3", "00000100", ""), commercialBlock("3", "00000100", "")}));  // a second B
  std::vector<std::string> questions;
  for (const auto& m : t.prompter.messages()) {
    if (m.kind == MessageKind::Question) questions.push_back(m.text.substr(0, 16));
  }
  // Five B and Z blocks raise four questions, so one of them passes as belonging to the second
  // article.
  ASSERT_EQ(questions.size(), 4u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "SatzKennung = B\r\nDiese Satzart ist in der ELDANORM unbekannt.\r\nIn der Datei kann es dadurch zu "
            "Fehlern kommen.\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
  EXPECT_EQ(host.log[0].text,
            " Eine Referenz zu RIRE01GH01 1/3 4006381333931 / 4711 ist nicht in der Referenz-Datei vorhanden!");
  EXPECT_EQ(count("ELDANORM.DBF"), 1u);
  // Mode 106: an unreferenced article and its records pass silently.
  host.reset();
  // The tables still hold the first run and the file name is the same, hence the one answer queued
  // below. The B that raised a question in the run above must raise none in this mode.
  host.importMode = common::import::ImportMode::SupplierData;
  t.prompter.clear();
  t.prompter.answer(Answer::Yes);
  EXPECT_TRUE(import({articleBlock("4006381333931", "4711"), commercialBlock("3", "00000100", ""),
                      rawBlock({{"01", "0000001"}})}));
  EXPECT_EQ(t.prompter.messages().size(), 1u);  // the same-file question only
  EXPECT_EQ(host.log.size(), 1u);               // the summary
}

TEST_F(Eldanorm0196ImportTest, IndexCheckOverwritesArticlesAndMetals) {
  const std::vector<StringList> blocks{articleBlock("4012345000011", "N-00001"),
                                       commercialBlock("3", "00008560", "15012026"),
                                       rawBlock({{"01", "0000043"}, {"02", "0000012"}})};
  EXPECT_TRUE(import(blocks));
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));  // as the dialog does after a run
  host.reset();
  t.prompter.answer(Answer::Yes);  // the same file again: the index check is on
  EXPECT_TRUE(import({articleBlock("4012345000011", "N-00001"), commercialBlock("1", "00009990", "15012026"),
                      rawBlock({{"03", "0000007"}})}));
  // The second run brings a price of kind 1, so LPRS and LPKZ are filled while 8560 and 4 from the
  // first run stay in place.
  EXPECT_EQ(rows("ELDANORM.DBF", {"PRS", "PKZ", "LPRS", "LPKZ"}), (Rows{{"8560", "4", "9990", "1"}}));
  // The new raw block has one entry and replaces slot 1 alone; slot 2 keeps 02 and 12. The host's
  // written count covers appended articles, so an overwrite leaves it at 0.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"RA1", "RG1", "RA2", "RG2"}), (Rows{{"03", "7", "02", "12"}}));
  EXPECT_EQ(host.written, 0);
}

TEST_F(Eldanorm0196ImportTest, HeaderFlagsAndSameFileCancel) {
  // A blank flag: a file error before any table.
  EXPECT_FALSE(import({articleBlock("4012345000011", "N-00001")}, "1000 001"));
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Satzart-Kennung fehlerhaft !\r\nDatenbanken können nicht richtig geöffnet werden\r\n"
            "Abbruch des Lesevorganges");
  EXPECT_EQ(count("VORLAUF.DBF"), 0u);
  // Articles only: Z blocks are passed over.
  t.prompter.clear();
  // The last flag is 0 here, so the Z block creates no row and raises no question. A new file name
  // keeps this run apart from the one before.
  EXPECT_TRUE(import({articleBlock("4012345000011", "N-00001"), commercialBlock("3", "00000100", ""),
                      rawBlock({{"01", "0000001"}})},
                     "10000000", "ELDANORM.002"));
  EXPECT_EQ(count("Z_DATEN.DBF"), 0u);
  EXPECT_EQ(rows("VORLAUF.DBF", {"KATALOG", "G_DATUM", "SATZART", "DATNAME", "ILN_DA_HER"}),
            (Rows{{"00", "20260115", "10000000", "ELDANORM.002", "4012345000008"}}));
  // Cancel at the same-file question: a manual abort, nothing booked.
  t.prompter.answer(Answer::Cancel);
  EXPECT_FALSE(import({articleBlock("4012345000011", "N-00001")}, "10000000", "ELDANORM.002"));
  EXPECT_EQ(t.prompter.messages().back().caption, "Abbruch !");
  EXPECT_EQ(count("VORLAUF.DBF"), 1u);
  // A header as the last block: the file error (its control record is missing).
  const auto lonely = t.dir / "ELDANORM.003";
  // Written directly because import() would add the control block whose absence is being tested.
  std::ofstream(lonely, std::ios::binary) << common::norm::normFileBytes({headerBlock("10000001")}, {.blockLength = 130});
  EXPECT_FALSE(K_ELDA0196(context, host, lonely, kToday));
  EXPECT_EQ(t.prompter.messages().back().text,
            "Das Einlesen der Datei ELDANORM.003\r\nwurde durch einen Dateifehler abgebrochen.");
}

TEST_F(Eldanorm0196ImportTest, SameFileNoKeepsTheBookedFileWhileATableIsHeld) {
  const std::vector<StringList> blocks{articleBlock("4012345000011", "N-00001"),
                                       commercialBlock("3", "00008560", "15012026"), rawBlock({{"01", "0000043"}})};
  // Either table being locked must stop the run before the booked record is removed. SetUp() is
  // called by hand so that each pass starts from its own tables; otherwise the counts of 1 would
  // not hold for the second pass.
  for (const std::string held : {"ELDANORM.DBF", "Z_DATEN.DBF"}) {
    SCOPED_TRACE(held);
    SetUp();
    ASSERT_TRUE(import(blocks));
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));  // as the dialog does after a run
    std::unique_ptr<dbf::Table> other;
    ASSERT_TRUE(dbf::Table::open(context.folders.data / held, {.exclusive = true}, other));
    // No asks for the booked record to be dropped and the file read anew. If the record went
    // although the run failed, the retry would not recognise the file and would append the article
    // again.
    t.prompter.answer(Answer::No);
    EXPECT_FALSE(import(blocks));
    other.reset();
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
    // The retry asks again, and its index check overwrites the article instead of appending it twice.
    t.prompter.clear();
    t.prompter.answer(Answer::No);
    EXPECT_TRUE(import(blocks));
    ASSERT_FALSE(t.prompter.messages().empty());
    EXPECT_EQ(t.prompter.messages()[0].caption, "Gleicher Dateiname");
    EXPECT_EQ(count("ELDANORM.DBF"), 1u);
    EXPECT_EQ(count("Z_DATEN.DBF"), 1u);
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
  }
}

TEST_F(Eldanorm0196ImportTest, AFailedFinalWriteCountsWhatReachedTheTable) {
  // The failure has to be arranged before the import and lifted before the table is counted. Both
  // articles have a reference, so only the failed write can explain the zeros.
  diskFullAtTheEnd();
  EXPECT_FALSE(import({articleBlock("4012345000011", "N-00001"), articleBlock("", "1234")}));
  fullDisk.reset();
  EXPECT_EQ(count("ELDANORM.DBF"), 0u);
  EXPECT_EQ(host.written, 0);
  // Guards the unsigned subtraction below, which would wrap round with fewer than two log lines.
  ASSERT_GE(host.log.size(), 2u);
  EXPECT_EQ(host.log[host.log.size() - 2].text, "Es wurden 0 Daten-Sätze eingelesen");
}

TEST_F(Eldanorm0196ImportTest, SenderKeyFallsBackToTheName) {
  // The empty argument leaves the control record without a sender key. KP_Z then holds the first
  // 13 characters of the name, the same length as the key 4012345000008 it stands in for.
  std::vector<StringList> file{headerBlock("10000001"), controlBlock(""), articleBlock("4012345000011", "N-00001"),
                               commercialBlock("3", "00000100", "")};
  EXPECT_TRUE(K_ELDA0196(context, host, write(file, "ELDANORM.001", {.blockLength = 130}), kToday));
  EXPECT_EQ(rows("ELDANORM.DBF", {"KP_Z"}), (Rows{{"Demo-Herstell"}}));
}

TEST_F(Eldanorm0196ImportTest, TheDemoArticlesReadBack) {
  const std::filesystem::path demo = t.dir / "demo";
  testing_support::buildDemoCatalogue(context, demo);
  std::vector<StringList> catalogue, blocks;
  ASSERT_TRUE(common::demo::zvehnorm2000Records(t.prompter, context, "GH01", {}, catalogue));
  ASSERT_TRUE(common::demo::eldanorm0196Records(t.prompter, context, "GH01", blocks));
  const std::vector<std::string> fields{"GH_KZ", "EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "MGE", "VMG", "PEH",
                                        "PRS", "RKZ", "WAEHRUNG"};
  // The expected rows must be read before freshFolder() moves the context to an empty folder.
  Rows expected = referencedDemoArticles(fields);
  for (auto& row : expected) {
    // Positions 5 and 6 are BZ2 and TYP in the field list above, so a change to that list must be
    // carried over here. Trimming follows the cut because it can end on a blank that the table
    // read does not return.
    row[5] = common::rtrim(common::left(row[5], 20));  // BZ2 and TYP have 20 columns
    row[6] = common::rtrim(common::left(row[6], 20));
  }
  const Rows expectedRaw = demoRawMaterial();
  const std::filesystem::path fixture = kNormFixtures / "eldanorm0196/ELDANORM.001";
  expectFixture(fixture, common::norm::normFileBytes(blocks, {.blockLength = 130}));
  freshFolder("imported");
  // The catalogue has to come first: it supplies the references without which the articles would
  // be skipped.
  EXPECT_TRUE(common::import::K_RIRE2000(context, host, write(catalogue, "ZVEHNORM.001")));
  for (int i = 0; i < 4; ++i) t.prompter.answer(false);  // the "B" of each of the four unreferenced articles
  EXPECT_TRUE(K_ELDA0196(context, host, fixture, kToday));
  EXPECT_EQ(rows("ELDANORM.DBF", fields), expected);
  EXPECT_EQ(rows("Z_DATEN.DBF", kRawFields), expectedRaw);
}

}  // namespace
}  // namespace testing_support
