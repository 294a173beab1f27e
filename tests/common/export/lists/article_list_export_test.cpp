/*
 * Checks DRUCK_ARTIKEL, which writes the articles of one supplier to a CSV or text file and then
 * opens that file. The fixture builds the article tables, chooses supplier, button and file name,
 * and the cases change boxes, table contents or target folder before the run. They then look at
 * the file, the messages and the recorded program starts, since a list that could not be made must
 * not be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/demo/catalogue_tables.h"
#include "common/export/lists/list_exports.h"
#include "tests/common/export/lists/article_page_fixture.h"
#include "tests/support/article_tables.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using article_page_test::kGolden;
using common::exports::DRUCK_ARTIKEL;

class ArticleListRun : public article_page_test::ArticlePageTest {
 protected:
  ArticleListRun() {
    testing_support::buildArticleTables(context);
    context.settings.rawMaterials.quotations[0].quotation = 812.5;  // CU above its basis of 150
    // The part before "<>" is the supplier key; it returns as the GH-KZ column of the list.
    state.CCMB2TEXT = "DXL  <> Demo-Großhandel";
    choose(2);
    state.ALIST[4] = "QOR_Artikel_001.CSV";
    // Messages from building the tables are dropped, so the cases can count those of the run
    // alone.
    prompter.clear();
  }
  // The lines of the list file in UTF-8.
  std::vector<std::string> lines(const std::string& name = "QOR_Artikel_001.CSV") const {
    const std::string text = platform::toUtf8(outText(name), platform::CodePage::Windows1252);
    std::vector<std::string> result;
    // The text behind the last line end is kept as a line of its own. The list ends without a line
    // end, so back() is its closing line and not an empty string.
    for (std::size_t at = 0;;) {
      const std::size_t end = text.find("\r\n", at);
      result.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) return result;
      at = end + 2;
    }
  }
};

TEST_F(ArticleListRun, CsvWithEveryColumnIsGoldenAndOpenedInTheSpreadsheetProgram) {
  for (int box : {10, 11, 14, 15, 19, 20, 21}) tick(box);
  context.settings.TabellenProg = "/opt/calc";
  {
    // The block ends the handle's life, so the table is released before the run opens it for
    // itself.
    common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
    ASSERT_TRUE(articles && articles->goTo(2));  // 100002: an own price and a list price per 10
    ASSERT_TRUE(articles->putString("EPRS", "240") && articles->putString("LPKZ", "1"));
    ASSERT_TRUE(articles->putString("LPRS", "3000") && articles->putString("PEH", "2") && articles->commit());
  }
  EXPECT_TRUE(DRUCK_ARTIKEL(prompter, context, state, now));
  EXPECT_EQ(outText("QOR_Artikel_001.CSV"), testing_support::fileText(kGolden / "QOR_Artikel_001.CSV"));
  EXPECT_TRUE(fs::exists(data() / "INREFNUM.CDX")) << "the reference index is built when it is missing";
  EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, "/opt/calc");
  EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{out("QOR_Artikel_001.CSV").string()});
  EXPECT_EQ(state.displays.recordCount, "5");
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "the tables are closed";

  // Another reader takes the column header and the article lines with their columns.
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=';')); print([len(r) for r in rows[5:9]], rows[6][1])\" " + out("QOR_Artikel_001.CSV").string());
  EXPECT_EQ(fields, "[10, 10, 9, 9] 100001.\n");
}

TEST_F(ArticleListRun, TextVariantHasTabsAndNumbersAsTheyAre) {
  choose(1);
  state.ALIST[4] = "QOR_Artikel_001.TXT";
  tick(14);
  tick(20);
  EXPECT_TRUE(DRUCK_ARTIKEL(prompter, context, state, now));
  const std::vector<std::string> l = lines("QOR_Artikel_001.TXT");
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[1], "\t\tNetto-Preis in EUR , ohne Rohstoffzuschlag , ohne Bauzeit");
  EXPECT_EQ(l[5], "GH-KZ\tGH-NR\tARTIKELTEXT\tHERSTELLER\tNETTO\tROHSTOFF");
  // Without the raw-material calculation the ROHSTOFF column stays empty.
  EXPECT_EQ(l[6], "DXL\t100001\tMantelleitung grau NYM-J 3x1,5\tKabelwerk\t12,34 EUR\t");
  EXPECT_EQ(l[8], "DXL\t2000010\tSchalter  \t\t0,00 EUR\t");
  EXPECT_EQ(l[11], "\t\t3 Artikel mit o.a. Suchkriterium gelistet.");
  ASSERT_EQ(launcher.locals.size(), 1u) << "no text program: the desktop's handler";
}

TEST_F(ArticleListRun, ASupplierWithoutArticlesGivesNoFile) {
  // Two ways to an empty list are told apart: a supplier without articles gives one message, while
  // the emptied table further down gives a "Daten" message before the same hint.
  state.CCMB2TEXT = "GH09 <> Ohne Artikel";
  EXPECT_FALSE(DRUCK_ARTIKEL(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "konnte keine Artikel unter dem ausgewählten Artikel-Lieferant finden !");
  EXPECT_FALSE(fs::exists(out("QOR_Artikel_001.CSV")));
  EXPECT_TRUE(launcher.nothingStarted());

  prompter.clear();
  common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
  ASSERT_TRUE(articles && articles->zap());
  // The handle is released before the next run opens the table.
  articles.reset();
  EXPECT_FALSE(DRUCK_ARTIKEL(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(prompter.messages()[1].caption, "Hinweis");
}

TEST_F(ArticleListRun, ACancelEndsTheListWithItsLineAndStillOpensIt) {
  {
    common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
    ASSERT_TRUE(articles);
    // Fifteen more articles, 900011 to 900025, join the three of this supplier, so the cancel
    // falls well inside the list.
    for (int n = 1; n <= 15; ++n) {
      ASSERT_TRUE(articles->appendBlank());
      ASSERT_TRUE(articles->putString("GH_KZ", "DXL"));
      ASSERT_TRUE(articles->putString("GHN", "9000" + std::to_string(10 + n)));
    }
    ASSERT_TRUE(articles->commit());
  }
  // The indexes are built after the appends so that they include the new records.
  ASSERT_TRUE(common::demo::buildCatalogueIndexes(prompter, context));
  // The tenth article is counted as processed but no longer written, hence 10 processed and 9
  // listed. A cancel is still a success: the run returns true and the partial list is opened.
  progress.cancelAt(10);
  EXPECT_TRUE(DRUCK_ARTIKEL(prompter, context, state, now));
  const std::vector<std::string> l = lines();
  EXPECT_EQ(l.back(), ";;Druck wurde durch Benutzer abgebrochen !");
  EXPECT_EQ(l[l.size() - 3], ";;10 Artikel bearbeitet.");
  EXPECT_EQ(l[l.size() - 2], ";;9 Artikel mit o.a. Suchkriterium gelistet.");
  EXPECT_EQ(launcher.locals.size(), 1u);
}

TEST_F(ArticleListRun, FailuresAreToldAndTheFileIsNotOpened) {
  // The folder does not exist, so the file can't even be created. It is set right again below, so
  // that the second failure comes from writing.
  state.displays.targetFolder = (dir / "missing/").string();
  EXPECT_FALSE(DRUCK_ARTIKEL(prompter, context, state, now));
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_NE(prompter.messages().back().text.find("Fehler bei Datei-Neuanlage !"), std::string::npos);
  state.displays.targetFolder = (dir / "out/").string();
  prompter.clear();
  {
    // The list is longer than 100 bytes, so writing it runs into the limit. The limit object lives
    // only in this block and does not affect the checks after it.
    testing_support::FileSizeLimit full(100);
    EXPECT_FALSE(DRUCK_ARTIKEL(prompter, context, state, now));
  }
  ASSERT_FALSE(prompter.messages().empty());
  EXPECT_EQ(prompter.messages().back().kind, common::MessageKind::Error);
  // Neither of the two failed runs may have opened a file.
  EXPECT_TRUE(launcher.nothingStarted());
}

}  // namespace
