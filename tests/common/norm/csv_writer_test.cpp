/*
 * Checks the lines of the CSV writer against literal strings: position lines, search-tree lines,
 * and article-list lines with their head and end. socket() and cable() return a fresh sample
 * record on each call, which a test changes field by field before formatting it, so no change
 * reaches another test. The expected amounts are worked out from those sample values, so a change
 * to a sample alters the expected lines of several tests. One test passes finished lines through
 * Python's csv module and needs /usr/bin/python3.
 */
#include "common/norm/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_output.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace csv = common::norm::csv;

csv::PositionRecord socket() {
  csv::PositionRecord p;
  p.number = "01.02.0030";
  p.info = "Steckdose";
  p.shortText = "Schutzkontakt-Steckdose";
  p.longText = "UP-Montage";
  p.material = 10;
  p.minutes = 90;
  p.wageRate = "45,74";
  p.surcharge = "20,0";
  p.unit = "STCK";
  p.chapter = "Installation";
  p.group = "Steckdosen";
  return p;
}

TEST(PositionsCsv, LineOfAPositionHasItsSixteenColumnsInEitherCurrency) {
  // Material 10 plus 20 % is 12,00; 90 minutes at 45,74 an hour are 68,61; together 80,61. The
  // position number carries a blank inside its quotes.
  EXPECT_EQ(csv::positionLine(socket(), {}),
            "\" 01.02.0030\";\"Steckdose\";\"Schutzkontakt-Steckdose\";\"UP-Montage\"; 10,00 € ; 20,0%; 12,00 € ; "
            "90,00;01:30:00; 45,74 € ; 68,61 € ; 80,61 € ; 1;STCK;\"Installation\";\"Steckdosen\"\r\n");
  EXPECT_EQ(csv::positionLine(socket(), {"CHF", 2, false}),
            "\" 01.02.0030\";\"Steckdose\";\"Schutzkontakt-Steckdose\";\"UP-Montage\"; 10,00 CHF ; 20,0%; "
            "12,00 CHF ; 90,00;01:30:00; 45,74 CHF ; 68,61 CHF ; 80,61 CHF ; 1;STCK;\"Installation\";\"Steckdosen\"\r\n");
  EXPECT_EQ(csv::kPositionsHeader,
            "Leistungsposition; Infotext; Kurztext; Vor-Positionstext; Mat.Netto; Zuschlag; Mat+Zuschlag; "
            "Bauzeit/Min; Bauzeit/Std; Lohn/Std.; Lohn/Min; Loh+Mat Summe; Menge; M-Einh; Gruppe; Untergruppe");
}

TEST(PositionsCsv, TextColumnsAreMaskedAndKeepTheirLineBreaks) {
  csv::PositionRecord p = socket();
  // In a text column a semicolon becomes "|", a double quote an apostrophe, and CR LF a blank and
  // LF; trailing blanks go. preText and longText share one column, joined by a blank.
  p.info = "A;B \"C\"  ";
  p.shortText = "Zeile 1\r\nZeile 2";
  p.preText = "Vortext";
  p.longText = "lang";
  p.chapter = "K;1 \"x\"";
  p.group = "G;1 \"y\"\r\nz";
  const std::string line = csv::positionLine(p, {});
  EXPECT_EQ(line.substr(0, line.find("; 10,00")),
            "\" 01.02.0030\";\"A|B 'C'\";\"Zeile 1 \nZeile 2\";\"Vortext lang\"");
  EXPECT_TRUE(line.ends_with(";\"K|1 'x'\";\"G|1 'y' \nz\"\r\n")) << line;

  // A missing chapter or group is written as a fixed text without quotes, unlike one that is set.
  p.chapter.reset();
  p.group.reset();
  EXPECT_TRUE(csv::positionLine(p, {}).ends_with(
      ";STCK;Kapitel-Gruppe ohne Beschreibung;Kapitel-Untergruppe ohne Beschreibung\r\n"));
}

// With the third option set, <B>Achtung</B> becomes "HINWEIS: Achtung"; without it the whole block
// is dropped, but the blank after it stays.
TEST(PositionsCsv, HintBlocksBecomeTextOrAreDropped) {
  csv::PositionRecord p = socket();
  p.shortText = "<B>Achtung</B> Kabel";
  EXPECT_NE(csv::positionLine(p, {"EUR", 2, true}).find(";\"HINWEIS: Achtung Kabel\";"), std::string::npos);
  EXPECT_NE(csv::positionLine(p, {"EUR", 2, false}).find(";\" Kabel\";"), std::string::npos);
}

// The three decimals apply to the calculated amounts: 5.6 + 3.74625 = 9.34625 gives 9,346. The
// material price still shows 3,33, and wage rate and surcharge appear as given.
TEST(PositionsCsv, AmountsRoundToTheDecimalsAndRatesKeepTheirOwn) {
  csv::PositionRecord p = socket();
  p.wageRate = "48";
  p.surcharge = "12,5";
  p.minutes = 7;
  p.material = 3.33;
  // wage 7 × 48 / 60 = 5.6, material 3.33 × 1.125 = 3.74625
  EXPECT_NE(csv::positionLine(p, {"EUR", 3, false}).find("; 3,33 € ; 12,5%; 3,746 € ; 7,00;00:07:00; 48 € ; "
                                                          "5,600 € ; 9,346 € ; 1;"),
            std::string::npos);
}

// 1530 minutes are 25 hours and 30 minutes and print as 25:30:00 instead of wrapping at 24; half a
// minute prints as 30 seconds.
TEST(PositionsCsv, TimeTextCountsHoursPastADay) {
  const struct {
    double minutes;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {90, "01:30:00"}, {0.5, "00:00:30"}, {1530, "25:30:00"}, {6000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(csv::timeText(c.minutes), c.text) << c.minutes;
}

}  // namespace

namespace {

// "01 " holds no inner dot and starts at the margin, "01.02" moves in by one separator, a position
// by two. Masking follows the separator in use: with "," the comma becomes "|" and the semicolon
// stays. A group line keeps CR LF in its text, while a position line turns it into a blank and LF.
TEST(SearchTreeCsv, ChapterGroupAndPositionLinesStepInByOneSeparator) {
  const struct {
    std::string line, expected;
  } cases[] = {
      {csv::treeGroupLine("01 ", "Installation ", ";"), "\"01.\";\"Installation\"\r\n"},
      {csv::treeGroupLine("01.02", "Steckdosen", ";"), ";\"01.02.\";\"Steckdosen\"\r\n"},
      {csv::treePositionLine("01.02.0030 ", "Schutzkontakt-Steckdose", ";"),
       ";;\" 01.02.0030\";\"Schutzkontakt-Steckdose\"\r\n"},
      {csv::treeGroupLine("01.02", "Dosen, \"UP\"; AP\r\nrund", ","), ",\"01.02.\",\"Dosen| 'UP'; AP\r\nrund\"\r\n"},
      {csv::treePositionLine("01.02.0030", "Dose, UP\r\nrund", ","), ",,\" 01.02.0030\",\"Dose| UP \nrund\"\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, c.expected);
  EXPECT_EQ(csv::kSearchTreeHeader, "Kapitel; Gruppe; LPosNummer; Kurztext");
}

}  // namespace

namespace {

TEST(ArticleList, CsvValKeepsDigitOnlyNumbersAsTextInTheCsvVariantOnly) {
  struct Case {
    const char* value;
    bool csv;
    const char* expected;
  };
  // Outer blanks are cut first, so " 4711 " gives "4711." and a blank value stays empty, without a
  // dot. A single character that is no digit, as in "4,5", leaves the value unchanged.
  const Case cases[] = {{" 4711 ", true, "4711."}, {"4711", false, "4711"},   {"47-11", true, "47-11"},
                        {"A4711", true, "A4711"},  {"", true, ""},            {"   ", true, ""},
                        {"4,5", true, "4,5"},      {"0815", true, "0815."}};
  for (const Case& c : cases) EXPECT_EQ(csv::CSV_VAL(c.value, c.csv), c.expected) << c.value << " " << c.csv;
}

// Prices are digits in hundredths: "12345" means 123,45, and price-unit code 3 divides that by
// 100.
csv::ListedArticle cable() {
  csv::ListedArticle a;
  a.supplier = "DXL ";
  a.number = "4711  ";
  a.text1 = "Mantelleitung ";
  a.text2 = "grau";
  a.type = "NYM-J 3x1,5";
  a.maker = "Kabelwerk";
  a.priceUnit = "3";
  a.netFlag = "1";
  a.netPrice = "12345";
  a.listFlag = "1";
  a.listPrice = "20000";
  a.gtin = "4006381333931";
  a.makerNumber = "NYM3X15";
  return a;
}

csv::ArticleListOptions everyColumn(bool csvFile) {
  csv::ArticleListOptions o;
  o.csv = csvFile;
  o.gtin = o.makerNumber = o.netPrice = o.listPrice = o.rawCalculation = o.rawAmount = o.constructionTime = true;
  return o;
}

TEST(ArticleList, PriceAndTimeColumns) {
  csv::ArticleListOptions o = everyColumn(true);
  // rawAmount decides whether the raw-material column exists, rawCalculation whether it gets a
  // value; here the column is present but empty.
  o.rawCalculation = false;
  o.rawAmount = true;
  const csv::ListedTime none;
  // 123,45 / 100 = 1,23; without the raw-material calculation ROHSTOFF stays empty; no reference: "--".
  EXPECT_EQ(csv::articleListLine(o, cable(), 0, none),
            "DXL;4711.;Mantelleitung grau NYM-J 3x1,5;Kabelwerk;1,23 EUR;2,00 EUR;;--;4006381333931.;NYM3X15");
  // The cases below go on changing this one record, so the empty GTIN and manufacturer number last
  // to the end of the test, and their order matters.
  csv::ListedArticle a = cable();
  a.netFlag = "";
  a.ownPrice = "0";
  a.makerNumber = "";
  a.gtin = "";
  // No price flag: "0,00 EUR"; no manufacturer number: the line ends a column earlier; a time record.
  EXPECT_EQ(csv::articleListLine(o, a, 0, {true, 12.5}),
            "DXL;4711.;Mantelleitung grau NYM-J 3x1,5;Kabelwerk;0,00 EUR;2,00 EUR;;12,50;");
  a.netFlag = "1";
  a.ownPrice = "9000";
  a.priceUnit = "0";
  // An own price wins over PRS; a price-unit code of value 0 divides by 1; a reference without time record.
  EXPECT_EQ(csv::articleListLine(o, a, 0, {true, std::nullopt}),
            "DXL;4711.;Mantelleitung grau NYM-J 3x1,5;Kabelwerk;90,00 EUR;200,00 EUR;;0,00;");
  a.ownPrice = "0";
  a.priceUnit = "1";
  o.rawCalculation = true;
  o.csv = false;
  // The raw-material amount is added to both prices and shown with 4 decimals; TAB, no CSV_VAL.
  EXPECT_EQ(csv::articleListLine(o, a, 0.12345, {true, 3}),
            "DXL\t4711\tMantelleitung grau NYM-J 3x1,5\tKabelwerk\t123,57 EUR\t200,12 EUR\t0,1235 EUR\t3,00\t");
}

// Only the separator in use is replaced: ";" becomes a comma in the CSV variant, TAB a blank in
// the other, where ";" stays. The empty text2 still adds its joining blank, hence two blanks
// before SD 16.
TEST(ArticleList, ASeparatorInATextColumnDoesNotSplitTheLine) {
  csv::ListedArticle a = cable();
  a.text1 = "Steckdoseneinsatz; Schuko";
  a.text2 = "";
  a.type = "SD 16";
  a.maker = "Demo;Hersteller";
  csv::ArticleListOptions o;
  o.csv = true;
  EXPECT_EQ(csv::articleListLine(o, a, 0, {}), "DXL;4711.;Steckdoseneinsatz, Schuko  SD 16;Demo,Hersteller");
  o.csv = false;
  a.maker = "Demo\tHersteller";
  EXPECT_EQ(csv::articleListLine(o, a, 0, {}), "DXL\t4711\tSteckdoseneinsatz; Schuko  SD 16\tDemo Hersteller");
}

// Python's csv module, a reader written from the format alone, takes every text as one field.
TEST(CsvFiles, PythonsCsvModuleReadsEveryTextAsOneField) {
  csv::PositionRecord p = socket();
  p.info = "Steckdoseneinsatz; Schuko";
  p.chapter = "K;1 \"x\"";
  p.group = "Gr;\"q\"";
  csv::ListedArticle a = cable();
  a.text1 = "Steckdoseneinsatz; Schuko";
  a.maker = "Demo;Hersteller";
  csv::ArticleListOptions o;
  o.csv = true;
  const testing_support::TempDir dir;
  // The article line brings no line end of its own, so it has to follow the position line, which
  // ends in CR LF.
  testing_support::writeFileText(dir / "lines.csv", csv::positionLine(p, {}) + csv::articleListLine(o, a, 0, {}));
  // Sixteen fields mark the position line; the article line has four, as no optional column is
  // switched on. newline='' leaves the line ends to the csv reader.
  const std::string script =
      "import csv, sys\n"
      "for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';'):\n"
      "    print(len(row), ' / '.join(row[i] for i in ((1, 14, 15) if len(row) == 16 else (2, 3))))\n";
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 - " + (dir / "lines.csv").string() + " <<'EOF'\n" +
                                           script + "EOF\n"),
            "16 Steckdoseneinsatz| Schuko / K|1 'x' / Gr|'q'\n"
            "4 Steckdoseneinsatz, Schuko grau NYM-J 3x1,5 / Demo,Hersteller\n");
}

// Code "0" and an empty code give 1, which keeps zero out of the price division.
TEST(ArticleList, DivisorsOfThePriceUnitCodes) {
  const std::pair<const char*, long> cases[] = {{"1", 1}, {"2", 10}, {"3", 100}, {"4", 1000},
                                                {"5", 5}, {"0", 1},  {"", 1},    {" 2", 10}};
  for (const auto& [code, divisor] : cases) EXPECT_EQ(csv::articleListDivisor(code), divisor) << code;
}

TEST(ArticleList, TitleBlockHeaderAndClosingLines) {
  csv::ArticleListOptions o;
  o.csv = true;
  o.netPrice = o.listPrice = o.rawCalculation = true;
  std::tm now{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 1 May 2024.
  now.tm_year = 124;
  now.tm_mon = 4;
  now.tm_mday = 1;
  now.tm_hour = 9;
  now.tm_min = 5;
  now.tm_sec = 7;
  EXPECT_EQ(csv::articleListHead(o, "EUR", {{"CU", 812.5}, {"AL", 230}}, now),
            ";;Artikel-Druck vom 01.05.2024 - 09:05:07 Uhr\r\n"
            ";;Netto- Listen-Preis in EUR , inklusive Rohstoffzuschlag , ohne Bauzeit\r\n"
            ";;Artikel-Menge = 1    CU 812,5    AL 230  \r\n"
            ";;--------------------------------------------------------------------------------\r\n"
            "\r\n"
            "GH-KZ;GH-NR;ARTIKELTEXT;HERSTELLER;NETTO;LISTE\r\n");
  const csv::ArticleListOptions all = everyColumn(false);
  EXPECT_TRUE(csv::articleListHead(all, "CHF", {}, now)
                  .ends_with("\t\tArtikel-Menge = 1   Rohstoffpreis für Menge = 1 \r\n\t\t" + std::string(80, '-') +
                             "\r\n\r\nGH-KZ\tGH-NR\tARTIKELTEXT\tHERSTELLER\tNETTO\tLISTE\tROHSTOFF\tBauzeit/min\t"
                             "GTIN/EAN\tHersteller-NR\r\n"));

  // The counts are articles processed, listed and listed with a GTIN: 2 of 3 gives 66,7 %.
  EXPECT_EQ(csv::articleListEnd(all, 7, 3, 2, false),
            "\r\n\t\t7 Artikel bearbeitet.\r\n\t\t3 Artikel mit o.a. Suchkriterium gelistet.\r\n"
            "\t\tEs sind 2 GTIN (EAN) vorhanden = 66,7 %");
  // With nothing listed the share is given as 0 %, with no division by zero.
  EXPECT_EQ(csv::articleListEnd(all, 5, 0, 0, true),
            "\r\n\t\t5 Artikel bearbeitet.\r\n\t\t0 Artikel mit o.a. Suchkriterium gelistet.\r\n"
            "\t\tEs sind 0 GTIN (EAN) vorhanden = 0 %\r\n\t\tDruck wurde durch Benutzer abgebrochen !");
  EXPECT_EQ(csv::articleListEnd(o, 1, 1, 1, false),
            "\r\n;;1 Artikel bearbeitet.\r\n;;1 Artikel mit o.a. Suchkriterium gelistet.");
}

}  // namespace
