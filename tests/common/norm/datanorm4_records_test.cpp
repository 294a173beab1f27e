/*
 * Compares complete DATANORM 4 record strings with what positionRecords, articleRecords, setRecord
 * and timeRecord build, and checks longTextLines and articleNumber on their own. The tests take a
 * fixture, cablePosition or socketBox, change a few fields and build again, so a moved field or a
 * different rounding shows up as a changed string. positionRecords returns the T records in texts
 * and the A, B, Z and C records, in that order, in records. Prices are written times 100, minutes
 * times 10 and set quantities times 1000.
 */
#include "common/norm/datanorm4_records.h"

#include <gtest/gtest.h>

namespace {

using namespace common::norm::datanorm::v4;

Position cablePosition() {
  Position p;
  p.number = "01.02.03";
  p.info = "Steckdose Schutzkontakt UP komplett";
  p.shortText = "Kabel verlegen";
  p.unit = "13";
  p.material = 12.5;
  p.minutes = 30;
  p.wageGroup = "11";
  return p;
}

// A Z record takes its quotation from the row of its own kind, so CU gives 150. MS has no row
// here, and a later test relies on that to get 0.
PositionOptions eightCharacterCatalogue() {
  PositionOptions options;
  options.catalogueNumberLength = 8;
  options.quotations = {{{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}}};
  return options;
}

// 12.5 becomes 1250 in the A record and 30 minutes become 300 in the C record. The 90102035 of the
// B record is a 9, the digits 010203 and a check digit: weighted 3, 1, 3 and so on from the right,
// 9010203 sums to 45, and 5 is missing to 50.
TEST(Datanorm4Records, PositionRecordsWithAllOptionsClear) {
  Position p = cablePosition();
  p.rawMaterials[0] = {"CU", "1,25"};
  const PositionRecords r = positionRecords(p, eightCharacterCatalogue());
  EXPECT_TRUE(r.texts.empty());
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(r.records[0], "A;N;01.02.03;10;Kabel verlegen;;2;0;M;1250;;;010203;\r\n");
  EXPECT_EQ(r.records[1], "B;N;01.02.03;;;;;;;90102035;;;11;;;;\r\n");
  EXPECT_EQ(r.records[2], "Z;N;01.02.03;1;4;CU;150;10;125;1;\r\n");
  EXPECT_EQ(r.records[3], "C;N;ARBEIT-1;01.02.03;2;2;300;\r\n");

  // Without a raw material the C record moves up to index 2, and the B record writes 0;0;0 where
  // three fields were empty before. Wage group 00 counts as none and leaves its field empty.
  p.rawMaterials[0] = {};
  p.wageGroup = "00";
  const PositionRecords plain = positionRecords(p, eightCharacterCatalogue());
  ASSERT_EQ(plain.records.size(), 3u) << "no Z record without a raw-material kind";
  EXPECT_EQ(plain.records[1], "B;N;01.02.03;;;;0;0;0;90102035;;;;;;;\r\n");
}

TEST(Datanorm4Records, WageGroupGtinAndRawMaterialBasis) {
  Position p = cablePosition();
  const PositionRecords r = positionRecords(p, eightCharacterCatalogue());
  EXPECT_EQ(r.records[1], "B;N;01.02.03;;;;0;0;0;90102035;;;11;;;;\r\n");

  p.number = "01.02.0030";
  PositionOptions tenCharacters = eightCharacterCatalogue();
  // At length 10 the GTIN field of the B record stays empty; the number keeps its dots.
  tenCharacters.catalogueNumberLength = 10;
  EXPECT_EQ(positionRecords(p, tenCharacters).records[1], "B;N;01.02.0030;;;;0;0;0;;;;11;;;;\r\n");

  p.number = "01.02.03";
  // The blank fourth slot yields nothing, so A, B, three Z and C make six. A weight is split into
  // digits and a factor: 2 is written as 2 with 100, 0,5 as 5 with 10.
  p.rawMaterials = {{{"AL", "2"}, {"PB", "0,5"}, {"MS", "12345,67"}, {"", ""}}};
  const PositionRecords raw = positionRecords(p, eightCharacterCatalogue());
  ASSERT_EQ(raw.records.size(), 6u);
  EXPECT_EQ(raw.records[2], "Z;N;01.02.03;1;4;AL;230;10;2;100;\r\n");
  EXPECT_EQ(raw.records[3], "Z;N;01.02.03;2;4;PB;90;10;5;10;\r\n") << "another kind takes its own quotation row";
  EXPECT_EQ(raw.records[4], "Z;N;01.02.03;3;4;MS;0;10;12346;100;\r\n") << "a kind without quotation row: 0";
}

TEST(Datanorm4Records, TextIndicatorAndShortTexts) {
  const std::string s41 = std::string(40, 'a') + "b";
  const std::string s60 = std::string(29, 'a') + "," + std::string(30, 'c');
  // The indicator ends in 1 when the info text replaces the short text, either because that is
  // empty or because infoAsShortText is set: 10 becomes 11, 20 becomes 21. Codes 11 and 1 drop the
  // second text. With code 10 a text fills two fields of at most forty characters, so of 100
  // letters the last twenty are lost. With wordBreak, s60 is split after its comma at character 30
  // instead of at 40.
  const struct {
    const char* code;
    std::string shortText;
    bool infoOption;
    bool breakOption;
    const char* indicator;
    std::string first;
    std::string second;
  } cases[] = {
      {"10", "", false, false, "11", "Steckdose Schutzkontakt UP komplett", ""},
      {"10", s41, false, false, "10", s41.substr(0, 40), "b"},
      {"11", s41, false, false, "11", s41.substr(0, 40), ""},
      {"10", s60, false, true, "10", s60.substr(0, 30), s60.substr(30)},
      {"10", s60, false, false, "10", s60.substr(0, 40), s60.substr(40)},
      {"20", "Kabel", true, false, "21", "Steckdose Schutzkontakt UP komplett", ""},
      {"11", "", false, false, "11", "Steckdose Schutzkontakt UP komplett", ""},
      {"10", std::string(40, 'x'), false, false, "10", std::string(40, 'x'), ""},
      {"1", s41, false, false, "10", s41.substr(0, 40), ""},
      {"", "kurz", false, false, "11", "kurz", ""},
      {"10", "  Kabel\r\nverlegen  ", false, false, "10", "Kabel verlegen", ""},
      {"10", "Kabel; Rohr", false, false, "10", "Kabel, Rohr", ""},
      {"10", std::string(100, 'z'), false, false, "10", std::string(40, 'z'), std::string(40, 'z')},
  };
  for (const auto& c : cases) {
    Position p = cablePosition();
    p.shortText = c.shortText;
    PositionOptions options = eightCharacterCatalogue();
    options.textCode = c.code;
    options.infoAsShortText = c.infoOption;
    options.wordBreak = c.breakOption;
    const std::string expected = "A;N;01.02.03;" + std::string(c.indicator) + ";" + c.first + ";" + c.second +
                                 ";2;0;M;1250;;;010203;\r\n";
    EXPECT_EQ(positionRecords(p, options).records[0], expected) << c.code << " / " << c.shortText;
  }
}

// A T record holds two numbered lines and names the position by 010203, the text that also ends
// the A record. Five lines therefore need three records, and the unused half of the last one keeps
// its separators.
TEST(Datanorm4Records, LongTextRecordsInPairsOfLines) {
  Position p = cablePosition();
  p.longText = "Zeile eins\r\nZeile zwei; mit Semikolon\r\n\r\n\r\nZeile vier";
  const PositionRecords r = positionRecords(p, eightCharacterCatalogue());
  ASSERT_EQ(r.texts.size(), 3u);
  EXPECT_EQ(r.texts[0], "T;N;010203;;1;;Zeile eins;2;;Zeile zwei, mit Semikolon;\r\n");
  EXPECT_EQ(r.texts[1], "T;N;010203;;3;; ;4;; ;\r\n") << "an empty line becomes one blank";
  EXPECT_EQ(r.texts[2], "T;N;010203;;5;;Zeile vier;;;;\r\n");

  p.longText = "L1\r\nL2\r\nL3";
  const PositionRecords odd = positionRecords(p, eightCharacterCatalogue());
  ASSERT_EQ(odd.texts.size(), 2u);
  EXPECT_EQ(odd.texts[0], "T;N;010203;;1;;L1;2;;L2;\r\n");
  EXPECT_EQ(odd.texts[1], "T;N;010203;;3;;L3;;;;\r\n");

  // The three lines of longText are still set here, so it is the code alone that suppresses the T
  // records.
  for (const char* code : {"00", "20", "21", "50", "51"}) {
    PositionOptions options = eightCharacterCatalogue();
    options.textCode = code;
    EXPECT_TRUE(positionRecords(p, options).texts.empty()) << code;
  }
  for (const char* code : {"", "10", "30", "41", "60"}) {
    PositionOptions options = eightCharacterCatalogue();
    options.textCode = code;
    EXPECT_EQ(positionRecords(p, options).texts.size(), 2u) << '"' << code << '"';
  }
}

TEST(Datanorm4Records, LongTextWrapsAtFortyWithPreTextAndHints) {
  const std::string word = std::string(45, 'w');
  // Lines break at a blank, which is dropped: 39 letters, a blank and bb would make 42 characters,
  // so bb starts the next line. A word of 45 has no blank and is cut into 40 and 5. The hints flag
  // decides whether a passage in B tags is kept behind HINWEIS or removed with its text. Blank
  // lines at the end vanish, those in between stay as one blank, and the same blank line parts the
  // pre-text from the long text.
  const struct {
    std::string preText, longText;
    bool hints;
    std::vector<std::string> lines;
  } cases[] = {
      {"", "", false, {}},
      {"Vortext", "", false, {"Vortext"}},
      {"Vortext", "Langtext", false, {"Vortext", " ", "Langtext"}},
      {"", "  Langtext  ", false, {"Langtext"}},
      {"", "<B>Achtung</B> Text", false, {"Text"}},
      {"", "<B>Achtung</B> Text", true, {"HINWEIS: Achtung Text"}},
      {"", std::string(39, 'a') + " bb cc", false, {std::string(39, 'a'), "bb cc"}},
      {"", std::string(40, 'a') + " bb", false, {std::string(40, 'a'), "bb"}},
      {"", word, false, {word.substr(0, 40), word.substr(40)}},
      {"", "eins   \r\nzwei", false, {"eins", "zwei"}},
      {"", "Text\r\n<B>Hinweis</B>", false, {"Text"}},
      {"", "Text\r\n\r\nweiter\r\n\r\n", false, {"Text", " ", "weiter"}},
  };
  for (const auto& c : cases) EXPECT_EQ(longTextLines(c.preText, c.longText, c.hints), c.lines) << c.longText;
}

TEST(Datanorm4Records, PriceAndTimeFromTheBill) {
  Position p = cablePosition();
  p.material = 0;
  p.minutes = 0;
  PositionOptions options = eightCharacterCatalogue();
  options.priceFromBill = true;
  const PositionRecords r = positionRecords(p, options);
  EXPECT_EQ(r.records[0], "A;N;01.02.03;10;Kabel verlegen;;1;0;M;0;;;010203;\r\n");
  EXPECT_EQ(r.records.back(), "C;N;ARBEIT-1;01.02.03;2;2;0;\r\n");
  p.material = 123456.78;
  // 99999.99 times 10 is 999999.9, which rounds up to 1000000 and so gains a digit.
  p.minutes = 99999.99;
  EXPECT_EQ(positionRecords(p, options).records[0], "A;N;01.02.03;10;Kabel verlegen;;1;0;M;12345678;;;010203;\r\n");
  EXPECT_EQ(positionRecords(p, options).records.back(), "C;N;ARBEIT-1;01.02.03;2;2;1000000;\r\n")
      << "a number wider than its field is written whole";
}

// For DXL and RIRE the number comes from the reference without its first character, cut to six:
// X1234567 gives 123456, main group 1 and group 123. If the reference is itself the link number,
// that number is written whole, while the groups still come from the reference, here 0 and 012.
// GH01 and GH02 use the trimmed link number and have no groups.
TEST(Datanorm4Records, ArticleNumbersOfOwnAndOtherSuppliers) {
  const struct {
    const char* supplier;
    const char* reference;
    const char* link;
    bool prefix;
    const char* number;
    const char* mainGroup;
    const char* group;
  } cases[] = {
      {"DXL ", "X1234567", "4012345000011", false, "123456", "1", "123"},
      {"RIRE", "X1234567", "", true, "QOR123456", "1", "123"},
      {"DXL ", "X123", "", false, "123", "1", "123"},
      {"DXL ", "X", "", false, "", "", ""},
      // A line that names its article by GTIN: the article's own link number, whatever the maker's digits.
      {"DXL ", "4012345000061", "4012345000061", false, "4012345000061", "0", "012"},
      {"DXL ", "4012345000078 ", "G4012345000078", true, "QORG4012345000078", "0", "012"},
      {"GH01", "100001", " N-00001 ", false, "N-00001", "", ""},
      {"GH01", "100001", "N-00001", true, "N-00001", "", ""},
      {"GH02", "100001", "4012345000011", true, "QOR4012345000011", "", ""},
  };
  for (const auto& c : cases) {
    // GH01 is passed as the own supplier, so its numbers go without QOR even where prefix is true;
    // GH02 gets it.
    const ArticleNumber n = articleNumber(c.supplier, c.reference, c.link, "GH01", c.prefix);
    EXPECT_EQ(n.number, c.number) << c.supplier << c.reference;
    EXPECT_EQ(n.mainGroup, c.mainGroup) << c.supplier << c.reference;
    EXPECT_EQ(n.group, c.group) << c.supplier << c.reference;
  }
}

TEST(Datanorm4Records, SetAndTimeRecords) {
  // Both texts start at the first character after trimming and overlap: fifteen characters, then
  // twenty-eight. 2.5 is written as 2500.
  EXPECT_EQ(setRecord(" 01.02.03 ", "  Steckdose Schutzkontakt UP komplett", 1, "4012345678901", 2.5),
            "J;N;01.02.03;1;1;Steckdose Schut;Steckdose Schutzkontakt UP k;1;4012345678901;2500;\r\n");
  EXPECT_EQ(setRecord("01.02.03", "Steckdose", 2, "QOR123456", 12),
            "J;N;01.02.03;2;1;;;1;QOR123456;12000;\r\n");
  EXPECT_EQ(setRecord("01.02.03", "Kabel; Rohr", 1, "1", 0.0004), "J;N;01.02.03;1;1;Kabel, Rohr;Kabel, Rohr;1;1;0;\r\n");
  // The flag picks the time and the code before it: false writes 1.5 as 15 behind a 2, true writes
  // 2.5 as 25 behind a 1.
  EXPECT_EQ(timeRecord("4012345678901", 1.5, 2.5, false), "C;N;ARBEIT-1;4012345678901;2;2;15;\r\n");
  EXPECT_EQ(timeRecord("4012345678901", 1.5, 2.5, true), "C;N;ARBEIT-1;4012345678901;2;1;25;\r\n");
}

common::norm::Article socketBox() {
  common::norm::Article a;
  a.bz1 = "Gerätedose ";
  a.typ = " UP 60";
  a.priceUnit = "3";
  a.unit = "01";
  a.netPrice = "1234";
  a.listPrice = "1500";
  a.ean = "4012345678901";
  a.hsn = " HSN-7 ";
  a.packing = "25  ";
  return a;
}

TEST(Datanorm4Records, ArticleRecords) {
  const ArticleNumber number{"4012345678901", "", ""};
  const std::vector<std::string> r = articleRecords(socketBox(), std::nullopt, number, {}, 1.5, 2.5);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "A;N;4012345678901;00;Gerätedose;UP 60;2;2;STCK;1234;;;;\r\n");
  EXPECT_EQ(r[1], "B;N;4012345678901;;HSN-7;;0;0;0;4012345678901;;;;25;;;\r\n");

  common::norm::Article a = socketBox();
  a.ean = "40123456789012";
  a.rawFlag = "1";
  a.metaReference = " M-77 ";
  a.unit = "53";
  a.bz1 = "Dose; tief";
  // Z records carry the slot number, not a running count: the last slot is written as 4 although
  // slots 2 and 3 gave no record.
  const std::array<common::norm::ArticleRawMaterial, 4> raw{
      {{"01", "1,25", "150"}, {"08", "3", "100"}, {"", "", ""}, {"05", "2", "0"}}};
  ArticleOptions options;
  options.listPrice = true;
  // Turns the second field into A in the A, B and Z records, while the C record keeps its N.
  options.change = true;
  options.withTime = true;
  options.hundredMinutes = true;
  const std::vector<std::string> full = articleRecords(a, raw, {"123456", "1", "123"}, options, 1.5, 2.5);
  ASSERT_EQ(full.size(), 5u);
  EXPECT_EQ(full[0], "A;A;123456;00;Dose, tief;UP 60;1;2;K.A.;1500;;1;;\r\n");
  EXPECT_EQ(full[1], "B;A;123456;;HSN-7;;;;;;;123;;25;QOR;M-77;\r\n");
  EXPECT_EQ(full[2], "C;N;ARBEIT-1;123456;2;1;25;\r\n");
  EXPECT_EQ(full[3], "Z;A;123456;1;4;CU;150;10;125;1;\r\n");
  EXPECT_EQ(full[4], "Z;A;123456;4;4;XX;0;10;2;100;\r\n");

  EXPECT_EQ(articleRecords(a, std::nullopt, {"123456", "1", "123"}, {}, 0, 0).size(), 2u)
      << "a raw-material record not found writes no Z record";
}

}  // namespace
