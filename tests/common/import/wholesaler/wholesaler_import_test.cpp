// The wholesaler import run over ELDANORM 2000 files: size check and kind detection, the GTIN check, the
// lookup by GTIN and by VUZE number, duplicates, links and use marks, the summary, aborts.
#include "common/import/wholesaler/wholesaler_run.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "tests/common/import/wholesaler/wholesaler_fixture.h"

namespace testing_support {
namespace {

using common::StringList;

const std::vector<StringList> kArticles{
    eldanorm2000Header(),
    {"I", "N", "4006381333931", "HSN1", "4711"},
    {"H", "Text 1", "Text 2", "Typ", "Hersteller", "HK", "0", "01", "", "1", "1", "1", "0,12", "R1", "", "", "K01", "05"},
    {"P", "1", "85,6", "EUR", "20260115", "3"},
    {"Z", "01", "", "", "", "", "150", "43"},
    {"R", "", "R2", "", "1"},
    {"I", "N", "4006381333932", "", "4712"},
    {"H", "nicht", "genommen", "", "", "", "", ""},
    {"I", "L", "96385074", "", "4713"},
    {"P", "4", "12,345", "EUR", "", "3", "5"},
    {"I", "N", "400638133393", "", "V-100"},
    {"I", "N", "4012345000016", "", "4714"},
    {"I", "N", "", "", ""}};

TEST_F(WholesalerImportTest, StoresMatchedArticlesLinksThemAndSummarises) {
  host.vuze = "ABC";
  EXPECT_TRUE(import(kArticles));
  EXPECT_EQ(errorLines(), (std::vector<std::string>{
                              "Die GTIN(EAN) 4006381333932 im Artikel 4712 Prüfziffer ist ungültig.",
                              "Die GTIN(EAN) 400638133393 im Artikel V-100 hat falsche Länge (12)."}));
  const std::string summary =
      "Es wurden 6 GH-Artikelstammdaten gelesen.\r\nDavon hatten 4 eine korrespondierende GTIN-Nummer mit den "
      "Stücklisten-Grunddaten.\r\nEs wurden 4 Übereinstimmungen erkannt und verknüpft.\r\nEs wurden aus Z-Sätzen 0 "
      "und aus B-Sätzen 0 Rohstoffzuschlagssätze generiert.";
  EXPECT_EQ(host.log[2].text, summary);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Mitteilung", "Einlesen"}));
  EXPECT_EQ(t.prompter.messages()[0].text, summary);
  EXPECT_EQ(host.written, 4);
  EXPECT_FALSE(host.running);
  EXPECT_EQ(host.elapsed, "00:00:00");
  EXPECT_EQ(articles({"EAN", "GHN", "KP_Z", "KP_NR", "METAREFNR", "LOE_FLAG", "HIT"}),
            (Rows{{"4006381333931", "4711", "GH01", "4711", "1000001", "", "1"},
                  {"96385074", "4713", "GH01", "4713", "1000002", "T", "1"},
                  {"400638133393", "V-100", "GH01", "V-100", "", "", "1"},
                  {"4012345000016", "4714", "GH01", "4714", "1000003", "", "1"}}));
  // RGR is "R2" because the R record replaces the "R1" of the H record. The list price 85,6 is
  // stored as 8560 hundredths, and PRS is 0.
  EXPECT_EQ(articles({"BZ1", "BZ2", "VMG", "MGE", "S_MGE", "GEW", "RGR", "WGR", "VPA", "LPKZ", "LPRS", "PKZ", "PRS",
                      "PEH", "DAT", "RBS", "RKZ"})[0],
            (std::vector<std::string>{"Text 1", "Text 2", "0", "01", "1", "0,12", "R2", "K01", "5", "1", "8560", "4",
                                      "0", "3", "20260115", "", "1"}));
  // 12,345 is 1234.5 hundredths and rounds to 1235. The P record has no date, so the day handed to
  // the import is stored, and its seventh field "5" becomes 500.
  EXPECT_EQ(articles({"PKZ", "PRS", "LPKZ", "DAT", "RBS"})[1],
            (std::vector<std::string>{"4", "1235", "", "20260302", "500"}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RB1", "RG1", "RA2"}),
            (Rows{{"GH01", "GH01", "4711", "01", "150", "43", ""}}));
  // The links copy the base references; HIT marks what this run used.
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM", "ALTERNATE", "HIT"}),
            (Rows{{"RIRE", "1000001", "01", "DXL", "1", "4006381333931", "", "1"},
                  {"RIRE", "1000002", "01", "DXL", "1", "96385074", "", "1"},
                  {"RIRE", "1000003", "01", "DXL", "3", "D-3", "4012345000016", "1"},
                  {"RIRE", "1000005", "01", "ABC", "3", "V-100", "", "0"},
                  {"RIRE", "1000009", "01", "XYZ", "3", "X-1", "", "0"},
                  {"RIRE", "1000001", "01", "GH01", "3", "4711", "4006381333931", "1"},
                  {"RIRE", "1000002", "01", "GH01", "3", "4713", "96385074", "1"},
                  {"RIRE", "1000003", "01", "GH01", "3", "4714", "4012345000016", "1"}}));
  // This base article began with HIT 3, so the run clears old marks in ELDANORM.DBF too.
  EXPECT_EQ(rows("ELDANORM.DBF", {"HIT"})[0], std::vector<std::string>{"0"});

  // The same file again: every matched article is a duplicate, nothing is stored.
  host.reset();
  host.vuze = "ABC";
  EXPECT_TRUE(import(kArticles));
  EXPECT_EQ(articles({"GHN"}).size(), 4u);
  // Five base references and the three links of the first run.
  EXPECT_EQ(count("REFERENZ.DBF"), 8u);
  const std::vector<std::string> lines = errorLines();
  // Two GTIN messages and four duplicates, in file order. V-100 has one of each, its length
  // message at index 3 and its duplicate at 4.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Index DXL 4006381333931  gefunden, aber nicht als GH014006381333931  gespeichert (Doppelt ?).");
  EXPECT_EQ(lines[4], "Index ABC V-100           gefunden, aber nicht als GH01V-100           gespeichert (Doppelt ?).");
  // The sixth reference is the first link. It was marked by the first run, and as the second
  // stores nothing, the mark is gone.
  EXPECT_EQ(rows("REFERENZ.DBF", {"HIT"})[5], std::vector<std::string>{"0"});
  EXPECT_EQ(articles({"HIT"})[0], std::vector<std::string>{"0"});
}

// Number fields become their text as the number read from them gives it, whether read digit by digit or not.
TEST(WholesalerNumberText, FieldsReadAsTheirNumber) {
  // The last value gives its length explicitly, as the string would otherwise end at its leading
  // zero byte. The values of 15 and 16 digits lie on either side of the 15 decimal digits a double
  // is sure to keep.
  const std::vector<std::string> values{"",     "0",    "000",  "  0012 ", "1234", "12abc",
                                        "abc",  "0,50", "12.5", "-7",      "+3",   "007-",
                                        "123456789012345", "1234567890123456", std::string("\0 42", 4)};
  for (const std::string& value : values) {
    EXPECT_EQ(common::import::numberText(value), common::V_NULL_EX(value)) << value;
    EXPECT_EQ(common::import::numberTextKeepZero(value), common::V_NULL_EX(value, true)) << value;
  }
}

// The weighted sum of the first twelve digits of 4006381333931 is 89, so 1 completes it to 90 and
// a final 2 is refused. An empty GTIN is no error, but it matches nothing.
TEST_F(WholesalerImportTest, GtinCheck) {
  struct Case {
    std::string gtin, line;
    bool matched;
  };
  const Case cases[] = {
      {"4006381333931", "", true},
      {"4006381333932", "Die GTIN(EAN) 4006381333932 im Artikel 4711 Prüfziffer ist ungültig.", false},
      {"96385074", "", true},
      {"400638133393", "Die GTIN(EAN) 400638133393 im Artikel 4711 hat falsche Länge (12).", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    freshBase("gtin" + c.gtin);
    EXPECT_TRUE(import({eldanorm2000Header(), {"I", "N", c.gtin, "", "4711"}})) << c.gtin;
    EXPECT_EQ(errorLines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line}) << c.gtin;
    EXPECT_EQ(articles({"GHN"}).size(), c.matched ? 1u : 0u) << c.gtin;
  }
}

// The blanks around the code must not matter. V-100 takes its VUZE reference although its GTIN
// would also lead to 1000001; V-200 has none and takes 1000003. With the box on, a valid GTIN
// alone does not store 4711.
TEST_F(WholesalerImportTest, VuzeBoxLooksUpByNumberAndLinksVuzeThenBaseReference) {
  host.vuzeLink = true;
  host.vuze = " ABC ";
  EXPECT_TRUE(import({eldanorm2000Header(),
                      {"I", "N", "4006381333931", "", "V-100"},     // VUZE article with its VUZE reference
                      {"I", "N", "4012345000016", "", "V-200"},     // VUZE article, base reference by ALTERNATE
                      {"I", "N", "4006381333931", "", "4711"}}));  // valid GTIN, but no VUZE article
  EXPECT_EQ(articles({"GHN", "METAREFNR"}), (Rows{{"V-100", "1000005"}, {"V-200", "1000003"}}));
  EXPECT_EQ(rows("REFERENZ.DBF", {"NUMMER", "GH_KZ", "ART_NUM", "ALTERNATE", "HIT"})[3],
            (std::vector<std::string>{"1000005", "ABC", "V-100", "", "1"}));
}

TEST_F(WholesalerImportTest, RefusesShortFilesAndDetectsTheKind) {
  // 99 bytes are refused, 100 are read.
  const std::string line = "I;N;4006381333931;;4711";
  StringList header{"V", "2000A", "20260115", "I", "A", "N"};
  std::string bytes = common::norm::normFileBytes({header, {line}});
  // The subtraction is unsigned, so the file must be shorter than 99 bytes before it is filled up.
  const std::size_t fill = 99 - bytes.size();
  header.back() += std::string(fill, 'x');
  EXPECT_EQ(common::norm::normFileBytes({header, {line}}).size(), 99u);
  EXPECT_FALSE(import({header, {line}}));
  EXPECT_EQ(t.prompter.messages().back().text, "Datei " + (t.dir / "ELDANORM.001").string() + " fehlerhaft");
  // The refusal comes before anything is logged.
  EXPECT_TRUE(host.log.empty());
  header.back() += "x";
  EXPECT_TRUE(import({header, {line}}));

  // A price file is read to its end and stores nothing.
  host.reset();
  // The next check reads message 0, which must belong to this run and not to the refused file.
  t.prompter.clear();
  EXPECT_TRUE(import({eldanorm2000Header(), {"I", "N", "4006381333931", "", "4711"}, {"P", "4", "1", "EUR", "", "1"}},
                     "DATPREIS.001"));
  EXPECT_TRUE(common::startsWith(t.prompter.messages()[0].text, "Es wurden 0 GH-Artikelstammdaten gelesen."));

  // DATANORM: a fixed header dated 05.03.24 is version 4, a ";" header with "050" version 5.
  host.reset();
  const std::string fixed = "V 050324" + common::padr("Artikeldaten", 115) + "04EUR";
  EXPECT_TRUE(import({{fixed}}, "DATANORM.001"));
  EXPECT_NE(host.logText().find("DATANORM 4 erkannt - Daten werden geschrieben.\r\n"), std::string::npos);
  host.reset();
  // The field of 80 blanks lifts the file over the 100 bytes below which it would be refused.
  EXPECT_TRUE(import({{"V", "050", "", "20240305", "EUR", "Artikeldaten", std::string(80, ' ')}}, "DATANORM.002"));
  EXPECT_NE(host.logText().find("DATANORM 5 erkannt"), std::string::npos);
}

// The summary box still appears, so the failure shows in the return value and the last log line.
TEST_F(WholesalerImportTest, AFailedFinalWriteEndsWithAFileError) {
  diskFullAtTheEnd();
  EXPECT_FALSE(import(kArticles));
  fullDisk.reset();
  EXPECT_TRUE(articles({"GHN"}).empty());
  EXPECT_EQ(captions(), (std::vector<std::string>{"Mitteilung", "Einlesen"}));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei ELDANORM.001\r\nwurde durch einen Dateifehler abgebrochen.\r\n");
  EXPECT_EQ(host.log.back().kind, 1);
}

TEST_F(WholesalerImportTest, AFailedArticleWriteLeavesNoLinkWithoutItsArticle) {
  // At the close ELDANORM.DBF cannot take its new articles; the much smaller REFERENZ.DBF could take the links.
  const auto liveLinks = [this] {
    Rows links;
    for (const auto& row : rows("REFERENZ.DBF", {"GH_KZ", "ART_NUM"})) {
      if (row[0] == "GH01") links.push_back({row[1]});
    }
    return links;
  };
  // The limit lies ten bytes above the present size of ELDANORM.DBF.
  diskFullAtTheEnd(std::filesystem::file_size(context.folders.data / "ELDANORM.DBF") + 10);
  host.vuze = "ABC";
  EXPECT_FALSE(import(kArticles));
  fullDisk.reset();
  EXPECT_TRUE(articles({"GHN"}).empty());
  EXPECT_TRUE(liveLinks().empty());
  std::size_t takenBack = 0;
  // A link taken back remains as a record with "*" in GH_KZ. Counting three of them proves that
  // the links had been written first, which an empty list of links alone would not show.
  for (const auto& row : rows("REFERENZ.DBF", {"GH_KZ"})) takenBack += row[0] == "*" ? 1 : 0;
  EXPECT_EQ(takenBack, 3u) << "REFERENZ.DBF took the links, emptied and deleted";
  EXPECT_EQ(host.written, 0);
  // The matches were found, but the summary must not claim articles that did not reach the disk.
  EXPECT_NE(t.prompter.messages()[0].text.find("Es wurden 0 Übereinstimmungen erkannt und verknüpft."),
            std::string::npos);
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei ELDANORM.001\r\nwurde durch einen Dateifehler abgebrochen.\r\n");
  // A retry stores and links every article.
  host.reset();
  host.vuze = "ABC";
  t.prompter.clear();
  EXPECT_TRUE(import(kArticles));
  // The records taken back must not count as duplicates, or the retry would store less than the
  // full four articles.
  EXPECT_EQ(articles({"GHN", "METAREFNR"}),
            (Rows{{"4711", "1000001"}, {"4713", "1000002"}, {"V-100", ""}, {"4714", "1000003"}}));
  EXPECT_EQ(liveLinks(), (Rows{{"4711"}, {"4713"}, {"4714"}}));
}

TEST_F(WholesalerImportTest, AbortWritesThePendingArticleAndMakesNoSummary) {
  std::vector<StringList> records{eldanorm2000Header()};
  for (int n = 0; n < 12; ++n) {
    records.push_back({"I", "N", n % 2 == 0 ? "4006381333931" : "96385074", "", "47" + std::to_string(10 + n)});
  }
  // 4711 has just been started at this point, and the import still writes it. The ten articles
  // after it are not stored.
  host.cancelAtRound = 2;  // the second article start
  host.cancel = [this] { context.cancel = true; };
  // Answers the question whether to abort; without a yes the test would not reach the abort it
  // checks.
  t.prompter.answer(true);
  EXPECT_FALSE(import(records));
  EXPECT_EQ(articles({"GHN"}), (Rows{{"4710"}, {"4711"}}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"Warnung ! Sie haben Abbruch gewählt !", "Abbruch !"}));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei ELDANORM.001\r\nwurde manuell abgebrochen");
  EXPECT_EQ(host.logText().find("gelesen."), std::string::npos);

  // Cancel while the last line is handled: no question, still a manual abort.
  freshBase("last");
  host.cancelAtRound = 2;
  host.cancel = [this] { context.cancel = true; };
  common::norm::NormFileOptions noEndMark;
  noEndMark.endMark = false;
  EXPECT_FALSE(import({eldanorm2000Header(), {"I", "N", "4006381333931", "", "4711"},
                       {"I", "N", "96385074", "", "4712"}},
                      "ELDANORM.001", noEndMark));
  EXPECT_EQ(captions(), std::vector<std::string>{"Abbruch !"});
  EXPECT_EQ(articles({"GHN"}).size(), 2u);
}

}  // namespace
}  // namespace testing_support
