/*
 * Runs the exports for price lists, article groups and the catalogue tree against a demo catalogue
 * in a fresh folder, then checks the bytes written, the boxes shown and the result returned. Each
 * test first shapes the tables and the converter state (supplier text, option boxes, file names),
 * calls an export, and reads the output file back as text or as records. The expected files lie
 * under the golden folder. The state, the prompter and the progress object are shared between the
 * steps of a test, so a test with a second run empties the messages before it counts them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/export/lists/list_exports.h"
#include "common/import/prices/price_update.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/codepage.h"
#include "tests/common/export/lists/article_page_fixture.h"
#include "tests/support/article_tables.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_import_host.h"

namespace {

namespace fs = std::filesystem;
using article_page_test::kGolden;
using common::exports::DRUCK_DATPREIS;
using common::exports::DRUCK_DATWRG;
using common::exports::DRUCK_DATWRG_SUCHBAUM;
using Rows = std::vector<std::vector<std::string>>;

// Expected after a cancel by the user, and also as the second box when the output file cannot be
// written to its end.
const std::string kCancelled = "Druck wurde durch Benutzer abgebrochen !";

// Sets the article page up for the price file of supplier GH01; the tests add only the price flags
// and the option boxes.
class DatpreisRun : public article_page_test::ArticlePageTest {
 protected:
  DatpreisRun() {
    testing_support::buildDemoCatalogue(context, data());
    state.CCMB2TEXT = "GH01 <> Elektro-Großhandel Nord";
    choose(3);
    // The export joins this name to the target folder, so the tests find the file as
    // out("DATPREIS.001").
    state.ALIST[4] = "DATPREIS.001";
    // Boxes from building the catalogue are dropped, because the tests count messages from zero.
    prompter.clear();
  }

  // Sets the price flags of every article of the supplier, one of them without list price.
  void flagPrices(const std::string& supplier) {
    common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
    ASSERT_TRUE(articles);
    bool first = true;
    for (std::uint32_t n = 1; n <= articles->recordCount(); ++n) {
      ASSERT_TRUE(articles->goTo(n));
      // Character fields come padded with blanks to their width, so the code is trimmed before it
      // is compared.
      if (common::alltrim(common::fieldText(*articles, "GH_KZ")) != supplier) continue;
      ASSERT_TRUE(articles->putString("PKZ", "1"));
      // Only the first DXL article gets an empty LPKZ; for GH01 every article has both flags set.
      ASSERT_TRUE(articles->putString("LPKZ", first && supplier == "DXL" ? "" : "1"));
      first = false;
    }
    ASSERT_TRUE(articles->commit());
  }

  // GHN, PRS and LPRS of the supplier's articles, in record order; with price the prices are set to it first.
  Rows prices(const std::string& supplier, const char* price = nullptr) {
    Rows rows;
    common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
    // EXPECT instead of ASSERT, since ASSERT needs a function returning void. The loop condition
    // tests the table again, so a failed open gives empty rows.
    EXPECT_TRUE(articles);
    for (std::uint32_t n = 1; articles && n <= articles->recordCount(); ++n) {
      EXPECT_TRUE(articles->goTo(n));
      if (common::alltrim(common::fieldText(*articles, "GH_KZ")) != supplier) continue;
      // Written before the row is read, so the returned rows already show the new price.
      if (price != nullptr) EXPECT_TRUE(articles->putString("PRS", price) && articles->putString("LPRS", price));
      rows.push_back({common::alltrim(common::fieldText(*articles, "GHN")),
                      common::alltrim(common::fieldText(*articles, "PRS")),
                      common::alltrim(common::fieldText(*articles, "LPRS"))});
    }
    if (articles) EXPECT_TRUE(articles->commit());
    return rows;
  }

  // The records of an output file, without their CR LF; the end byte alone at the end.
  std::vector<std::string> records(const std::string& name) const {
    const std::string bytes = outText(name);
    std::vector<std::string> result;
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      result.push_back(bytes.substr(at, end - at));
    }
    // What follows the last CR LF is kept even when it is empty. A finished file ends with the
    // entry "\x1A"; a file cut right after a record ends with an empty entry.
    result.push_back(bytes.substr(at));
    return result;
  }
};

// Full circle: export the prices, overwrite them in the table, import the exported file and expect
// the old prices again.
TEST_F(DatpreisRun, BothPricesAreGoldenAndBringThePricesBackThroughThePriceMaintenance) {
  flagPrices("GH01");
  // The second supplier carries flags too; its articles would raise the count of 14 entries if the
  // export did not keep to GH01.
  flagPrices("DXL");
  // Box 14 gives the net prices and box 15 the list prices; with both on, the title speaks of list
  // prices.
  tick(14);
  tick(15);
  EXPECT_TRUE(DRUCK_DATPREIS(prompter, context, state, now));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;
  const std::string bytes = outText("DATPREIS.001");
  EXPECT_EQ(bytes, testing_support::fileText(kGolden / "DATPREIS.001"));
  const std::vector<std::string> r = records("DATPREIS.001");
  ASSERT_EQ(r.size(), 7u);  // header, 14 entries of GH01 in five records, the end byte
  EXPECT_EQ(r[0].size(), 128u);
  // The title's date comes from the fixture's moment: 01.05.2024 becomes 010524.
  EXPECT_TRUE(r[0].starts_with("V 010524Listen-Preise der RIRE-Preisbuchwerkzeug")) << r[0];
  EXPECT_TRUE(r[5].ends_with(";;;;;;;;;;")) << r[5];
  EXPECT_EQ(r[6], "\x1A");
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "the tables are closed";

  const Rows before = prices("GH01");
  ASSERT_EQ(before.size(), 7u);
  // Sets each price to 1, so an import that changed nothing could not pass the comparison below.
  prices("GH01", "1");
  testing_support::ScriptedImportHost host(prompter);
  EXPECT_TRUE(common::import::PREIS(context, host, out("DATPREIS.001")));
  EXPECT_EQ(prices("GH01"), before);
}

// Seven articles with net prices only give seven entries, three to a record: 3 + 3 + 1. With the
// header and the end byte that makes five strings, and r[3] holds a single entry followed by the
// empty fields of two more.
TEST_F(DatpreisRun, TheOptionsChooseTheEntriesAndTheTitle) {
  flagPrices("GH01");
  tick(14);
  EXPECT_TRUE(DRUCK_DATPREIS(prompter, context, state, now));
  std::vector<std::string> r = records("DATPREIS.001");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_TRUE(r[0].starts_with("V 010524Netto-Preise der ")) << r[0];
  EXPECT_TRUE(r[3].starts_with("P;A;N-")) << r[3];
  EXPECT_EQ(r[3].find(";1;"), std::string::npos) << "no list price: " << r[3];
  EXPECT_TRUE(r[3].ends_with(std::string(18, ';'))) << r[3];

  // With neither price box on, the export still succeeds and replaces the file by a header and the
  // end byte.
  tick(14, false);
  EXPECT_TRUE(DRUCK_DATPREIS(prompter, context, state, now));
  r = records("DATPREIS.001");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0].starts_with("V 010524Netto-Preise der ")) << r[0];
  EXPECT_EQ(r[1], "\x1A");
}

TEST_F(DatpreisRun, ASupplierWithoutArticlesOrAnEmptyTableGivesNoFile) {
  state.CCMB2TEXT = "GH09 <> Ohne Artikel";
  EXPECT_FALSE(DRUCK_DATPREIS(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, "konnte keine Artikel unter dem ausgewählten Artikel-Lieferant finden !");

  prompter.clear();
  common::TableObject articles = common::OPEN_SERVER(prompter, context, data() / "ELDANORM.DBF", false);
  ASSERT_TRUE(articles && articles->zap());
  // Lets go of the emptied table before the export opens the same file.
  articles.reset();
  state.CCMB2TEXT = "GH01";
  EXPECT_FALSE(DRUCK_DATPREIS(prompter, context, state, now));
  // An empty table brings two boxes, a supplier without articles just one; in both cases the
  // result is false and no file is left.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(prompter.messages()[0].text,
            "Artikelstammdaten wurden noch nicht eingelesen !\r\nDas Material der Stückliste kann nicht ausgegeben "
            "werden.");
  EXPECT_FALSE(fs::exists(out("DATPREIS.001")));
}

// A cancel counts as a finished export: the result is true and the records written so far stay.
// Only the missing end byte tells a reader that the file is incomplete.
TEST_F(DatpreisRun, ACancelLeavesTheFileWithoutItsEndAndIsTold) {
  flagPrices("GH01");
  tick(14);
  progress.cancelAt(10);
  EXPECT_TRUE(DRUCK_DATPREIS(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text, kCancelled);
  EXPECT_EQ(progress.positions(), std::vector<long>{10}) << "the loop stops before the last record";
  EXPECT_EQ(outText("DATPREIS.001").find('\x1A'), std::string::npos) << "a reader sees the file cut";
  // More than two strings means the header, at least one whole record and the rest after it.
  EXPECT_GT(records("DATPREIS.001").size(), 2u);
}

TEST_F(DatpreisRun, FailuresAreToldAndGiveFalse) {
  flagPrices("GH01");
  tick(14);
  state.displays.targetFolder = (dir / "missing/").string();
  EXPECT_FALSE(DRUCK_DATPREIS(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("Fehler bei Datei-Neuanlage !"), std::string::npos);
  // The tables are closed on the failure path as well.
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server));

  state.displays.targetFolder = (dir / "out/").string();
  prompter.clear();
  {
    // The header takes 130 bytes with its CR LF, so a limit of 200 is reached within the price
    // records. The block ends the limit before the messages are checked.
    testing_support::FileSizeLimit full(200);
    EXPECT_FALSE(DRUCK_DATPREIS(prompter, context, state, now));
  }
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_EQ(prompter.messages()[1].text, kCancelled);
}

// Reuses the demo catalogue but names the two group files: entry 4 serves the article groups,
// entry 0 the catalogue tree.
class GoodsGroupRun : public DatpreisRun {
 protected:
  GoodsGroupRun() {
    state.ALIST[4] = "DATANORM.WRG";
    state.ALIST[0] = "DATANORM_SUCHB_001.WRG";
  }
  // The files are in code page 850; decoding them lets the umlauts be compared with the UTF-8
  // literals here.
  std::string utf8(const std::string& name) const {
    return platform::toUtf8(outText(name), platform::CodePage::Cp850);
  }
};

TEST_F(GoodsGroupRun, ArticleGroupsAreGoldenInCodePage850) {
  choose(4);
  // Each row tries one rule: outer blanks are trimmed, a semicolon in a text becomes a comma, and
  // the last text of 41 characters loses its final "n" at the limit of 40. Codes longer than one
  // digit are written below group 3, and 305 stays before 30 because the order of the table is
  // kept.
  testing_support::buildArticleGroups(context, {{"3", " Kabel und Leitungen "},
                                                {"305", "Mantelleitungen; grau"},
                                                {"30", "Größen"},
                                                {"4", "Installationsmaterial für Aufputzmontagen"}});
  prompter.clear();
  EXPECT_TRUE(DRUCK_DATWRG(prompter, context, state, now));
  EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front().text;
  EXPECT_EQ(outText("DATANORM.WRG"), testing_support::fileText(kGolden / "DATANORM.WRG"));
  // The first 130 bytes are the header of 128 and its CR LF.
  EXPECT_EQ(utf8("DATANORM.WRG").substr(130),
            "S;;3;Kabel und Leitungen;;;\r\nS;;3;;305;Mantelleitungen, grau;\r\nS;;3;;30;Größen;\r\n"
            "S;;4;Installationsmaterial für Aufputzmontage;;;\r\n\x1A");
  EXPECT_TRUE(utf8("DATANORM.WRG").starts_with("V 010524Warenguppen der RIRE-Preisbuchwerkzeug"));
}

TEST_F(GoodsGroupRun, TheCatalogueTreeIsGoldenAfterItsNotice) {
  {
    // Puts a semicolon into a group text, which would otherwise split the field in the output.
    common::TableObject table = common::OPEN_SERVER(prompter, context, data() / "GRUPPEN.DBF", false);
    ASSERT_TRUE(table && table->goTo(2) && table->putString("BEZ", "Schalter; Dosen") && table->commit());
  }
  state.page = common::exports::FormatPage::Csv;
  EXPECT_TRUE(DRUCK_DATWRG_SUCHBAUM(prompter, context, state, now));
  // The notice does not stop the export; the file is written all the same.
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text,
            "Die DATANORM-Warengruppendatei ist eine Hilfskrücke für die Ausgabe des QOR-Suchbaums !\r\n"
            "Die Länge des Kapitel- und Gruppentextes wird gemäß Zuzo nach 40 Zeichen abgetrennt.");
  EXPECT_EQ(outText("DATANORM_SUCHB_001.WRG"), testing_support::fileText(kGolden / "DATANORM_SUCHB_001.WRG"));
  EXPECT_NE(utf8("DATANORM_SUCHB_001.WRG").find("Schalter, Dosen;"), std::string::npos);
}

TEST_F(GoodsGroupRun, EmptyGroupTablesAreToldAndGiveNoFile) {
  testing_support::buildArticleGroups(context, {});
  prompter.clear();
  EXPECT_FALSE(DRUCK_DATWRG(prompter, context, state, now));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(prompter.messages()[0].text, "Artikel-Gruppen-Ddaten wurden noch nicht eingelesen !\r\n"
                                         "Die Warengruppen-Datei kann nicht ausgegeben werden.");
  EXPECT_FALSE(fs::exists(out("DATANORM.WRG")));

  {
    common::TableObject table = common::OPEN_SERVER(prompter, context, data() / "GRUPPEN.DBF", false);
    ASSERT_TRUE(table && table->zap());
  }
  prompter.clear();
  EXPECT_FALSE(DRUCK_DATWRG_SUCHBAUM(prompter, context, state, now));
  // The notice about the tree comes first, so the box about the empty table is the second one.
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[1].text, "Gruppen-Daten wurden noch nicht eingelesen !\r\n"
                                         "Die Warengruppen-Datei kann nicht ausgegeben werden.");
  EXPECT_FALSE(fs::exists(out("DATANORM_SUCHB_001.WRG")));
}

}  // namespace
