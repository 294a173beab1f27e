/*
 * Checks the price comparison between the VUZE supplier and other suppliers, from single cells to
 * the finished CSV file. The first tests call the functions that build the text of a block, a row
 * ending or the closing line, with values made by hand. The fixture then runs the whole comparison
 * on real tables: it follows the references of each VUZE article to the other suppliers, writes
 * Preisvergleich.CSV, counts the articles per block and opens the list. The host's callbacks and
 * the launcher are replaced, so no window or other program is needed.
 */
#include "common/article/supplier_comparison.h"

#include <gtest/gtest.h>

#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_context.h"

namespace {

namespace fs = std::filesystem;
using common::article::ComparedArticle;
using common::article::SupplierComparisonOptions;
using common::article::VuzeValues;

// Prices are given in hundredths and for the quantity that peh stands for: "400" with peh "1" is
// 4,00 € a piece. The blank after the number is there to show that the cells are trimmed.
ComparedArticle supplierArticle(const char* code, const char* peh, const char* prs) {
  ComparedArticle a;
  a.ghKz = code;
  a.ghn = "A1 ";
  a.ean = "4006381333931";
  a.peh = peh;
  a.vmg = "1";
  a.prs = prs;
  a.pflegeep = "20261201";
  return a;
}

SupplierComparisonOptions detailed() {
  SupplierComparisonOptions o;
  o.detailed = true;
  o.vuzeRaw = false;
  o.originalRaw = false;
  o.suppliers = {"AB1", "GH01"};
  return o;
}

// The supplier's 4,00 € against the VUZE price of 5 gives a difference of 1,00 €, which is 25
// percent of 4 and 20 percent of 5. With peh "3" the price counts for 100 pieces, so 400,00 € is
// again 4,00 € each.
TEST(SupplierBlock, CellsOfAFoundArticle) {
  VuzeValues vuze;
  vuze.divisor = 1;
  vuze.packing = 1;
  vuze.unitPrice = 5;
  EXPECT_EQ(common::article::supplierBlock(detailed(), supplierArticle("AB1 ", "1", "400"), std::nullopt, vuze, 2),
            ";| |;AB1 ;.A1;.4006381333931;  ;;4,00 €;1;1;4,00 €;01.12.2026;1,00 €;25,00 %;20,00 %");
  // A price unit other than the VUZE article's is marked; the VUZE price 0 leaves the differences empty.
  vuze.unitPrice = 0;
  EXPECT_EQ(common::article::supplierBlock(detailed(), supplierArticle("GH01", "3", "40000"), std::nullopt, vuze, 2),
            ";| |;GH01;.A1;.4006381333931;  ;;400,00 €;* 100;1;4,00 €;01.12.2026;;;");
  SupplierComparisonOptions brief = detailed();
  brief.detailed = false;
  brief.vuzeRaw = true;
  EXPECT_EQ(common::article::emptyBlock(brief), std::string(10, ';'));
  // An empty block has as many separators as a filled one, 14 in the detailed form. With fewer,
  // the blocks of the following suppliers would slide into the wrong columns.
  EXPECT_EQ(common::article::emptyBlock(detailed()), std::string(14, ';'));
}

// Takes the lowest and the highest price of a row. Equal prices leave the cells empty, but the
// four separators remain in every case to keep the columns in place.
TEST(SupplierBlock, BlockWideDifferences) {
  EXPECT_EQ(common::article::blockWideCells(4, 5), ";;1,00 €;25,00 %;20,00 %");
  EXPECT_EQ(common::article::blockWideCells(0, 5), ";;5,00 €;;") << "a price of 0 gives no percentages";
  EXPECT_EQ(common::article::blockWideCells(5, 5), ";;;;");
}

TEST(SupplierComparisonTexts, VuzeCellsAndTheClosingLine) {
  SupplierComparisonOptions o = detailed();
  o.vuzeRaw = true;
  ComparedArticle vuze = supplierArticle("DXL ", "3", "12345");
  vuze.pkz = " ";
  // Without a price flag the unit price is 0,00; the detailed price cell shows the price field.
  EXPECT_EQ(common::article::vuzeCells(o, vuze, std::nullopt, 2),
            "DXL;A1;.4006381333931;  ;;123,45 €;100;1;0,00;0,00;");
  vuze.pkz = "1";
  // The raw-material surcharge is added before the division by the price unit: 123,45 + 2,50 =
  // 125,95, and for 100 pieces that is 1,26 € each. The surcharge alone is 0,025 a piece, shown as
  // 0,03€.
  EXPECT_EQ(common::article::vuzeCells(o, vuze, common::article::RawResult{2.5, "CU", "     12.0"}, 2),
            "DXL;A1;.4006381333931;  ;;125,95 €;100;1;1,26 €;0,03€;CU 12,0g");
  // The counts follow the order of the blocks, with the VUZE supplier first and then the suppliers
  // as chosen. They are written even when they are 0, and a cancelled run adds a line of its own.
  EXPECT_EQ(common::article::comparisonClosing(o, {0, 0, 0}, false),
            "\r\n;;;DXL-Block 1 = 0,AB1-Block 2 = 0,GH01-Block 3 = 0, Artikel ausgegeben");
  EXPECT_EQ(common::article::comparisonClosing(o, {2, 1, 0}, true),
            "\r\n;;;DXL-Block 1 = 2,AB1-Block 2 = 1,GH01-Block 3 = 0, Artikel ausgegeben"
            "\r\n;;Druck wurde durch Benutzer abgebrochen !");
}

// Finds nothing and makes no sound, so the comparison does not depend on which programs are
// running on the test machine.
class FakeProbe final : public common::OpenFileProbe {
 public:
  platform::OpenFileSearch search(const fs::path&) override { return {}; }
  void tone(int, int) override {}
};

// std::tm counts years from 1900 and months from 0, so this is 19 December 2026, 10:00. The fixed
// time keeps the list equal to the stored one.
std::tm listTime() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 19;
  t.tm_hour = 10;
  return t;
}

// The article fixture with more references: R1 (DXL 100001) also at AB1 A10001 and twice at GH01 G100 (by
// number and by GTIN), R2 (DXL 100002) at AB1 A10001.
class SupplierComparisonRun : public ::testing::Test {
 protected:
  SupplierComparisonRun() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    EXPECT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& r) {
      r.add({{"NUMMER", "R1"}, {"GH_KZ", "AB1"}, {"SCHALTER", "3"}, {"ART_NUM", "A10001"}});
      r.add({{"NUMMER", "R1"}, {"GH_KZ", "GH01"}, {"SCHALTER", "3"}, {"ART_NUM", "G100"}});
      r.add({{"NUMMER", "R1"}, {"GH_KZ", "GH01"}, {"SCHALTER", "1"}, {"ART_NUM", "4006381333931"}});
      r.add({{"NUMMER", "R2"}, {"GH_KZ", "AB1"}, {"SCHALTER", "3"}, {"ART_NUM", "A10001"}});
    }));
    EXPECT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    // Without this file the first comparison has to build the index itself, so every test covers
    // that step as well.
    fs::remove(context.folders.data / "INREFNUM.CDX");
    context.setLauncher(launcher);
    context.settings.RohBezug = false;
    context.settings.rawMaterials.quotations[0].quotation = 650;
    // The comparison reports to its window through these callbacks. Empty bodies let it call them
    // without a window.
    host.setControlsEnabled = [](bool) {};
    host.showCount = [](long) {};
    host.showProgress = [](int) {};
    host.setRunning = [](bool) {};
    host.pumpEvents = [] {};
  }
  // Closes the context's tables while the temporary folder still exists; the members are destroyed
  // only after this body.
  ~SupplierComparisonRun() override { common::DATABASECLOSE(context.tables); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  testing_support::RecordingLauncher launcher;
  FakeProbe probe;
  common::article::SupplierComparisonHost host;
  std::vector<long> counters;
};

TEST_F(SupplierComparisonRun, TheListOfTheVuzeArticlesAndTwoSuppliers) {
  SupplierComparisonOptions o;
  o.detailed = true;
  o.suppliers = {"AB1", "GH01"};
  ASSERT_TRUE(common::article::compareSuppliers(context, probe, host, o, listTime(), counters));
  const fs::path file = context.folders.temp / "Preisvergleich.CSV";
  EXPECT_EQ(testing_support::fileText(file),
            testing_support::fileText(fs::path(QOR_FIXTURES_DIR) / "article_print" / "Preisvergleich.CSV"));
  EXPECT_EQ(counters, (std::vector<long>{2, 2, 2})) << "the later of G100's two rows shows, both count";
  ASSERT_EQ(launcher.locals.size(), 1u);
  // Another reader finds one row per written article, each with the heading's cells.
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=';')); lines=[r for r in rows if r and r[0] in ('VUZE-Kz', 'DXL')]; "
      "print(len(lines) - 1, len(set(len(r) for r in lines)))\" " + file.string());
  EXPECT_EQ(fields, "2 1\n");
}

// With onlyMatching off, VUZE articles without a partner at the chosen supplier are counted too,
// hence 3 and not just those with a reference.
TEST_F(SupplierComparisonRun, AllDataCountsEveryVuzeArticleRead) {
  SupplierComparisonOptions o;
  o.onlyMatching = false;
  o.suppliers = {"GH01"};
  ASSERT_TRUE(common::article::compareSuppliers(context, probe, host, o, listTime(), counters));
  EXPECT_EQ(counters.front(), 3);
  const std::string text = testing_support::fileText(context.folders.temp / "Preisvergleich.CSV");
  EXPECT_EQ(text.find("abs.max.Diff."), std::string::npos) << "one supplier has no block-wide columns";
}

TEST_F(SupplierComparisonRun, AFullDiskEndsTheListWithoutOpeningIt) {
  SupplierComparisonOptions o;
  o.suppliers = {"GH01"};
  ASSERT_TRUE(common::article::compareSuppliers(context, probe, host, o, listTime(), counters));  // builds its index
  t.prompter.clear();
  bool listed = true;
  {
    // The limit of 100 bytes makes writing the list fail. It ends with the block, so that the
    // checks afterwards run under normal conditions.
    const testing_support::FileSizeLimit full(100);
    listed = common::article::compareSuppliers(context, probe, host, o, listTime(), counters);
  }
  EXPECT_FALSE(listed);
  EXPECT_EQ(launcher.locals.size(), 1u) << "only the first list was opened";
  // Has to stop the test when there is no message, because front() on an empty list is undefined.
  ASSERT_FALSE(t.prompter.messages().empty());
  EXPECT_NE(t.prompter.messages().front().text.find("Schreib-Fehler in Binär-Datei !"), std::string::npos)
      << t.prompter.messages().front().text;
}

}  // namespace
