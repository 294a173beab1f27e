#include "common/norm/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(PositionsCsv, TextColumnsAreMaskedExceptTheGroupAndKeepTheirLineBreaks) {
  csv::PositionRecord p = socket();
  p.info = "A;B \"C\"  ";
  p.shortText = "Zeile 1\r\nZeile 2";
  p.preText = "Vortext";
  p.longText = "lang";
  p.chapter = "K;1 \"x\"";
  p.group = "G;1 \"y\"\r\nz";
  const std::string line = csv::positionLine(p, {});
  EXPECT_EQ(line.substr(0, line.find("; 10,00")),
            "\" 01.02.0030\";\"A|B 'C'\";\"Zeile 1 \nZeile 2\";\"Vortext lang\"");
  EXPECT_TRUE(line.ends_with(";\"K|1 'x'\";\"G;1 \"y\" \nz\"\r\n")) << line;

  p.chapter.reset();
  p.group.reset();
  EXPECT_TRUE(csv::positionLine(p, {}).ends_with(
      ";STCK;Kapitel-Gruppe ohne Beschreibung;Kapitel-Untergruppe ohne Beschreibung\r\n"));
}

TEST(PositionsCsv, HintBlocksBecomeTextOrAreDropped) {
  csv::PositionRecord p = socket();
  p.shortText = "<B>Achtung</B> Kabel";
  EXPECT_NE(csv::positionLine(p, {"EUR", 2, true}).find(";\"HINWEIS: Achtung Kabel\";"), std::string::npos);
  EXPECT_NE(csv::positionLine(p, {"EUR", 2, false}).find(";\" Kabel\";"), std::string::npos);
}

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

TEST(PositionsCsv, TimeTextCountsHoursPastADay) {
  const struct {
    double minutes;
    const char* text;
  } cases[] = {{0, "00:00:00"}, {90, "01:30:00"}, {0.5, "00:00:30"}, {1530, "25:30:00"}, {6000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(csv::timeText(c.minutes), c.text) << c.minutes;
}

}  // namespace

namespace {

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
