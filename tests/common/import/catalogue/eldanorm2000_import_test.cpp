// The ELDANORM 2000 article import: references and their use count, the index check, texts, prices and
// raw-material slots, unknown kinds, the summary, and the demo articles read back.
#include <array>
#include <memory>

#include "common/demo/catalogue_norm_records.h"
#include "common/import/catalogue/eldanorm2000_import.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/dbf/dbfread_peer.h"
#include "tests/support/demo_catalogue.h"
#include "dbf/table.h"

namespace testing_support {
namespace {

using common::Answer;
using common::StringList;
using common::import::K_ELDA2000;
using Rows = std::vector<std::vector<std::string>>;

const common::Date kToday = common::Date::fromYmd(2026, 3, 2);

// The fourth field lists the record kinds and the next to last carries the encoding mark, which
// one test sets to Ansi. The leading 13 digits of the sixth field become KP_Z in the article and
// raw-material rows.
StringList articleHeader(const std::string& kinds = "IHPSZ") {
  return {"V", "2000A", "20260115", kinds, "Artikel", "4012345000008 Hersteller", "", "", "", "", "", "", "", "", ""};
}

class Eldanorm2000ImportTest : public NormImportTest {
 protected:
  void SetUp() override {
    NormImportTest::SetUp();
    // Two references go by article number (SCHALTER 3) and one by GTIN (SCHALTER 1). HIT is left
    // blank, so a use count in a test comes from its own runs.
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100001"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"},
                 {"ART_NUM", "N-00001"}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100002"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "1"},
                 {"ART_NUM", "4012345000028"}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100003"}, {"KATALOG", "01"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"},
                 {"ART_NUM", "N-00003"}});
    }));
  }
  bool import(const std::vector<StringList>& records, const std::string& kinds = "IHPSZ",
              const std::string& name = "ELDANORM.001") {
    std::vector<StringList> file{articleHeader(kinds)};
    file.insert(file.end(), records.begin(), records.end());
    return K_ELDA2000(context, host, write(file, name), kToday);
  }
};

TEST_F(Eldanorm2000ImportTest, ReferencesAreFoundCountedAndLogged) {
  // The T line would raise a question under a referenced article, and the H line would put a text
  // into BZ1. Both belong to the skipped 4711, and the blank BZ1 values below show that nothing
  // spilled into the article before it.
  EXPECT_TRUE(import({{"I", "N", "4012345000011", "HSN1", "N-00001"},
                      {"I", "N", "4012345000028", "HSN2", "X-99"},  // by GTIN: ALTERNATE := field 5
                      {"I", "N", "4006381333931", "", "4711"},       // not referenced: its lines are passed over
                      {"H", "Nicht", "referenziert", "T", "H", "HK", "1", "01"},
                      {"T", "nicht gelesen"},
                      {"I", "N", "4012345000011", "HSN1", "N-00001"}}));
  // ALTERNATE receives the identity the reference was not found by: the GTIN for 100001, the
  // number X-99 for 100002. The unused 100003 keeps a blank HIT.
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "HIT", "ALTERNATE"}),
            (Rows{{"100001", "2", "4012345000011"}, {"100002", "1", "X-99"}, {"100003", "", ""}}));
  EXPECT_EQ(host.log[0].text,
            " Eine Referenz zu RIRE01GH01 1/3 4006381333931 / 4711 ist nicht in der Referenz-Datei vorhanden!");
  EXPECT_EQ(host.log[1].text, "Die Referenznummer 100001 wurde von GH01 3 N-00001 zum 2.mal aufgerufen");
  EXPECT_EQ(host.log[2].text, "Es wurden 3 Artikel-Daten-Sätze eingelesen");
  EXPECT_EQ(host.log[3].text, "Das Einlesen der Datei ELDANORM.001\r\nwurde durch das Datei-Ende beendet.");
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "EAN", "HSN", "GHN", "METAREFNR", "KP_Z", "KP_NR", "BZ1"}),
            (Rows{{"GH01", "4012345000011", "HSN1", "N-00001", "100001", "4012345000008", "N-00001", ""},
                  {"GH01", "4012345000028", "HSN2", "X-99", "100002", "4012345000008", "X-99", ""},
                  {"GH01", "4012345000011", "HSN1", "N-00001", "100001", "4012345000008", "N-00001", ""}}));
  EXPECT_EQ(context.settings.Katalog, "00");
  // A later run counts on.
  host.reset();
  t.prompter.answer(Answer::Yes);
  // The stored HIT of 2 is carried into this run, so a single use is reported as the third.
  EXPECT_TRUE(import({{"I", "N", "", "", "N-00001"}}));
  EXPECT_EQ(host.log[0].text, "Die Referenznummer 100001 wurde von GH01 3 N-00001 zum 3.mal aufgerufen");
}

TEST_F(Eldanorm2000ImportTest, SupplierDataModeSkipsUnreferencedArticlesSilently) {
  host.importMode = common::import::ImportMode::SupplierData;
  // The second article has neither GTIN nor number and is passed over just as quietly as the
  // unreferenced one.
  EXPECT_TRUE(import({{"I", "N", "4006381333931", "", "4711"}, {"I", "N", "", "", ""}}));
  EXPECT_EQ(host.log.size(), 2u);  // the summary and the end line
  EXPECT_EQ(count("ELDANORM.DBF"), 0u);
}

TEST_F(Eldanorm2000ImportTest, IndexCheckOverwritesTheSupplierArticleAndKeepsOtherFields) {
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
    // BZ1 and EPRS are not delivered by the import below, so their survival shows that the
    // overwrite touches the delivered fields and not the whole row.
    table.add({{"GH_KZ", "GH01"}, {"GHN", "N-00001"}, {"BZ1", "Alt"}, {"EPRS", "999"}});
  }));
  // The index check looks up the article through these indexes, so they must be built after the
  // row is added and before the import.
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
  // Without "H" in the header's kinds the index check is on.
  EXPECT_TRUE(import({{"I", "N", "4012345000011", "", "N-00001"}, {"P", "4", "12,34", "EUR", "20240115", "1"}}, "IP"));
  EXPECT_EQ(rows("ELDANORM.DBF", {"GHN", "BZ1", "EPRS", "PRS", "EAN"}),
            (Rows{{"N-00001", "Alt", "999", "1234", "4012345000011"}}));
  // The written count covers appended rows: it stays 0 for the overwrite and becomes 1 for the
  // append below.
  EXPECT_EQ(host.written, 0);
  // With "H" it is off: every article is appended.
  EXPECT_TRUE(import({{"I", "N", "4012345000011", "", "N-00001"}}, "IH", "ELDANORM.002"));
  EXPECT_EQ(count("ELDANORM.DBF"), 2u);
  EXPECT_EQ(host.written, 1);
}

TEST_F(Eldanorm2000ImportTest, ANumberFindsOnlyTheWholeNumber) {
  // "N-0000" begins the reference's and the stored article's "N-00001".
  struct Case {
    StringList identity;
    Rows articles;
    std::string firstLine;
  };
  // In the first case a partial match would find reference 100001. In the second the GTIN leads to
  // reference 100002, and a partial match would then overwrite the stored N-00001 instead of
  // appending N-0000.
  const Case cases[] = {
      {{"I", "N", "", "", "N-0000"},
       {{"N-00001", "Alt", "", ""}},
       " Eine Referenz zu RIRE01GH01 1/3  / N-0000 ist nicht in der Referenz-Datei vorhanden!"},
      {{"I", "N", "4012345000028", "", "N-0000"},
       {{"N-00001", "Alt", "", ""}, {"N-0000", "", "1234", "100002"}},
       "Es wurden 1 Artikel-Daten-Sätze eingelesen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identity[2]);
    SetUp();
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      table.add({{"GH_KZ", "GH01"}, {"GHN", "N-00001"}, {"BZ1", "Alt"}});
    }));
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    // The kinds leave out H to keep the index check on; with it off, the second case would append
    // in any event and prove nothing about the lookup.
    EXPECT_TRUE(import({c.identity, {"P", "4", "12,34", "EUR", "20240115", "1"}}, "IP"));
    EXPECT_EQ(rows("ELDANORM.DBF", {"GHN", "BZ1", "PRS", "METAREFNR"}), c.articles);
    // A wrongly matched reference would show here as a use of 100001.
    EXPECT_EQ(rows("REFERENZ.DBF", {"HIT"})[0], std::vector<std::string>{""});
    EXPECT_EQ(host.log[0].text, c.firstLine);
  }
}

TEST_F(Eldanorm2000ImportTest, TextsAndPrices) {
  // This line has 18 fields and ends with KT, which goes to VPA. The copy below has one more,
  // empty field, and VPA then stays blank, so the field counts are part of the test.
  StringList texts{"H", "Text 1", "Text 2", "Typ", "Hersteller", "HK", "100", "13", "", "1", "2", "3", "0,5", "R1",
                   "", "", "W1", "KT"};
  StringList trailing = texts;
  trailing.push_back("");
  EXPECT_TRUE(import({{"I", "N", "", "", "N-00001"}, texts, {"P", "4", "12,34", "EUR", "20240115", "1"},
                      {"P", "1", "12.34", "EUR", "", "2", "25"}, {"S", "MATCH1"},
                      {"I", "N", "", "", "N-00003"}, trailing, {"P", "1", "5", "EUR", "", "3", "25", "x"},
                      {"P", "4", "7", "EUR", "20240115"}}));
  EXPECT_EQ(rows("ELDANORM.DBF", {"BZ1", "BZ2", "TYP", "HNAME", "HKUERZ", "VMG", "MGE", "S_MGE", "Z_MGE", "D_MGE",
                                  "GEW", "RGR", "WGR", "VPA"}),
            (Rows{{"Text 1", "Text 2", "Typ", "Hersteller", "HK", "100", "13", "1", "2", "3", "0,5", "R1", "W1", "KT"},
                  {"Text 1", "Text 2", "Typ", "Hersteller", "HK", "100", "13", "1", "2", "3", "0,5", "R1", "W1", ""}}));
  // In the first row the second P line has no date, so DAT changes from 20240115 to the run's
  // date, and PEH and RBS come from that line too. In the second row the extra x after the
  // discount leaves RBS blank, and the P line of five fields leaves PRS, PKZ and DAT as they were.
  EXPECT_EQ(rows("ELDANORM.DBF", {"PRS", "PKZ", "LPRS", "LPKZ", "DAT", "PEH", "RBS", "MATCH", "WAEHRUNG"}),
            (Rows{{"1234", "4", "1234", "1", "20260302", "2", "2500", "MATCH1", "EUR"},
                  {"", "", "500", "1", "20260302", "3", "", "", "EUR"}}));
}

TEST_F(Eldanorm2000ImportTest, PricesAndDiscountsInHundredths) {
  // Price and discount texts as a file writes them, each on its own article, with the hundredths stored (cut to
  // the widths of PRS and RBS).
  const std::vector<std::array<std::string, 4>> cases = {
      {"12,34", "1234", "25", "2500"},      {"0,5", "50", "0,25", "25"},       {"7", "700", "2,125", "212,"},
      {"10,005", "1001", "1,5", "150"},     {" 3,5", "350", "", "0"},          {"1.234,5", "123", "x", "0"},
      {"abc", "0", "007", "700"},           {"123456789,99", "1234567899", "12,", "1200"}};
  std::vector<StringList> records;
  Rows expected;
  for (const auto& [price, stored, discount, storedDiscount] : cases) {
    // The same article can be repeated because the default kinds contain H: with the index check
    // off, each case is appended as its own row, in the order of the list.
    records.push_back({"I", "N", "", "", "N-00001"});
    records.push_back({"P", "4", price, "EUR", "20240115", "1", discount});
    expected.push_back({stored, storedDiscount});
  }
  EXPECT_TRUE(import(records));
  EXPECT_EQ(rows("ELDANORM.DBF", {"PRS", "RBS"}), expected);
}

TEST_F(Eldanorm2000ImportTest, RawMaterialSlotsFillInOrderAndAReimportWritesThemAgain) {
  const std::vector<StringList> records{{"I", "N", "", "", "N-00001"},
                                        {"Z", "01", "", "", "", "", "150", "43"},
                                        {"Z", "02", "", "", "", "", "230", "12"},
                                        {"Z", "03", "", "", "", "", "90", ""},
                                        {"I", "N", "", "", "N-00003"},
                                        {"Z", "04", "", "", "", "", "500", "1"}};
  EXPECT_TRUE(import(records));
  // A blank weight is stored as 0, as in RG3. RA4 must also be blank after the second run: that
  // run starts at slot 1 again rather than adding its metals behind the stored ones.
  const Rows expected{{"GH01", "4012345000008", "N-00001", "01", "43", "150", "02", "12", "230", "03", "0", "90", ""},
                      {"GH01", "4012345000008", "N-00003", "04", "1", "500", "", "", "", "", "", "", ""}};
  const std::vector<std::string> fields{"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2",
                                        "RB2",   "RA3",  "RG3",   "RB3", "RA4"};
  EXPECT_EQ(rows("Z_DATEN.DBF", fields), expected);
  EXPECT_EQ(rows("ELDANORM.DBF", {"RKZ"}), (Rows{{"1"}, {"1"}}));
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));  // as the dialog does after a run
  t.prompter.answer(Answer::Yes);  // the same file again: the index check finds the articles
  EXPECT_TRUE(import(records));
  EXPECT_EQ(rows("Z_DATEN.DBF", fields), expected);
  EXPECT_EQ(count("ELDANORM.DBF"), 2u);
}

TEST_F(Eldanorm2000ImportTest, OtherKindsAreAskedAboutLineByLine) {
  t.prompter.answer(false);
  EXPECT_TRUE(import({{"I", "N", "", "", "N-00001"}, {"T", "Text"}}));
  const auto& question = t.prompter.messages()[0];
  EXPECT_EQ(question.caption, "Satzartenfehler ! in Satz 3 Byte 89");
  EXPECT_EQ(question.text,
            "Dateilänge 90\r\nSatzKennung = >T<\r\nText >T;Text<\r\nTextlänge 6\r\n\r\nDiese Satzart ist in der "
            "ELDANORM 2000 unbekannt.\r\nIn der Datei kann es dadurch zu Fehlern kommen.\r\n\r\n"
            "Soll der Einlesevorgang abgebrochen werden ?");
}

TEST_F(Eldanorm2000ImportTest, HeaderBookingEncodingAndSameFileNo) {
  StringList ansi = articleHeader("IHPSZ");
  // The mark in the header must reach host.ansi before the texts are read, or the umlaut in BZ1
  // would come out wrong.
  ansi[13] = "Ansi";
  EXPECT_TRUE(K_ELDA2000(context, host, write({ansi, {"I", "N", "", "", "N-00001"}, {"H", "Kabelkanäle", "", "", "",
                                                                                           "", "", ""}},
                                                  "ELDANORM.001", {.ansi = true}),
                         kToday));
  EXPECT_TRUE(host.ansi);
  EXPECT_EQ(rows("ELDANORM.DBF", {"BZ1"}), (Rows{{"Kabelkanäle"}}));
  EXPECT_EQ(rows("VORLAUF.DBF", {"KATALOG", "DATNAME", "VERSION", "G_DATUM", "SATZART", "I_TEXT", "NAM_DA_UR", "ZS"}),
            (Rows{{"00", "ELDANORM.001", "2000A", "20260115", "IHPSZ", "Artikel", "4012345000008 Hersteller",
                   "Ansi"}}));
  // NO: the booked record goes, no article is deleted, the index check overwrites the article.
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));  // as the dialog does after a run
  host.reset();
  host.ansi = true;
  t.prompter.answer(Answer::No);
  EXPECT_TRUE(K_ELDA2000(context, host, write({ansi, {"I", "N", "", "", "N-00001"}}, "ELDANORM.001", {.ansi = true}),
                         kToday));
  // The old record is removed and the new run books its own, so the count is still 1.
  EXPECT_EQ(count("VORLAUF.DBF"), 1u);
  EXPECT_EQ(count("ELDANORM.DBF"), 1u);
  // Cancel: a manual abort.
  t.prompter.answer(Answer::Cancel);
  EXPECT_FALSE(K_ELDA2000(context, host, write({ansi, {"I", "N", "", "", "N-00001"}}, "ELDANORM.001", {.ansi = true}),
                          kToday));
  EXPECT_EQ(t.prompter.messages().back().caption, "Abbruch !");
}

TEST_F(Eldanorm2000ImportTest, SameFileNoKeepsTheBookedFileWhileATableIsHeld) {
  const std::vector<StringList> records{{"I", "N", "4012345000011", "", "N-00001"},
                                        {"Z", "01", "", "", "", "", "150", "43"}};
  // The locked table may be the article or the raw-material table, and both must be found unusable
  // before the booked record is given up. The manual SetUp() gives each pass fresh tables.
  for (const std::string held : {"ELDANORM.DBF", "Z_DATEN.DBF"}) {
    SCOPED_TRACE(held);
    SetUp();
    ASSERT_TRUE(import(records));
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));  // as the dialog does after a run
    std::unique_ptr<dbf::Table> other;
    ASSERT_TRUE(dbf::Table::open(context.folders.data / held, {.exclusive = true}, other));
    t.prompter.answer(Answer::No);
    // The import has to report the failure while VORLAUF still knows the file; that record is what
    // makes the retry ask and overwrite.
    EXPECT_FALSE(import(records));
    other.reset();
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
    // The retry asks again, and its index check overwrites the article instead of appending it twice.
    t.prompter.clear();
    t.prompter.answer(Answer::No);
    EXPECT_TRUE(import(records));
    ASSERT_FALSE(t.prompter.messages().empty());
    EXPECT_EQ(t.prompter.messages()[0].caption, "Gleicher Dateiname");
    EXPECT_EQ(count("ELDANORM.DBF"), 1u);
    // The raw-material row is found again as well, so the retry leaves one row there too.
    EXPECT_EQ(count("Z_DATEN.DBF"), 1u);
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
  }
}

TEST_F(Eldanorm2000ImportTest, AFailedFinalWriteCountsWhatReachedTheTable) {
  diskFullAtTheEnd();
  // Both articles have references, so the zeros below come from the failed write. The count in the
  // summary must follow what was stored, not what was read.
  EXPECT_FALSE(import({{"I", "N", "4012345000011", "", "N-00001"}, {"I", "N", "", "", "N-00003"}}));
  fullDisk.reset();
  EXPECT_EQ(count("ELDANORM.DBF"), 0u);
  EXPECT_EQ(host.written, 0);
  // The summary is the last line but one, and the check keeps the unsigned subtraction from
  // wrapping round.
  ASSERT_GE(host.log.size(), 2u);
  EXPECT_EQ(host.log[host.log.size() - 2].text, "Es wurden 0 Artikel-Daten-Sätze eingelesen");
}

TEST_F(Eldanorm2000ImportTest, TheDemoArticlesReadBack) {
  const std::filesystem::path demo = t.dir / "demo";
  testing_support::buildDemoCatalogue(context, demo);
  std::vector<StringList> catalogue, articles;
  ASSERT_TRUE(common::demo::zvehnorm2000Records(t.prompter, context, "GH01", {}, catalogue));
  ASSERT_TRUE(common::demo::eldanorm2000Records(t.prompter, context, "GH01", {}, articles));
  const std::vector<std::string> fields{"GH_KZ", "EAN", "HSN", "GHN", "BZ1", "BZ2", "TYP", "HNAME", "MGE", "VMG",
                                        "PEH", "PRS", "LPRS", "RBS", "WAEHRUNG", "RKZ"};
  // Both expectations are taken while the context still points at the demo folder; after
  // freshFolder() they would be read from the new tables.
  const Rows expected = referencedDemoArticles(fields);
  const Rows expectedRaw = demoRawMaterial();
  freshFolder("imported");
  host.supplier = "GH01 <> Elektro-Großhandel Nord";
  // The catalogue import fills REFERENZ, which the article import then searches, so the two cannot
  // change places.
  EXPECT_TRUE(common::import::K_RIRE2000(context, host, write(catalogue, "ZVEHNORM.001")));
  EXPECT_TRUE(K_ELDA2000(context, host, write(articles, "ELDANORM.001"), kToday));
  EXPECT_EQ(rows("ELDANORM.DBF", fields), expected);
  EXPECT_EQ(rows("Z_DATEN.DBF", kRawFields), expectedRaw);
  // Another DBF reader sees what the table layer reads.
  for (const char* table : {"QOR.DBF", "MATERIAL.DBF", "BAUZEIT.DBF", "REFERENZ.DBF", "ROHSTOFF.DBF", "GRUPPEN.DBF",
                            "VORLAUF.DBF", "ELDANORM.DBF", "Z_DATEN.DBF"}) {
    dbf_test::expectSameAsDbfread(context.folders.data / table);
  }
}

}  // namespace
}  // namespace testing_support
