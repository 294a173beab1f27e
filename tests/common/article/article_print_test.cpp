#include "common/article/article_print.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::article::ArticlePrintOptions;
using common::article::PrintedArticle;
using common::article::PrintedTime;
using common::article::PrintTarget;

// The values carry blanks at their ends as fixed-width fields do, and the expected lines show them
// trimmed. "Mantelleitung " and " NYM" must join with one blank, not two.
PrintedArticle article() {
  PrintedArticle a;
  a.metarefnr = "R1      ";
  a.ghKz = "GH01";
  a.ghn = "G100   ";
  a.ean = "4006381333931";
  a.bz1 = "Mantelleitung ";
  a.typ = " NYM";
  a.hname = "Kabelwerk";
  a.peh = "3";
  a.pkz = "1";
  a.prs = "12345";
  a.lpkz = "2";
  // Prices are texts in hundredths: 15000 is 150,00 for 100 pieces, which the list-price column
  // shows as 1,50 a piece.
  a.lprs = "15000";
  return a;
}

// std::tm counts years from 1900 and months from 0, so month 11 is December and the header reads
// 19.12.2026.
std::tm printTime() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 19;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

TEST(ArticlePrintLine, FieldsFollowTheOptions) {
  // The first member says whether a reference was found, the second holds its time if there is
  // one. The three values lead to "--", "0,00" and "12,50" in the time column.
  const PrintedTime noReference{false, std::nullopt};
  const PrintedTime noTime{true, std::nullopt};
  const PrintedTime time{true, 12.5};
  // Each option set is copied from the one before it and extended, so a change to csv or quoted
  // also reaches everything.
  ArticlePrintOptions csv;
  csv.target = PrintTarget::SheetCsv;
  ArticlePrintOptions quoted = csv;
  quoted.quoted = true;
  quoted.rawAmount = true;
  quoted.rawCalculation = true;
  ArticlePrintOptions everything = quoted;
  everything.bothPrices = true;
  everything.constructionTime = true;
  everything.gtin = true;
  everything.vuzeReference = true;
  // The options equal csv; what changes the price is the article's own price: 10000 is 100,00 for
  // 100 pieces and so 1,00 a piece, ahead of the net price.
  ArticlePrintOptions ownPrice = csv;
  PrintedArticle withOwnPrice = article();
  withOwnPrice.eprs = "10000";
  // The blank flag makes the net price 0,00 although prs still holds an amount.
  PrintedArticle withoutFlag = article();
  withoutFlag.pkz = " ";
  PrintedArticle withoutGtin = article();
  withoutGtin.ean = "             ";
  const struct {
    const char* what;
    ArticlePrintOptions options;
    PrintedArticle article;
    // The raw amount applies to the same 100 pieces as the price. With 2.5 the price is (123,45 +
    // 2,50) / 100 = 1,2595, shown as 1,26, and the raw column shows 2,50 / 100 = 0,0250. At 0 that
    // column keeps its separator but stays empty.
    double raw;
    PrintedTime time;
    std::string line;
  } cases[] = {
      // 123,45 for 100 pieces is 1,23 a piece.
      {"net price per unit", csv, article(), 0, noReference, "GH01;G100;Mantelleitung NYM;Kabelwerk;1,23 EUR"},
      {"own price first", ownPrice, withOwnPrice, 0, noReference, "GH01;G100;Mantelleitung NYM;Kabelwerk;1,00 EUR"},
      {"no price flag", csv, withoutFlag, 0, noReference, "GH01;G100;Mantelleitung NYM;Kabelwerk;0,00 EUR"},
      {"an empty raw amount is unquoted", quoted, article(), 0, noReference,
       "\"GH01\";\"G100\";\"Mantelleitung NYM\";\"Kabelwerk\";\"1,23 EUR\";"},
      {"raw amount in the price and its column", quoted, article(), 2.5, noReference,
       "\"GH01\";\"G100\";\"Mantelleitung NYM\";\"Kabelwerk\";\"1,26 EUR\";\"0,0250 EUR\""},
      {"every column", everything, article(), 0, time,
       "\"R1\";\"GH01\";\"G100\";\"Mantelleitung NYM\";\"Kabelwerk\";\"1,23 EUR\";\"1,50 EUR\";;\"12,50\";"
       "\".4006381333931\""},
      {"reference without time, no GTIN", everything, withoutGtin, 0, noTime,
       "\"R1\";\"GH01\";\"G100\";\"Mantelleitung NYM\";\"Kabelwerk\";\"1,23 EUR\";\"1,50 EUR\";;\"0,00\""},
      {"no reference", everything, withoutGtin, 0, noReference,
       "\"R1\";\"GH01\";\"G100\";\"Mantelleitung NYM\";\"Kabelwerk\";\"1,23 EUR\";\"1,50 EUR\";;\"--\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::article::articleLine(c.options, c.article, c.raw, c.time, "EUR", 2), c.line) << c.what;
  }
  // Default options mean tab-separated fields without quotes and without the optional columns.
  ArticlePrintOptions tab;
  EXPECT_EQ(common::article::articleLine(tab, article(), 0, noReference, "EUR", 2),
            "GH01\tG100\tMantelleitung NYM\tKabelwerk\t1,23 EUR");
}

// The header and summary lines begin with as many separators as there are columns before the
// article text: three with the reference number in front, two without it. A new column to the left
// of the text would have to change this count too.
TEST(ArticlePrintTexts, HeaderAndSummaryStandInTheTextColumn) {
  ArticlePrintOptions options;
  options.target = PrintTarget::SheetCsv;
  options.vuzeReference = true;
  options.gtin = true;
  options.bothPrices = true;
  common::RawMaterials none;
  const std::string header = common::article::printHeader(options, "EUR", none, printTime());
  EXPECT_EQ(header,
            ";;;Artikel-Druck vom 19.12.2026 - 09:05:07 Uhr\r\n"
            ";;;Netto- Listen-Preis in EUR ohne Rohstoffzuschlag ,ohne Bauzeit\r\n"
            ";;;Artikel-Menge = 1  \r\n;;;" +
                std::string(80, '-') + "\r\n\r\nVUZE-Nr;GH-KZ;GH-NR;ARTIKELTEXT;HERSTELLER;NETTO;LISTE;GTIN(EAN)\r\n");
  // With no articles printed the share of GTINs is given as 0 %, so the total must not be used as
  // a divisor unchecked.
  EXPECT_EQ(common::article::printSummary(options, 0, 0, false),
            "\r\n;;;0 Artikel gedruckt.\r\n;;;Es sind 0 GTIN (EAN)-Nummern vorhanden = 0 %");
  options.vuzeReference = false;
  // One GTIN among three articles is 33,3 %, and the notice of a cancelled run comes after the
  // counts.
  EXPECT_EQ(common::article::printSummary(options, 3, 1, true),
            "\r\n;;3 Artikel gedruckt.\r\n;;Es sind 1 GTIN (EAN)-Nummern vorhanden = 33,3 %"
            "\r\n;;Druck wurde durch Benutzer abgebrochen !");
}

// Lets a test decide through open whether another program seems to hold the file. The reported
// holder names the very file that was searched for, and tone() stays silent.
class FakeProbe final : public common::OpenFileProbe {
 public:
  bool open = false;
  platform::OpenFileSearch search(const fs::path& file) override {
    platform::OpenFileSearch result;
    if (open) result.holders.push_back({4711, "soffice.bin", file});
    return result;
  }
  void tone(int, int) override {}
};

// Sets up the table files and a host whose callbacks note what they are told. The tables stay
// closed, because printArticles opens them itself.
class ArticlePrintRun : public ::testing::Test {
 protected:
  ArticlePrintRun() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    // The recording launcher notes the file to be shown instead of starting a program for it.
    context.setLauncher(launcher);
    context.settings.RohBezug = false;
    // A finished or refused run must leave exactly false and then true here: the options are
    // locked during the work and released on the way out.
    host.setOptionsEnabled = [this](bool on) { enabled.push_back(on); };
    host.showCount = [this](long count) { counts.push_back(count); };
    host.setRunning = [](bool) {};
    host.pumpEvents = [] {};
  }
  ~ArticlePrintRun() override { common::DATABASECLOSE(context.tables); }

  bool print(const ArticlePrintOptions& options) {
    return common::article::printArticles(context, probe, host, options, printTime());
  }
  std::string golden(const char* name) {
    return testing_support::fileText(fs::path(QOR_FIXTURES_DIR) / "article_print" / name);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
  FakeProbe probe;
  common::article::ArticlePrintHost host;
  std::vector<bool> enabled;
  std::vector<long> counts;
};

// The same options object serves two runs: the second keeps the columns chosen for the first and
// adds CSV, quotes and the reference number.
TEST_F(ArticlePrintRun, TheSuppliersArticlesGoToTheFileInGhnOrder) {
  ArticlePrintOptions options;
  options.supplier = "DXL ";
  options.bothPrices = true;
  options.rawCalculation = true;
  options.rawAmount = true;
  options.constructionTime = true;
  options.gtin = true;
  ASSERT_TRUE(print(options));
  const fs::path file = context.folders.temp / "Artikel.TXT";
  EXPECT_EQ(testing_support::fileText(file), golden("Artikel.TXT"));
  // The lists go on growing over several runs, so they are compared before the second print.
  EXPECT_EQ(counts, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], file);
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "the global tables are closed at the end";

  options.target = PrintTarget::SheetCsv;
  options.quoted = true;
  options.vuzeReference = true;
  options.supplier = "GH01";
  ASSERT_TRUE(print(options));
  const fs::path csv = context.folders.temp / "Artikel.CSV";
  EXPECT_EQ(testing_support::fileText(csv), golden("Artikel.CSV"));
  // Another reader takes the CSV as it is meant: every article line has the fields of the headings.
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=';')); print(len(rows[5]), len(rows[6]), rows[6][0], rows[6][5])\" " + csv.string());
  // Row 5 holds the headings, after four lines of header text and an empty one, and row 6 the
  // first article. Python's print puts one blank between values, so the empty reference number
  // shows as two blanks in a row.
  EXPECT_EQ(fields, "10 10  0,00 EUR\n") << "G100 has no reference number and no net-price flag";
}

TEST_F(ArticlePrintRun, AnEmptyTableOrAnUnknownSupplierWritesNothing) {
  // The assignment inside the assertion is intended: it stores the table for the zap below and
  // tests it at once.
  ASSERT_TRUE(context.tables.A_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF",
                                                             false));
  ASSERT_TRUE(context.tables.A_Server->zap());
  // The emptied table is closed here so that the print opens it afresh.
  common::DATABASECLOSE(context.tables);
  ArticlePrintOptions options;
  options.supplier = "DXL ";
  EXPECT_FALSE(print(options));
  // The run tells first that the table is empty and then that the supplier has no articles. It
  // still enables the options again and creates no file.
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Artikelstammdaten wurden noch nicht eingelesen !\r\n"
                                           "Das Material der Stückliste kann nicht ausgegeben werden.");
  EXPECT_EQ(t.prompter.messages()[1].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[1].text, "konnte keine Artikel unter dem ausgewählten Artikel-Lieferant finden !");
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_FALSE(fs::exists(context.folders.temp / "Artikel.TXT"));
}

// The old content must survive: the probe is asked before the file is opened for writing, since
// opening it would already cut it to nothing. The refusal gives one message and starts no program.
TEST_F(ArticlePrintRun, AFileShownByAnotherProgramIsNotWritten) {
  std::ofstream(context.folders.temp / "Artikel.TXT") << "alt";
  probe.open = true;
  ArticlePrintOptions options;
  options.supplier = "DXL ";
  EXPECT_FALSE(print(options));
  EXPECT_EQ(testing_support::fileText(context.folders.temp / "Artikel.TXT"), "alt");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_TRUE(launcher.nothingStarted());
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
}

// The flag is set from inside the count callback, while article 1 is in hand. That article is
// still written, the next one is not, and the run counts as successful because a readable file
// with a closing notice exists.
TEST_F(ArticlePrintRun, ACancelEndsAfterTheArticleInHandAndSaysSo) {
  // This replaces the fixture's callback, so it has to keep the counts itself.
  host.showCount = [this](long count) {
    counts.push_back(count);
    context.cancel = true;
  };
  ArticlePrintOptions options;
  options.supplier = "DXL ";
  ASSERT_TRUE(print(options));
  const std::string text = testing_support::fileText(context.folders.temp / "Artikel.TXT");
  EXPECT_EQ(counts, (std::vector<long>{1}));
  EXPECT_NE(text.find("100001"), std::string::npos);
  EXPECT_EQ(text.find("100002"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\t\t1 Artikel gedruckt.\r\n\t\tDruck wurde durch Benutzer abgebrochen !")) << text;
}

}  // namespace
