// The price files of tests/fixtures/norm/prices: each written by the demo price writer from the demo articles
// of GH01 (list prices raised by 5 %, 20 % discount), and each run against the demo article master.
#include "common/demo/price_norm_records.h"
#include "common/import/prices/price_update.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace testing_support {
namespace {

using common::StringList;
using Rows = std::vector<std::vector<std::string>>;
namespace demo = common::demo;

// Builds six price files from one list of article prices, compares each with its stored fixture,
// and runs the price maintenance on the stored file. The prices are taken once from a first demo
// catalogue; each file then runs against a newly built catalogue, so no file can pass on the
// prices another one set. The supplier's rows are read before and after and compared whole.
const common::Date kFileDate = common::Date::fromYmd(2026, 1, 15);
const std::filesystem::path kPrices = kNormFixtures / "prices";

// The records of each fixture file.
std::vector<std::pair<std::string, std::vector<StringList>>> priceFiles(const std::vector<demo::ArticlePrice>& prices) {
  // The declarators are initialised from left to right, so each DATPREIS list can copy the header
  // its DATANORM list has just received.
  std::vector<StringList> datanorm4{demo::datanorm4Header(kFileDate, "Demo-Preise")}, datpreis4{datanorm4.front()},
      datanorm5{demo::datanorm5Header(kFileDate, "Demo-Preise")}, datpreis5{datanorm5.front()};
  for (const demo::ArticlePrice& price : prices) {
    datanorm4.push_back(demo::datanorm4Article(price));
    datanorm4.push_back(demo::datanorm4More(price));
    datanorm5.push_back(demo::datanorm5Article(price));
    datpreis5.push_back(demo::datpreis5Price(price));
  }
  // A version 4 price record takes up to two articles. The seven demo articles give records of 2,
  // 2, 2 and 1; the minimum keeps the last span inside the list.
  for (std::size_t first = 0; first < prices.size(); first += 2) {
    const auto pair = std::span(prices).subspan(first, std::min<std::size_t>(2, prices.size() - first));
    datanorm4.push_back(demo::datpreis4Prices(pair));
    datpreis4.push_back(demo::datpreis4Prices(pair));
  }
  return {{"ELDANORM.001", demo::eldanorm2000Prices(kFileDate, prices)},
          {"ELDANORM.096", demo::eldanorm0196Prices(kFileDate, prices)},
          {"DATANORM.004", datanorm4},
          {"DATPREIS.004", datpreis4},
          {"DATANORM.005", datanorm5},
          {"DATPREIS.005", datpreis5}};
}

class PriceFixturesTest : public NormImportTest {};

TEST_F(PriceFixturesTest, EachFileSetsThePricesOfEveryArticle) {
  const std::vector<std::string> fields{"GHN", "LPRS", "LPKZ", "PFLEGELP", "PRS", "PKZ", "PEH"};
  // The demo articles of GH01 before: list and net price at 90 % of the publisher's.
  const Rows before{{"N-00001", "10710", "", "", "7704", "", "3"},   {"N-00002", "170100", "", "", "136800", "", "3"},
                    {"N-00003", "2250", "", "", "1800", "", "1"},    {"N-00004", "432", "", "", "315", "", "1"},
                    {"N-00005", "4860", "", "", "4131", "", "2"},    {"N-00006", "37800", "", "", "31500", "", "4"},
                    {"N-00007", "540", "", "", "405", "", "3"}};
  // The net price comes from the rounded list price. N-00001: 10710 raised by 5 % is 11245.5,
  // stored as 11246, and 80 % of that is 8996.8, stored as 8997; the unrounded list price would
  // give 8996.
  const Rows after{{"N-00001", "11246", "1", "20260115", "8997", "4", "3"},
                   {"N-00002", "178605", "1", "20260115", "142884", "4", "3"},
                   {"N-00003", "2363", "1", "20260115", "1890", "4", "1"},
                   {"N-00004", "454", "1", "20260115", "363", "4", "1"},
                   {"N-00005", "5103", "1", "20260115", "4082", "4", "2"},
                   {"N-00006", "39690", "1", "20260115", "31752", "4", "4"},
                   {"N-00007", "567", "1", "20260115", "454", "4", "3"}};
  // GH_KZ is read only to pick the supplier's rows and then erased, so that the columns line up
  // with before and after.
  const auto supplierRows = [&] {
    Rows rows;
    for (auto row : this->rows("ELDANORM.DBF", {"GH_KZ", "GHN", "LPRS", "LPKZ", "PFLEGELP", "PRS", "PKZ", "PEH"})) {
      if (row[0] != "GH01") continue;
      row.erase(row.begin());
      rows.push_back(row);
    }
    return rows;
  };
  buildDemoCatalogue(context, t.dir / "demo");
  std::vector<demo::ArticlePrice> prices;
  ASSERT_TRUE(demo::supplierPrices(t.prompter, context, "GH01", 105, 2000, prices));
  ASSERT_EQ(supplierRows(), before);
  for (const auto& [name, records] : priceFiles(prices)) {
    SCOPED_TRACE(name);
    // The run below reads the stored fixture, so this comparison ties its result to what the
    // writer makes now.
    expectFixture(kPrices / name, common::norm::normFileBytes(records));
    buildDemoCatalogue(context, t.dir / ("demo-" + name));
    host.reset();
    t.prompter.clear();
    EXPECT_TRUE(common::import::PREIS(context, host, kPrices / name));
    Rows expected = after;
    // Columns 4 and 5 are PRS and PKZ: the net price and its kind stay as they were.
    if (name == "DATANORM.005") {  // its "A" records carry the list price only
      for (std::size_t n = 0; n < expected.size(); ++n) {
        expected[n][4] = before[n][4];
        expected[n][5] = before[n][5];
      }
    }
    EXPECT_EQ(supplierRows(), expected);
    EXPECT_EQ(host.errors, 1);  // the end line only: every article was found
  }
}

}  // namespace
}  // namespace testing_support
