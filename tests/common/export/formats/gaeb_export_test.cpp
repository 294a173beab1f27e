/*
 * Tests the parts that the GAEB writers share, each called directly and without writing a GAEB
 * file. The first tests need no tables: they cover the choice of format and phase, the splitting
 * of ordinal numbers and the rounding of amounts. The later ones use the fixture's tables for
 * headings, position texts and the sorted project, where SORT2GAEB puts its copy on D_Server in
 * place of the project.
 */
#include "common/export/formats/gaeb_export.h"

#include <gtest/gtest.h>

#include "tests/common/export/formats/gaeb_fixture.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace {

using namespace common::exports::gaeb;
using gaeb_test::GaebTest;
using gaeb_test::Row;

TEST(GaebFrame, FormatAndPhaseFromThePressedButton) {
  const struct {
    int button;
    GaebFormat format;
    int phase;
  } cases[] = {{6, GaebFormat::Gaeb90, 81},   {9, GaebFormat::Gaeb90, 86}, {12, GaebFormat::Gaeb2000, 83},
               {13, GaebFormat::Gaeb2000, 84}, {21, GaebFormat::Xml, 81},   {23, GaebFormat::Xml, 84},
               {24, GaebFormat::Xml, 86},      {1, GaebFormat::None, 0}};
  for (const auto& c : cases) {
    // A new state for each case leaves exactly one button pressed. Button 1 belongs to no GAEB
    // format, hence None and phase 0.
    common::exports::ConverterState state;
    state.LBUTTON.assign(24, false);
    state.LBUTTON[c.button - 1] = true;
    const GaebChoice choice = gaebChoice(state);
    EXPECT_EQ(choice.format, c.format) << c.button;
    EXPECT_EQ(choice.phase, c.phase) << c.button;
  }
}

TEST(GaebFrame, OrdinalNumberLevelsAndChanges) {
  // Each digit of the mask is the width of one level: 224 cuts 01020030 into 01, 02 and 0030.
  const OutlineLevels levels = outlineLevels("224");
  EXPECT_EQ(ordinalNumber(" 01.02.0030 "), "01020030");
  const OrdinalParts parts = ordinalParts("01020030", levels);
  EXPECT_EQ(parts.chapter, "01");
  EXPECT_EQ(parts.group, "02");
  EXPECT_EQ(parts.item, "0030");

  // The previous number 000000 stands for no position yet: there is nothing to close, but chapter
  // and group both begin, even for 00000010, whose leading digits are zeros too. A new chapter
  // brings a new group, so 01020010 to 02020010 reports both although the group digits stay 02.
  const struct {
    const char* previous;
    const char* now;
    bool before, chapter, group;
  } cases[] = {{"000000", "01010010", false, true, true},  {"01010010", "01010020", true, false, false},
               {"01010010", "01020010", true, false, true}, {"01020010", "02020010", true, true, true},
               {"000000", "00000010", false, true, true}};
  for (const auto& c : cases) {
    const OutlineChange change = outlineChange(c.previous, c.now, levels);
    EXPECT_EQ(change.previous, c.before) << c.now;
    EXPECT_EQ(change.chapter, c.chapter) << c.now;
    EXPECT_EQ(change.group, c.group) << c.now;
  }

  // The chapter key is padded with blanks to the width of a full group key, that is chapter, dot
  // and group: 2 + 1 + 2 = 5 for 224 and 2 + 1 + 3 = 6 for 234.
  EXPECT_EQ(chapterKey(GaebFormat::Gaeb90, "01020030", levels), "01   ");
  EXPECT_EQ(chapterKey(GaebFormat::Xml, "01020030", levels), "01   ");
  EXPECT_EQ(chapterKey(GaebFormat::Gaeb2000, "01020030", outlineLevels("234")), "01    ");
  EXPECT_EQ(groupKey(GaebFormat::Gaeb90, "01020030", "01.02.0030", levels), "01.02");
  EXPECT_EQ(groupKey(GaebFormat::Xml, "01020030", "01.02.0030", levels), "01.02");
}

TEST(GaebFrame, PositionValuesRoundEachStep) {
  ProjectLine line;
  line.quantity = 2;
  line.minutes = 30;
  line.material = 10;
  line.surchargePercent = 20;
  line.wagePerHour = 45.74;
  // Half an hour of 45.74 gives 22.87, and 10 plus 20 percent gives 12.00. The total is the unit
  // price times the quantity, 34.87 x 2.
  PositionValues v = positionValues(line, false, 48);
  EXPECT_DOUBLE_EQ(v.time, 30.00);
  EXPECT_DOUBLE_EQ(v.materialPart, 12.00);
  EXPECT_DOUBLE_EQ(v.wagePart, 22.87);
  EXPECT_DOUBLE_EQ(v.unitPrice, 34.87);
  EXPECT_DOUBLE_EQ(v.total, 69.74);
  EXPECT_DOUBLE_EQ(v.quantity, 2);

  v = positionValues(line, true, 48);
  EXPECT_DOUBLE_EQ(v.quantity, 1) << "option 11";
  EXPECT_DOUBLE_EQ(v.total, 34.87);

  // A wage of 0 on the line falls back to the third argument: 48 / 60 is 0.80 a minute, and 30
  // minutes make 24.00.
  line.wagePerHour = 0;
  v = positionValues(line, false, 48);
  EXPECT_DOUBLE_EQ(v.wagePart, 24.00) << "the settings' first wage rate / 60 per minute";
}

struct GaebFrameTables : GaebTest {};

TEST_F(GaebFrameTables, HeadingNamesFromTheGroupTable) {
  dbf::Table* groups = context.tables.G_Server.get();
  EXPECT_EQ(headingName(groups, "01   ", HeadingKind::Chapter, true), "Kabel und Leitungen");
  EXPECT_EQ(headingName(groups, "01.02", HeadingKind::Group, true), "Installationsrohre");
  // A key that the table lacks gets a default name chosen by the heading kind; the last argument
  // plays no part in that.
  EXPECT_EQ(headingName(groups, "07   ", HeadingKind::Chapter, true), "Neues Kapitel");
  EXPECT_EQ(headingName(groups, "07.01", HeadingKind::Group, false), "Neue Gruppe");
  bool found = false;
  ASSERT_TRUE(groups->seek("02.01", dbf::SeekMode::Exact, found));
  ASSERT_TRUE(found);
  ASSERT_TRUE(groups->putString("BEZ", ""));
  ASSERT_TRUE(groups->commit());
  // The row exists here, so the last argument decides: true puts k.A. in place of the name, false
  // returns the field as it is.
  EXPECT_EQ(headingName(groups, "02.01", HeadingKind::Group, true), "k.A.");
  EXPECT_EQ(headingName(groups, "02.01", HeadingKind::Group, false), "");
  EXPECT_EQ(headingName(nullptr, "02.01", HeadingKind::Group, true), "Neue Gruppe");
}

TEST_F(GaebFrameTables, PositionTextsFollowTheOptions) {
  GaebOptions options;
  std::optional<GaebPosition> position = findPosition(context, "02.01.00010", options);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->number, "02.01.00010");
  EXPECT_EQ(position->unitCode, "01");
  EXPECT_EQ(position->shortText, "Ausschalter unter Putz einbauen.");
  EXPECT_EQ(position->longText,
            "Schalterprogramm reinweiß.\r\nAus-/Wechselschalter unter Putz mit Wippe reinweiß in vorhandene "
            "Gerätedose einbauen und anschließen.");

  // shortFromInfo takes the short text from another source, while numberInTexts puts the number in
  // brackets before both texts.
  options.shortFromInfo = options.numberInTexts = true;
  position = findPosition(context, "02.01.00010", options);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->shortText, "[02.01.00010] Ausschalter UP einbauen");
  EXPECT_EQ(position->longText.rfind("[02.01.00010] Schalterprogramm reinweiß.\r\n", 0), 0u);

  EXPECT_FALSE(findPosition(context, "09.09.00090", options));
}

TEST_F(GaebFrameTables, SortedCopyCumulatesEqualNumbersAndKeepsTheProject) {
  // Of six rows four remain. The two live rows of 01.01.00010 become one with 2 + 3 = 5, keeping
  // material 10 and wage 45.74 of the first; the deleted row's 100 does not count. The *T rows
  // stay apart and come first, because * sorts before the digits.
  makeProject({{"*T01", 0, 0, 0, 0, 0, "Kopf"},
               {"01.01.00020", 1, 6.5, 18.1},
               {"01.01.00010", 2, 2.7, 10, 20, 45.74},
               {"*T02", 0, 0, 0, 0, 0, "Zeile"},
               {"01.01.00010", 3, 9.9, 99},
               {"01.01.00010", 100, 0, 0, 0, 0, "", true}});
  const std::vector<std::string> before = catalog_test::rowsOf(projectFile());
  ASSERT_TRUE(SORT2GAEB(prompter, context));
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(prompter.messages()[0].text,
            "für die korrekte Reihenfolge der Ordnungszahlen und zur Vermeidung von Dubletten in GAEB-Dateien wird "
            "die Projekt-Datei nach Positionsnummern sortiert und die Mengen werden kumuliert.");

  dbf::Table& copy = *context.tables.D_Server;
  EXPECT_TRUE(copy.exclusive());
  EXPECT_EQ(copy.path().filename(), "TEMP.DBF");
  EXPECT_EQ(copy.recno(), 1u);
  std::vector<std::string> rows;
  for (copy.goTop(); !copy.eof(); copy.skip()) {
    ProjectLine line;
    ASSERT_TRUE(readProjectLine(copy, line));
    rows.push_back(common::alltrim(line.number) + " " + common::numberText(line.quantity, 3) + " " +
                   common::numberText(line.material, 2) + " " + common::numberText(line.wagePerHour, 2));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"*T01 0,000 0,00 0,00", "*T02 0,000 0,00 0,00",
                                            "01.01.00010 5,000 10,00 45,74", "01.01.00020 1,000 18,10 0,00"}));
  EXPECT_EQ(copy.recordCount(), 4u) << "the added and the deleted rows are packed away";
  context.tables.D_Server.reset();
  EXPECT_EQ(catalog_test::rowsOf(projectFile()), before) << "the project table is not changed";

  // A second run replaces the copy of the first.
  context.tables.D_Server = common::OPEN_SERVER(prompter, context, projectFile());
  ASSERT_TRUE(SORT2GAEB(prompter, context));
  EXPECT_EQ(context.tables.D_Server->recordCount(), 4u);
}

TEST_F(GaebFrameTables, ASumThatDoesNotFitTheQuantityFailsTheSort) {
  // Each quantity fits on its own, but their sum 12000 does not. The sort then returns false.
  makeProject({{"01.01.00010", 6000}, {"01.01.00010", 6000}});
  EXPECT_FALSE(SORT2GAEB(prompter, context));
}

}  // namespace
