// A wholesaler's own article files in the four formats (kept as fixtures) imported against the demo
// catalogue's base articles: GTIN matches with and without a link, a wrong check digit, a 12-digit GTIN, a
// VUZE-coded article, a duplicate, raw material.
#include "common/demo/catalogue_tables.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "common/strings/text.h"
#include "tests/common/import/eldanorm0196_blocks.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace testing_support {
namespace {

using namespace eldanorm0196_blocks;
using Rows = std::vector<std::vector<std::string>>;

// Builds the same six articles in four file formats and imports the stored files of those formats
// against the demo catalogue. The builders yield the records, the test hands their bytes to
// expectFixture() together with the path of each file, and expectImport() then runs the import on
// that file in a data folder of its own. Whatever the format, the same articles must be stored,
// with the same messages and one raw-material row. The links and the RKZ flag differ by format and
// by the VUZE box, so they are passed in as the expected rows.
const std::filesystem::path kFixtures = kNormFixtures / "wholesaler";

// In 4012345000031 the first twelve digits, weighted 1 and 3 in turn, add up to 40, so the check
// digit would have to be 0 and not 1.
struct Article {
  std::string gtin, number;
};
// The base's first two GTINs, a wrong check digit, 12 digits, a VUZE number, the first GTIN again.
const Article kArticles[] = {{"4012345000016", "S3-1"}, {"4012345000023", "S3-2"}, {"4012345000031", "S3-3"},
                             {"401234500004", "S3-4"},  {"", "V-77"},               {"4012345000016", "S3-1B"}};

std::vector<StringList> eldanorm2000() {
  std::vector<StringList> records{{"V", "2000A", "20260115", "IHPZ", "Artikeldaten Großhandel Süd", "Großhandel Süd"}};
  for (const Article& a : kArticles) {
    records.push_back({"I", "N", a.gtin, "", a.number});
    records.push_back({"H", "Artikel " + a.number, "", "", "Demo-Hersteller", "DEMO", "1", "01"});
    records.push_back({"P", "4", "12,50", "EUR", "20260115", "1"});
    // The address comparison picks out the first array element, so the loop has to run by
    // reference; with a copy no article would get its raw material. The GTIN would not do, as the
    // last article has the same one.
    if (&a == kArticles) records.push_back({"Z", "01", "", "", "", "", "150", "43"});
  }
  return records;
}

// The price "00001250" is in hundredths and equals the "12,50" of the 2000 format. Kind "3" marks
// here what kind "4" marks there, a price that goes to PRS.
std::vector<StringList> eldanorm0196() {
  std::vector<StringList> records{headerBlock("11111111"), controlBlock()};
  for (const Article& a : kArticles) {
    records.push_back(articleBlock(a.gtin, a.number));
    records.push_back(commercialBlock("3", "00001250", "15012026", "3", a.number));
    if (&a == kArticles) records.push_back(rawBlock({{"01", "0000043"}}, a.number));
  }
  return records;
}

std::vector<StringList> datanorm4() {
  std::vector<StringList> records{{"V 150126" + common::padr("Artikeldaten Großhandel Süd", 115) + "04EUR"}};
  for (const Article& a : kArticles) {
    records.push_back({"A", "N", a.number, "00", "Artikel " + a.number, "", "2", "0", "ST", "1250", "1"});
    // The copper of the first article comes from the metal field of its B record, not from a Z
    // record as in the other formats.
    records.push_back({"B", "N", a.number, "", "", "", &a == kArticles ? "1" : "", "150", "43", a.gtin, "", "", "", "1"});
  }
  // This Z follows S3-1B, which repeats the GTIN of S3-1 and is turned away as a duplicate. Its
  // copper must therefore leave no row in Z_DATEN.DBF.
  records.push_back({"Z", "N", "S3-1B", "", "4", "CU", "150", "", "43", "100"});
  return records;
}

std::vector<StringList> datanorm5() {
  std::vector<StringList> records{{"V", "050", "", "20260115", "EUR", "Artikeldaten Großhandel Süd"}};
  for (const Article& a : kArticles) {
    // The GTIN stands in the A record itself, so no B record follows.
    records.push_back({"A", "N", a.number, "Artikel " + a.number, "", "ST", "2", "1", "1250", "1", "", "", "", "", "",
                       "DEMO", "", "", a.gtin, "", "1", "", ""});
    if (&a == kArticles) records.push_back({"Z", "N", a.number, "", "3", "CU", "", "1", "15000", "", "43", "1000"});
  }
  return records;
}

class WholesalerFixturesTest : public NormImportTest {
 protected:
  // The demo catalogue with DXL references (by GTIN; by number with the GTIN in ALTERNATE) and VUZE data.
  void demo(const std::string& name) {
    context.folders.data = t.dir / name;
    buildDemoCatalogue(context, context.folders.data);
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100001"}, {"KATALOG", "01"}, {"GH_KZ", "DXL "}, {"SCHALTER", "1"},
                 {"ART_NUM", "4012345000016"}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "100002"}, {"KATALOG", "01"}, {"GH_KZ", "DXL "}, {"SCHALTER", "3"},
                 {"ART_NUM", "D00002"}, {"ALTERNATE", "4012345000023"}});
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", "200001"}, {"KATALOG", "01"}, {"GH_KZ", "VUZ "}, {"SCHALTER", "3"},
                 {"ART_NUM", "V-77"}});
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      table.add({{"GH_KZ", "VUZ "}, {"GHN", "V-77"}});
    }));
    // The indexes are built after both tables have been filled, so that they cover the added VUZE
    // article and the references.
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    t.prompter.clear();
    // Clears what building the catalogue may have left, so the texts checked later come from the
    // import. Supplier and VUZE code are set after the reset.
    host.reset();
    host.supplier = "GH03 <> Großhandel Süd";
    host.vuze = "VUZ";
  }

  void expectImport(const std::string& name, bool box, const Rows& links) {
    demo(name);
    host.vuzeLink = box;
    EXPECT_TRUE(common::import::GH_IMPORT(context, host, kFixtures / name, common::Date::fromYmd(2026, 3, 2))) << name;
    EXPECT_NE(host.logText().find("Die GTIN(EAN) 4012345000031 im Artikel S3-3 Prüfziffer ist ungültig."),
              std::string::npos)
        << name;
    EXPECT_NE(host.logText().find("Die GTIN(EAN) 401234500004 im Artikel S3-4 hat falsche Länge (12)."),
              std::string::npos)
        << name;
    // The text stops at "gefunden" because DATANORM continues with "(lFound=True)" and ELDANORM
    // with a comma. It is the message for S3-1B.
    EXPECT_NE(host.logText().find("Index DXL 4012345000016  gefunden"), std::string::npos) << name;
    Rows stored;
    for (const auto& row : rows("ELDANORM.DBF", {"GH_KZ", "GHN", "EAN", "METAREFNR", "RKZ"})) {
      if (row[0] == "GH03") stored.push_back({row[1], row[2], row[3], row[4]});
    }
    EXPECT_EQ(stored, links) << name;
    Rows raw;
    for (const auto& row : rows("Z_DATEN.DBF", {"GH_KZ", "KP_NR", "RA1"})) {
      if (row[0] == "GH03") raw.push_back({row[1], row[2]});
    }
    // One row in every format, although the first article gets its copper by different records.
    EXPECT_EQ(raw, (Rows{{"S3-1", "01"}})) << name;
  }
};

TEST_F(WholesalerFixturesTest, ArticleFilesOfTheFourFormatsLinkToTheDemoBase) {
  expectFixture(kFixtures / "ELDANORM.001", common::norm::normFileBytes(eldanorm2000()));
  expectFixture(kFixtures / "ELDANORM.002", common::norm::normFileBytes(eldanorm0196(), {";", false, true, 130}));
  expectFixture(kFixtures / "DATANORM.001", common::norm::normFileBytes(datanorm4()));
  expectFixture(kFixtures / "DATANORM.002", common::norm::normFileBytes(datanorm5()));
  // ELDANORM by GTIN, the VUZE number where the GTIN is missing.
  const Rows byGtin{{"S3-1", "4012345000016", "100001", "1"}, {"S3-2", "4012345000023", "100002", ""}, {"V-77", "", "", ""}};
  // S3-3 and S3-4 are missing from the rows: their GTINs are refused and their numbers are no VUZE
  // numbers. V-77 is stored without a link while the box is off.
  expectImport("ELDANORM.001", false, byGtin);
  // The 01/96 B records carry the raw-material flag.
  expectImport("ELDANORM.002", false,
               {{"S3-1", "4012345000016", "100001", "1"}, {"S3-2", "4012345000023", "100002", "1"}, {"V-77", "", "", "1"}});
  // DATANORM with the VUZE box: the VUZE reference first, the base reference by ALTERNATE.
  const Rows byVuze{{"S3-1", "4012345000016", "", "1"}, {"S3-2", "4012345000023", "100002", ""}, {"V-77", "", "200001", ""}};
  // With the box on, V-77 gets its VUZE reference 200001. S3-1 loses its link, since reference
  // 100001 has no ALTERNATE, while 100002 is still found for S3-2.
  expectImport("DATANORM.001", true, byVuze);
  expectImport("DATANORM.002", true, byVuze);
}

}  // namespace
}  // namespace testing_support
