// The text records of a ZVEHNORM 2000 file: pieces and break switches, the texts of other positions, and the
// reports of an unclosed text and a wrong switch.
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using common::StringList;
using Rows = std::vector<std::vector<std::string>>;

class Zvehnorm2000TextsTest : public NormImportTest {
 protected:
  // The columns follow the text kinds 0, 1, 3 and 4 of the T records. Kinds 2 and 5 have no
  // column, as they fetch a long text from another position.
  Rows texts() { return rows("QOR.DBF", {"KNOTIZ", "NOTIZ", "PNOTIZ", "VNOTIZ"}); }
};

// Switch 0 closes a text, 1 joins the next piece on the same line, 2 adds one line break and 3
// adds two, which leaves an empty line. So A with 2, B with 3 and C with 0 become A, B, an empty
// line and C. Blanks at the ends of the finished text are gone.
TEST_F(Zvehnorm2000TextsTest, PiecesJoinAsTheirSwitchesSay) {
  EXPECT_TRUE(importWithHeader({position("01.01.00010"),
                      {"T", "0", " A ", "1"}, {"T", "0", "B  ", "0"},
                      {"T", "1", "A", "2"}, {"T", "1", "B", "3"}, {"T", "1", "C ", "0"},
                      {"T", "3", "X", "3"}, {"T", "3", "Y", "0"},
                      {"T", "4", "V1", "2"}, {"T", "4", "V2", "0"}}));
  EXPECT_EQ(texts(), (Rows{{"A B", "A\r\nB\r\n\r\nC", "X\r\n\r\nY", "V1\r\nV2"}}));
}

TEST_F(Zvehnorm2000TextsTest, LongTextsOfThePreviousAndOfANamedPosition) {
  // Kind 2 needs neither text nor switch. Kind 5 carries a position number in the text field, and
  // blanks around it do not matter. A number that is not found leaves no open text behind, so the
  // position's own long text can still follow.
  EXPECT_TRUE(importWithHeader({position("01.01.00010"), {"T", "1", "Erster Text", "0"},
                      position("01.01.00020"), {"T", "2", "", ""},      // the previous position's long text
                      position("01.01.00030"), {"T", "5", " 01.01.00010 ", "0"},  // found by its number
                      position("01.01.00040"), {"T", "5", "09.09.09999", "0"},    // not found: nothing
                      {"T", "1", "Eigener", "0"}}));
  EXPECT_EQ(rows("QOR.DBF", {"NOTIZ"}), (Rows{{"Erster Text"}, {"Erster Text"}, {"Erster Text"}, {"Eigener"}}));
}

// The second position has no long text, so the third cannot take one from it and gets the first
// position's text instead. The second position itself stays empty.
TEST_F(Zvehnorm2000TextsTest, PreviousLongTextFallsBackToTheLastLongTextOfTheRun) {
  EXPECT_TRUE(importWithHeader({position("01.01.00010"), {"T", "1", "Letzter", "0"}, position("01.01.00020"),
                      position("01.01.00030"), {"T", "2", "", ""}}));
  EXPECT_EQ(rows("QOR.DBF", {"NOTIZ"}), (Rows{{"Letzter"}, {""}, {"Letzter"}}));
}

// The four answers are used up in the order of the questions, so an additional or missing question
// would shift the ones after it.
TEST_F(Zvehnorm2000TextsTest, AnUnclosedTextIsReportedAtTheNextPosition) {
  t.prompter.answer(false);  // go on: the position is stored
  t.prompter.answer(false);  // the wrong break switch: go on
  t.prompter.answer(true);   // the second unclosed text: abort
  t.prompter.answer(true);   // the abort question: yes
  EXPECT_FALSE(importWithHeader({position("01.01.00010"), {"T", "1", "Offen", "2"}, position("01.01.00020"),
                       {"T", "0", "Kurz", "5"}, position("01.01.00030")}));
  const auto& messages = t.prompter.messages();
  ASSERT_EQ(messages.size(), 5u);
  // Records are counted with the header: header 1, position 2, text 3, and the position that shows
  // the gap is record 4.
  EXPECT_EQ(messages[0].caption, "Fehler in Satz 4");
  EXPECT_EQ(messages[0].text,
            "01.01.00020 \r\nDer Textbaustein des vorherigen Satzes wurde nicht mit 0 abgeschlossen.\r\n"
            "Kennung fehlerhaft\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
  // Switch 5 is unknown and does not close the text, which is why the third position again reports
  // an unclosed one.
  EXPECT_EQ(messages[1].text,
            "Fehler in Schalter Umbruch der Satzart T !\r\nes wurde das Zeichen >5< übergeben.\r\n\r\n"
            "Soll der Einlesevorgang abgebrochen werden ?");
  EXPECT_EQ(messages[3].caption, "Warnung ! Sie haben Abbruch gewählt !");
  EXPECT_EQ(messages[4].caption, "Abbruch !");
  // The unclosed text is kept with the line break of its switch 2. The text with the wrong switch
  // is not stored, and the position at which the run was aborted is missing.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "NOTIZ", "KNOTIZ"}),
            (Rows{{"01.01.00010", "Offen\r\n", ""}, {"01.01.00020", "", ""}}));
}

// A T record needs four fields, and the missing one here is the switch. Choosing to abort first
// shows the raw record, and the second answer is for the abort question.
TEST_F(Zvehnorm2000TextsTest, TooFewFieldsShowTheRecordWhenAborted) {
  t.prompter.answer(true);  // abort
  t.prompter.answer(true);
  EXPECT_FALSE(importWithHeader({position("01.01.00010"), {"T", "0", "kurz"}}));
  const auto& messages = t.prompter.messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0].text,
            "Die 4 Felder in Satzart T sind Muss-Felder !\r\nes wurden aber nur 3 Felder übergeben.\r\n\r\n"
            "Soll der Einlesevorgang abgebrochen werden ?");
  // The number is the length of the record without its line end: T;0;kurz has 8 bytes.
  EXPECT_EQ(messages[1].caption, "Bytes 8");
  EXPECT_EQ(messages[1].text, "T;0;kurz");
}

}  // namespace
}  // namespace testing_support
