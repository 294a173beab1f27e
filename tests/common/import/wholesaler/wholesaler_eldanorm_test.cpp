// The ELDANORM branches of the wholesaler import: which records fill which article fields and raw-material
// slots, by field count and record order.
#include "tests/common/import/eldanorm0196_blocks.h"
#include "tests/common/import/wholesaler/wholesaler_fixture.h"

namespace testing_support {
namespace {

using namespace eldanorm0196_blocks;

StringList hRecord(std::size_t count) {
  StringList h{"H", "T1", "T2", "Typ", "Hersteller", "HK", "10", "01", "", "1", "2", "3", "5", "R1", "", "", "K01", "07"};
  h.resize(count, "");
  return h;
}

// Prices are stored in hundredths and rounded: "3,5" becomes 350 and "10,005" becomes 1001. A P of
// kind "1" fills the list price and sets PRS to 0, which a later P of kind "4" replaces without
// touching the list price. RBS is filled from a P of exactly seven fields, so the "12" in the one
// with eight is left out. A P of three fields changes nothing.
TEST_F(WholesalerImportTest, Eldanorm2000RecordsFillTheArticleByTheirFieldCount) {
  struct Case {
    std::string name;
    std::vector<StringList> records;
    std::vector<std::string> fields, values;
  };
  const std::vector<Case> cases{
      {"H19", {hRecord(19)}, {"BZ1", "VMG", "D_MGE", "GEW", "RGR", "WGR", "VPA"}, {"T1", "10", "3", "5", "R1", "K01", ""}},
      {"H18", {hRecord(18)}, {"WGR", "VPA"}, {"K01", "7"}},
      {"H after P", {{"P", "4", "1", "EUR", "", "1"}, hRecord(18)}, {"BZ1", "PRS"}, {"T1", "100"}},
      {"P6", {{"P", "4", "3,5", "EUR", "20260201", "2"}}, {"PKZ", "PRS", "LPKZ", "DAT", "PEH", "RBS"},
       {"4", "350", "", "20260201", "2", ""}},
      {"P8", {{"P", "4", "3,5", "EUR", "20260201", "2", "12", ""}}, {"PRS", "RBS"}, {"350", ""}},
      {"P7", {{"P", "4", "3,5", "EUR", "20260201", "2", "0"}}, {"RBS"}, {"0"}},
      {"list price", {{"P", "1", "10,005", "EUR", "", "1"}}, {"LPKZ", "LPRS", "PKZ", "PRS"}, {"1", "1001", "4", "0"}},
      {"list and net price",
       {{"P", "1", "10", "EUR", "", "1"}, {"P", "4", "8", "EUR", "", "1"}},
       {"LPKZ", "LPRS", "PKZ", "PRS"},
       {"1", "1000", "4", "800"}},
      {"short P", {{"P", "4", "8"}}, {"PKZ", "PRS"}, {"", ""}},
      {"price of 43 digits", {{"P", "4", "1" + std::string(40, '0') + ",5", "EUR", "", "1"}}, {"PKZ"}, {"4"}},
      {"S", {{"S", "MATCH1"}}, {"MATCH"}, {"MATCH1"}},
  };
  for (const Case& c : cases) {
    freshBase("c" + std::to_string(&c - cases.data()));
    std::vector<StringList> file{eldanorm2000Header(), {"I", "N", "4006381333931", "HSN", "4711"}};
    file.insert(file.end(), c.records.begin(), c.records.end());
    EXPECT_TRUE(import(file)) << c.name;
    const Rows stored = articles(c.fields);
    // This has to be an ASSERT, because the next line reads stored[0].
    ASSERT_EQ(stored.size(), 1u) << c.name;
    EXPECT_EQ(stored[0], c.values) << c.name;
  }
}

// A short Z still takes a slot: the third lacks its weight and the fourth has just its number, and
// the missing values stay empty, unlike the "0" given in the second. The fifth finds no slot left
// and is dropped.
TEST_F(WholesalerImportTest, Eldanorm2000KeepsFourRawMaterialSlots) {
  EXPECT_TRUE(import({eldanorm2000Header(),
                      {"I", "N", "4006381333931", "", "4711"},
                      {"Z", "01", "", "", "", "", "150", "43"},
                      {"Z", "02", "", "", "", "", "0", "7"},
                      {"Z", "03", "", "", "", "", "100"},
                      {"Z", "04"},
                      {"Z", "05", "", "", "", "", "1", "1"}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2", "RB2", "RA3", "RG3",
                                 "RB3", "RA4", "RG4", "RB4"}),
            (Rows{{"GH01", "GH01", "4711", "01", "43", "150", "02", "7", "0", "03", "", "100", "04", "", ""}}));
  EXPECT_EQ(articles({"RKZ"}), (Rows{{"1"}}));
}

TEST_F(WholesalerImportTest, Eldanorm0196BranchChainsItsRecords) {
  const common::norm::NormFileOptions blocks{";", false, true, 130};
  StringList header = headerBlock("11111111");
  const auto commercial = [](const std::string& kind) { return commercialBlock(kind, "00001234", "01022026"); };
  // The list copies header, so changing header further down does not touch this file.
  const std::vector<StringList> file{
      header,
      controlBlock(),
      articleBlock("4006381333931", "4711"),
      commercial("3"),
      rawBlock({{"01", "0000043"}, {"00", "0000000"}, {"02", "0000007"}}),
      rawBlock({{"02", "0000001"}}),  // a second Z of the article is skipped
      articleBlock("96385074", "4712"),
      commercial("1"),
      rawBlock({{"01", "0000011"}, {"00", "0000000"}}),
      articleBlock("4012345000016", "4713", "9"),
      rawBlock({{"01", "0000099"}}),  // no B before it
  };
  EXPECT_TRUE(import(file, "ELDANORM.001", blocks));
  EXPECT_EQ(host.headerChecks, 1);
  // Kind "3" fills PRS and kind "1" the list price. 4713 has no B, so its price, date and KP
  // fields stay empty; the "9" in its article block shows as LOE_FLAG "T".
  EXPECT_EQ(articles({"GHN", "PKZ", "PRS", "LPKZ", "LPRS", "DAT", "KP_Z", "KP_NR", "RKZ", "LOE_FLAG"}),
            (Rows{{"4711", "4", "1234", "", "", "20260201", "GH01", "4711", "1", ""},
                  {"4712", "4", "0", "1", "1234", "20260201", "GH01", "4712", "1", ""},
                  {"4713", "", "", "", "", "", "", "", "", "T"}}));
  // An entry "00" keeps its place: slot 2 of 4711 is empty and "02" stands in slot 3. The skipped
  // second Z would have brought a weight of 1.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1", "RG1", "RB1", "RA2", "RA3", "RG3"}),
            (Rows{{"4711", "01", "43", "150", "", "02", "7"}, {"4712", "01", "11", "150", "", "", ""}}));

  // A header whose columns 3-7 hold "2000C" is read as 01/96 too.
  freshBase("2000C");
  // Five characters replace five, so the columns behind them do not move.
  header[0].replace(2, 5, "2000C");
  EXPECT_TRUE(import({header, controlBlock(), articleBlock("4006381333931", "4711")}, "ELDANORM.001", blocks));
  EXPECT_EQ(articles({"GHN"}), (Rows{{"4711"}}));

  // Without its control record the file is damaged.
  freshBase("control");
  EXPECT_FALSE(import({headerBlock("11111111")}, "ELDANORM.001", blocks));
  EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei ELDANORM.001\r\nwurde durch einen Dateifehler abgebrochen.\r\n");
}

}  // namespace
}  // namespace testing_support
