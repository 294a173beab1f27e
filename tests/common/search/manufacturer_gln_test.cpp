// The manufacturer GLN table: rebuild from the articles, reading, the in-memory search and sort, and the
// GTIN list.
#include "common/search/manufacturer_gln.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/support/article_tables.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"

namespace {

using common::search::ManufacturerRebuild;
using common::search::ManufacturerRow;

// The flag chooses between name (true) and GLN (false). A GLN search needs 7 digits and a name 3
// characters, counted without outer blanks, so " Mu " is too short. A longer GLN is cut to its
// first 7 digits.
TEST(ManufacturerGln, SearchInputAndSort) {
  EXPECT_EQ(common::search::filterGlnInput("40063a", false), "40063");
  EXPECT_EQ(common::search::filterGlnInput("Mu", true), "Mu");
  EXPECT_FALSE(common::search::manufacturerSearchPossible("400638", false));
  EXPECT_TRUE(common::search::manufacturerSearchPossible("4006381", false));
  EXPECT_FALSE(common::search::manufacturerSearchPossible(" Mu ", true));
  EXPECT_TRUE(common::search::manufacturerSearchPossible("Mus", true));
  EXPECT_EQ(common::search::manufacturerSearchText("40063819 ", false), "4006381");

  // Deliberately unsorted: the lookups below return positions in this order, so they have to run
  // before the sorts.
  std::vector<ManufacturerRow> rows = {{"5000000", "muster"}, {"4006381", "Kabelwerk"}, {"4006382", "Alpha"}};
  EXPECT_EQ(common::search::findManufacturer(rows, "MUSTER", true), 0u);
  EXPECT_EQ(common::search::findManufacturer(rows, "Must", true), std::nullopt) << "only a whole name";
  EXPECT_EQ(common::search::findManufacturer(rows, "4006381", false), 1u);
  EXPECT_EQ(common::search::findManufacturer(rows, "4006383", false), std::nullopt);
  // The second flag asks for descending order, which puts the highest GLN first. The later call
  // sorts by name, ascending.
  common::search::sortManufacturers(rows, false, true);
  EXPECT_EQ(rows.front().gln, "5000000");
  common::search::sortManufacturers(rows, true, false);
  EXPECT_EQ(rows.front().name, "Alpha");
  EXPECT_EQ(rows.back().name, "muster");
}

class ManufacturerTable : public ::testing::Test {
 protected:
  ManufacturerTable() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    common::TableObject articles = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF");
    // The index INEAN is opened before the records are appended, so that their EANs enter it.
    EXPECT_TRUE(common::openOrders(t.prompter, *articles, {"INEAN"}));
    // The first record repeats a maker and GLN start already in the article tables, and the second
    // differs from it only in the case of the name. The next two lack the EAN or the maker, so
    // they can give no pair. The last brings a new one.
    const char* added[][3] = {{"DXL", "4006381999999", "Kabelwerk"},
                              {"AB1", "4006381000000", "KABELWERK"},
                              {"GH01", "", "Leer"},
                              {"GH01", "5000000111111", ""},
                              {"DXL", "5000000111112", "Muster AG"}};
    for (const auto& a : added) {
      EXPECT_TRUE(articles->appendBlank().isOk());
      articles->putString("GH_KZ", a[0]);
      articles->putString("EAN", a[1]);
      articles->putString("HNAME", a[2]);
      articles->putString("GHN", "X");
    }
    // Closed again so that the tests begin with the records written and the table not held open by
    // the fixture.
    common::CLOSE_SERVER(t.prompter, articles);
  }
  ~ManufacturerTable() override { common::DATABASECLOSE(context.tables); }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ManufacturerTable, RebuildKeepsEachPairOnce) {
  ASSERT_TRUE(common::search::articlesAvailable(t.prompter, context));
  // The first read creates the table. An empty table gives no value and a message, not an empty
  // list.
  EXPECT_EQ(common::search::readManufacturers(t.prompter, context), std::nullopt) << "made empty";
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden noch keine Hersteller-Daten eingelesen !");

  std::vector<long> counts;
  // The message from the first read is dropped, so that the check below sees only what the rebuild
  // itself reports.
  t.prompter.clear();
  // The callback receives a running count of the pairs kept, not of the articles read: it ends at
  // 3 although the table holds more articles than that.
  EXPECT_EQ(common::search::rebuildManufacturers(t.prompter, context, [&](long n) { counts.push_back(n); }),
            ManufacturerRebuild::Done);
  EXPECT_TRUE(t.prompter.messages().empty()) << "no question over an empty table";
  EXPECT_EQ(counts, (std::vector<long>{1, 2, 3}));
  const auto rows = common::search::readManufacturers(t.prompter, context);
  ASSERT_TRUE(rows);
  // The GLN is the first 7 digits of the EAN, so "5000000111112" gives "5000000". Names differing
  // only in case remain two rows, capitals first.
  EXPECT_EQ(*rows, (std::vector<ManufacturerRow>{{"4006381", "KABELWERK"}, {"4006381", "Kabelwerk"},
                                                 {"5000000", "Muster AG"}}));

  // Now that the table has rows, the rebuild asks first. The answer no is set beforehand, and the
  // three rows must survive it.
  t.prompter.answer(false);
  EXPECT_EQ(common::search::rebuildManufacturers(t.prompter, context, [](long) {}), ManufacturerRebuild::NotStarted);
  EXPECT_EQ(t.prompter.messages().back().caption, "Anfrage");
  EXPECT_EQ(common::search::readManufacturers(t.prompter, context)->size(), 3u);
}

TEST_F(ManufacturerTable, GtinListOfThePublishersArticles) {
  // The list takes the articles whose GTIN begins with the 7 digits, in GTIN order. The maker is
  // only named in the heading: "Schalter" has none and is still listed. AB1's 4006381000000 is
  // missing because it is another supplier's article. The fixed time makes the heading comparable.
  const auto file = common::search::writeGtinList(t.prompter, context, "4006381", "Kabelwerk",
                                                  testing_support::sampleSaveTime());
  ASSERT_TRUE(file);
  // Read as binary so that the CR LF line ends are compared exactly as written.
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(),
            "Liste der VUZE-Artikel mit GTIN >4006381< 17.03.2025 14:30:05\r\n\r\nmarkierter Hersteller >Kabelwerk\r\n"
            "\r\n\r\n"
            "4006381333931  100001 Mantelleitung grau >Kabelwerk<\r\n"
            "4006381333932  2000010 Schalter  ><\r\n"
            "4006381333948  100002 Abzweigdose  ><\r\n"
            "4006381999999  X   >Kabelwerk<\r\n"
            "Es wurden >4< Artikel mit den o.a. Kriterien gelistet.\r\n\r\n");

  ASSERT_TRUE(common::search::writeGtinList(t.prompter, context, "1234567", "Niemand", testing_support::sampleSaveTime()));
  // Both lists go to the same path, so the name from the first call is used to read the second
  // one. Only the closing lines are compared, which here say that nothing was found.
  std::ifstream again(*file, std::ios::binary);
  std::ostringstream second;
  second << again.rdbuf();
  EXPECT_TRUE(second.str().ends_with("\r\n\r\n\r\nKein Artikel mit der GTN vorhanden.\r\n\r\n"));
}

}  // namespace
