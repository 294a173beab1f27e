// The DATANORM 4 and 5 branches of the wholesaler import: header, A/B pairs and look-ahead, the three
// lookup steps, the filling of the article, raw material from B metal fields and Z records.
#include <fstream>

#include "common/strings/text.h"
#include "tests/common/import/wholesaler/wholesaler_fixture.h"

namespace testing_support {
namespace {

using common::StringList;

// Writes DATANORM records as files, imports them and compares the tables and the log with fixed
// rows. Version 4 spreads an article over an A record and the B record after it, so a4() and b4()
// are used in pairs; a5() holds a whole version 5 article, GTIN included. Z records add raw
// material to the article they follow. Matches come from the base articles the fixture lays down,
// so the GTINs that lead to stored rows are taken from there.
StringList header4(const std::string& date = "010224") {
  return {"V " + date + common::padr("Artikeldaten des Großhandels", 115) + "04EUR"};
}

// Price kind "1" ends up in LPRS with PRS 0; "2" ends up in PRS and leaves the list price fields
// empty. Text code "01" keeps "Lang" out of BZ2, "00" lets it through.
StringList a4(const std::string& number, const std::string& priceKind = "1", const std::string& textCode = "00",
              const std::string& action = "N") {
  return {"A", action, number, textCode, "Kurz " + number, "Lang", priceKind, "2", "M", "0008560", "3LTF"};
}

StringList b4(const std::string& number, const std::string& gtin, const std::string& metal = "",
              const std::string& packing = "0") {
  return {"B", "N", number, "MATCH1", "HSN1", "KAT1", metal, "150", "150", gtin, "", "K01", "", packing};
}

// Builds twelve fields and cuts them to count: ten drops the two empty ones at the end, eight also
// loses the weight and the "100" after it.
StringList z(const std::string& number, const std::string& kind, const std::string& material,
             const std::string& weight = "43", std::size_t count = 10) {
  StringList record{"Z", "N", number, "", kind, material, "150", "2", weight, "100", "", ""};
  record.resize(count);
  return record;
}

TEST_F(WholesalerImportTest, Datanorm4BuildsArticlesFromAAndBWithRawMaterial) {
  EXPECT_TRUE(import({header4(),
                      a4("4711"),
                      b4("4711", "4006381333931", "1"),
                      z("4711", "4", "CU"),  // slot 1 holds the copper of the B record
                      a4("4712", "2", "01"),
                      b4("4712", "96385074", "", ""),
                      z("4712", "4", "CU"),
                      z("4712", "4", "Kupfer"),
                      z("4712", "4", "AL", "10"),
                      z("4712", "4", "PB"),
                      z("4712", "3", "CU"),
                      a4("4713", "1", "00", "L"),  // followed by an A: dropped
                      a4("4714"),
                      b4("4799", "4012345000016"),
                      a4("4715"),
                      {"T", "N", "4715", "Text"},
                      z("4715", "5", "CU", "43", 8),
                      z("4715", "5", "CU", "43", 7),
                      z("4715", "4", "CU", "1234567")},
                     "DATANORM.001"));
  // The mismatch 4714/4799 is logged, yet the pair is still stored as 4714 with the GTIN of the B
  // record. 4715 has no B and gets no article row, but its Z records are still checked.
  EXPECT_EQ(errorLines(),
            (std::vector<std::string>{
                "DATANORM 4 erkannt - Daten werden geschrieben.\r\n",
                "Die korrespondierende Artikelnummer im A- und B-Satz ist ungleich! 4714/4799",
                "Artikel:4715 * 10 Felder in Satzart Z sind Muss-Felder !es wurden aber nur 7 Felder übergeben.",
                "Artikel:4715 * Feldlänge des Rohstoffgewichtes stimmt nicht !es wurden statt 6 in diesem Feld 7 "
                "Zeichen übergeben."}));
  EXPECT_TRUE(common::startsWith(host.log[4].text,
                                 "Es wurden 5 GH-Artikelstammdaten gelesen.\r\nDavon hatten 3 eine korrespondierende"));
  // The counts are of filled slots, not of Z_DATEN rows: copper and aluminium of 4712 make the 2,
  // the copper from the B record of 4711 makes the 1.
  EXPECT_NE(host.log[4].text.find("Es wurden aus Z-Sätzen 2 und aus B-Sätzen 1 Rohstoffzuschlagssätze"), std::string::npos);
  EXPECT_EQ(articles({"GHN", "EAN", "HSN", "BZ1", "BZ2", "PEH", "MGE", "VMG", "PKZ", "PRS", "LPKZ", "LPRS", "RGR",
                      "WAEHRUNG", "DAT", "MATCH", "KATALOG", "WGR", "RKZ", "METAREFNR"}),
            (Rows{{"4711", "4006381333931", "HSN1", "Kurz 4711", "Lang", "3", "13", "1", "4", "0", "1", "8560", "3LTF",
                   "EUR", "20240201", "MATCH1", "KAT1", "K01", "1", "1000001"},
                  {"4712", "96385074", "HSN1", "Kurz 4712", "", "3", "13", "1", "4", "8560", "", "", "3LTF", "EUR",
                   "20240201", "MATCH1", "KAT1", "K01", "1", "1000002"},
                  {"4714", "4012345000016", "HSN1", "Kurz 4714", "Lang", "3", "13", "1", "4", "0", "1", "8560", "3LTF",
                   "EUR", "20240201", "MATCH1", "KAT1", "K01", "", "1000003"}}));
  // 4711 keeps the 1500 of its B record; the 43 of the later Z is not used. For 4712 the first CU
  // takes slot 1 and AL slot 2, while Kupfer, PB and kind 3 add nothing.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2", "RB2", "RA3"}),
            (Rows{{"4711", "01", "1500", "150", "", "", "", ""}, {"4712", "01", "43", "150", "02", "10", "150", ""}}));
}

// With the box set, an article that is not found by its VUZE number can still be matched by a
// valid GTIN. ELDANORM 2000 leaves such an article out.
TEST_F(WholesalerImportTest, Datanorm4LookupSteps) {
  struct Case {
    bool box;
    std::string gtin, number;
    std::size_t stored;
    std::string line;
  };
  const Case cases[] = {
      {false, "123", "V-100", 0, ""},            // invalid GTIN, no step
      {true, "123", "V-100", 1, ""},             // step 2 only
      {true, "4006381333931", "4720", 1, ""},    // step 1 fails, step 2 fails, step 3
      {false, "4006381333931", "V-100", 1, ""},  // step 3
  };
  for (const Case& c : cases) {
    // c must be a reference into the array, because its address less the array start is the case
    // index. Each case thus gets its own folder, and an article stored by one is no duplicate in
    // the next.
    freshBase("step" + std::to_string(&c - cases));
    host.vuzeLink = c.box;
    host.vuze = "ABC";
    EXPECT_TRUE(import({header4(), a4(c.number), b4(c.number, c.gtin)}, "DATANORM.001")) << c.number;
    EXPECT_EQ(articles({"GHN"}).size(), c.stored) << c.number << " " << c.box;
  }
  // The same article again is a duplicate.
  host.reset();
  host.vuze = "ABC";
  EXPECT_TRUE(import({header4(), a4("V-100"), b4("V-100", "4006381333931")}, "DATANORM.001"));
  // Index 0 is the line naming the detected version. The folder is still that of the last case,
  // which stored V-100.
  EXPECT_EQ(errorLines()[1], "Index DXL 4006381333931  gefunden(lFound=True), aber nicht als GH014006381333931  "
                             "gespeichert (Doppelt ?).");
}

// From the same 150, metal field "2" gives a weight of 150 where "1" gave 1500 above. 4712 finds
// no base article by "123", so its metal adds neither a row nor to the count.
TEST_F(WholesalerImportTest, Datanorm4MetalDivisorAndUnmatchedMetal) {
  EXPECT_TRUE(import({header4(), a4("4711"), b4("4711", "4006381333931", "2"), a4("4712"), b4("4712", "123", "1")},
                     "DATANORM.001"));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1", "RG1"}), (Rows{{"4711", "01", "150"}}));
  EXPECT_NE(host.logText().find("aus B-Sätzen 1 Rohstoff"), std::string::npos);
}

TEST_F(WholesalerImportTest, Datanorm4PriceUnitBeyondEveryNumberIsReadWithoutFault) {
  StringList a = a4("4711");
  // Field 7 is the price unit. A 1 with 20 zeros exceeds a 64-bit integer, which ends near 1.8e19
  // even without a sign.
  a[7] = "1" + std::string(20, '0');
  EXPECT_TRUE(import({header4(), a, b4("4711", "4006381333931", "2")}, "DATANORM.001"));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1"}), (Rows{{"4711", "01"}}));
}

// The price unit is written out here: "100" is expected as PEH 3, "1" and an empty field both as
// PEH 1.
StringList a5(const std::string& number, const std::string& gtin, const std::string& priceKind = "1",
              const std::string& priceUnit = "100", const std::string& textCode = "") {
  return {"A", "N", number, "Kurz", "Lang", "ST", priceKind, priceUnit, "1234", "NBM", "", "K01", "MATCH",
          "", "", "HK", "HSN", "", gtin, "", "0", "KAT", textCode};
}

// The P record with 999 must leave the price of 4711 at 1234. 4713 is not stored because its GTIN
// has 12 digits.
TEST_F(WholesalerImportTest, Datanorm5ImportsWholeArticlesFromTheirARecord) {
  StringList z3{"Z", "N", "4711", "", "3", "CU", "", "2", "15000", "", "43", "100"};
  StringList z4 = z3;
  // Version 5 passes over kind "4". Standing before z3, the aluminium would take slot 1 if it
  // counted, but copper is expected there and RA2 empty.
  z4[4] = "4";
  z4[5] = "AL";
  EXPECT_TRUE(import({{"V", "050", "", "20240201", "", "Artikeldaten des Großhandels zur Verknüpfung"},
                      a5("4711", "4006381333931"),
                      z4,
                      z3,
                      {"P", "N", "4711", "1", "999"},
                      a5("4712", "96385074", "2", "1", "1"),
                      {"B", "N", "4712"},
                      a5("4713", "400638133393"),
                      a5("4714", "4012345000016", "1", "")},
                     "DATANORM.002"));
  // The empty currency field is reported but does not stop the import; WAEHRUNG stays empty.
  EXPECT_EQ(host.log[0].text, "Vorlaufsatz,  Feld 5 Währung, fehlerhafter Eintrag\r\n");
  EXPECT_EQ(host.log[1].text, "DATANORM 5 erkannt - Daten werden geschrieben. In dieser Version noch nicht.\r\n");
  EXPECT_EQ(articles({"GHN", "EAN", "HSN", "HKUERZ", "BZ2", "PEH", "MGE", "VMG", "PKZ", "PRS", "LPKZ", "LPRS", "RGR",
                      "WAEHRUNG", "DAT", "KATALOG", "RKZ"}),
            (Rows{{"4711", "4006381333931", "HSN", "HK", "Lang", "3", "01", "1", "4", "0", "1", "1234", "NBM", "",
                   "20240201", "KAT", "1"},
                  {"4712", "96385074", "HSN", "HK", "", "1", "01", "1", "4", "1234", "", "", "NBM", "", "20240201",
                   "KAT", ""},
                  {"4714", "4012345000016", "HSN", "HK", "Lang", "1", "01", "1", "4", "0", "1", "1234", "NBM", "",
                   "20240201", "KAT", ""}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1", "RG1", "RB1", "RA2"}), (Rows{{"4711", "01", "9", "150", ""}}));
}

// What was complete before a file error, here 4711, stays stored. An A record whose B cannot be
// read stores nothing.
TEST_F(WholesalerImportTest, TheFileEndsTheDataRightAfterACompleteLineOnly) {
  const StringList header5{"V", "050", "", "20240201", "EUR", "Artikeldaten des Großhandels zur Verknüpfung"};
  const std::string first = common::norm::normFileBytes({header5, a5("4711", "4006381333931")}, {.endMark = false});
  const std::string second = common::norm::normFileBytes({a5("4712", "96385074")}, {.endMark = false});
  const std::string ahead = common::norm::normFileBytes({header4(), a4("4711")}, {.endMark = false}) + "\r\n" +
                            common::norm::normFileBytes({b4("4711", "4006381333931")});
  struct Case {
    std::string name, bytes;
    bool result;
    Rows stored;
  };
  const Case cases[] = {
      {"DATANORM.002", first + second, true, {{"4711"}, {"4712"}}},
      {"DATANORM.002", first + second.substr(0, second.size() - 12), false, {{"4711"}}},  // cut inside an A record
      {"DATANORM.002", first + "\r\n" + second, false, {{"4711"}}},                      // an empty line inside
      {"DATANORM.001", ahead, false, {}},  // an empty line where the look-ahead reads the B record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    freshBase("ends");
    t.prompter.clear();
    // Binary mode keeps each line end as built. The unnamed stream is destroyed at the end of the
    // statement, which closes the file before GH_IMPORT opens it.
    std::ofstream(t.dir / c.name, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(common::import::GH_IMPORT(context, host, t.dir / c.name, kWholesalerToday), c.result);
    EXPECT_EQ(articles({"GHN"}), c.stored);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Mitteilung", "Einlesen"}));
    EXPECT_EQ(host.log.back().text, "Das Einlesen der Datei " + c.name + "\r\n" +
                                        (c.result ? "wurde durch das Datei-Ende beendet."
                                                  : "wurde durch einen Dateifehler abgebrochen.") +
                                        "\r\n");
  }
}

}  // namespace
}  // namespace testing_support
