// The tree, the position list and the entry field of the main window on the demo catalogue (pattern "225":
// groups 01.01 with two positions, 01.02 and 02.01).
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QTest>

#include "common/strings/text.h"
#include "tests/basic/main_window/kap_view_fixture.h"

namespace {

using namespace basic_test;

struct KapNavigation : KapView {
  ui::ListView& list() { return *child<ui::ListView>("LISTVIEW1"); }
  // Reads the list as displayed, from top to bottom, so it checks the order as well as the
  // content.
  std::vector<std::string> numbers() {
    std::vector<std::string> out;
    for (int row = 0; row < list().rows().rowCount(); ++row) {
      out.push_back(list().value(row, "NUM").toString().trimmed().toStdString());
    }
    return out;
  }
  void type(const char* keys) { QTest::keyClicks(child<QLineEdit>("SLE1"), QString::fromLatin1(keys)); }
  std::string field() { return child<QLineEdit>("SLE1")->text().toStdString(); }
};

TEST_F(KapNavigation, AGroupListsItsPositionsAndShowsTheFirstAChapterEmptiesTheList) {
  choose("01.01 ");
  EXPECT_EQ(numbers(), (std::vector<std::string>{"01.01.00010", "01.01.00020"}));
  EXPECT_EQ(child<QLabel>("TXT1")->text(), "2");
  EXPECT_EQ(list().currentRow(), 0);
  EXPECT_EQ(shown(), "01.01.00010");
  EXPECT_TRUE(child<QWidget>("CHK1")->isEnabled());
  // The column joins a text of at most 100 characters, " / " and the start of the position's note.
  const std::string longText = list().value(0, "LPOS").toString().toStdString();
  const std::size_t slash = longText.find(" / ");
  ASSERT_NE(slash, std::string::npos) << longText;
  EXPECT_LE(common::len(longText.substr(0, slash)), 100u);
  const std::string positionText = common::alltrim(common::fieldText(*context.tables.H_Server, "PNOTIZ"));
  // The note is cut to 50 characters before its line breaks become blanks, so a break inside the
  // cut counts as two characters and the result is one shorter.
  EXPECT_EQ(longText.substr(slash + 3), common::strtran(common::left(positionText, 50), "\r\n", " "));

  for (const char* shorter : {"01. ", "Kapitelstruktur"}) {
    // Fills the list again in each pass; otherwise the second pass would find it empty already.
    // The blank in "01. " keeps the search for the item from stopping at "01.01".
    choose("01.01 ");
    choose(shorter);
    EXPECT_TRUE(numbers().empty()) << shorter;
    EXPECT_EQ(pane(), "") << shorter;
    EXPECT_EQ(child<QLabel>("TXT1")->text(), "") << shorter;
  }
}

TEST_F(KapNavigation, ClickAndSelectionChangeInEitherOrderGiveTheSameListing) {
  auto* tree = child<QTreeWidget>("TREEVIEW1");
  {
    // With the signals blocked, the window does not hear of the new item, so the click handler is
    // the first to meet it. The signal is sent by hand afterwards to play the other half of the
    // pair.
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(item("01.02 "));
  }
  w->TREEVIEWMOUSEBUTTONDOWN();
  EXPECT_EQ(numbers(), std::vector<std::string>{"01.02.00010"});
  EXPECT_EQ(shown(), "01.02.00010") << "the click shows the group's first position too";
  emit tree->itemSelectionChanged();
  EXPECT_EQ(numbers(), std::vector<std::string>{"01.02.00010"});
  EXPECT_EQ(shown(), "01.02.00010");

  choose("01.01 ");
  // Moves off the first row, because a new listing would show 01.01.00010 again and so give itself
  // away.
  list().setCurrentIndex(list().rows().index(1, 0));
  EXPECT_EQ(shown(), "01.01.00020");
  w->TREEVIEWMOUSEBUTTONDOWN();
  EXPECT_EQ(shown(), "01.01.00020") << "a click on the listed group does nothing";
}

TEST_F(KapNavigation, AColumnClickSortsAscendingAndOneRowDoesNotSort) {
  choose("01.01 ");
  std::vector<std::string> texts = {list().value(0, "SUCH").toString().toStdString(),
                                    list().value(1, "SUCH").toString().toStdString()};
  // The expected order is worked out from the texts themselves, so the test does not depend on the
  // catalogue's wording. Equal texts keep the number order.
  const std::vector<std::string> expected =
      texts[1] < texts[0] ? std::vector<std::string>{"01.01.00020", "01.01.00010"} : numbers();
  // The second click on the same column must not turn the order round.
  for (int click = 0; click < 2; ++click) {
    w->LISTVIEWCOLUMNCLICK(1);
    EXPECT_EQ(numbers(), expected) << click;
    EXPECT_EQ(shown(), expected[0]);
  }
  w->LISTVIEWCOLUMNCLICK(0);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"01.01.00010", "01.01.00020"}));

  choose("01.02 ");
  // A sort ends by showing the first row, as checked above, so a current row that stays at -1
  // proves that none took place.
  list().setCurrentIndex({});
  w->LISTVIEWCOLUMNCLICK(0);
  EXPECT_EQ(list().currentRow(), -1) << "a list of one row is left as it is";
}

TEST_F(KapNavigation, AClickIntoTheListWithoutASelectionAsksWhy) {
  w->LISTVIEWMOUSEBUTTONDOWN();
  EXPECT_TRUE(t.prompter.messages().empty()) << "an empty list says nothing";
  choose("01.01 ");
  // The rows stay and only the selection goes, which separates this case from the empty list
  // before it.
  list().selectionModel()->clearSelection();
  w->LISTVIEWMOUSEBUTTONDOWN();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Warum klicken Sie in ein leeres Feld ?");
}

TEST_F(KapNavigation, TheTermOfATextSearchIsMarkedUntilTheNextGroupListing) {
  w->SETMARKTEXTSUCHE("kabel", false);
  w->DELETELISTVIEW();
  for (const char* number : {"01.01.00010", "01.01.00020"}) {
    // Moves the table to the record first, since its record number is handed over with the row
    // below.
    ASSERT_TRUE(common::seekKey(context.tables.H_Server.get(), number));
    w->ADDLISTVIEWITEMS(number, "", "", context.tables.H_Server->recno());
  }
  auto* mle = child<QPlainTextEdit>("MLE1");
  // The mark is the pane's text selection. It is compared in capitals because the catalogue may
  // write the word differently from the search term.
  EXPECT_EQ(mle->textCursor().selectedText().toUpper(), "KABEL");
  // Changing the row loads another text into the pane, and the term has to be marked there again.
  list().setCurrentIndex(list().rows().index(1, 0));
  EXPECT_EQ(shown(), "01.01.00020");
  EXPECT_EQ(mle->textCursor().selectedText().toUpper(), "KABEL");

  choose("01.01 ");
  EXPECT_EQ(mle->textCursor().selectedText(), "");
}

TEST_F(KapNavigation, AMissKeepsTheShownPositionForTheOptions) {
  choose("01.02 ");
  // The miss empties the pane and disables the option, but the table stays on the record shown
  // before.
  w->GETLPOS("99");
  EXPECT_EQ(pane(), "");
  EXPECT_FALSE(child<QWidget>("CHK1")->isEnabled());
  EXPECT_EQ(current(), "01.02.00010");

  w->GETLPOS("01.02.00010");
  w->LISTKAPITEL("0199");
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(current(), "01.02.00010") << "a group seek that misses goes back to the shown record";
  // Ticking an option redraws the pane from the current record, so it would show a wrong position
  // if the missed seek had left the table elsewhere.
  child<QCheckBox>("CHK2")->click();
  EXPECT_EQ(shown(), "01.02.00010");
}

TEST_F(KapNavigation, TypedDigitsNarrowTheSearchAndARefusedDigitIsRemoved) {
  // The steps build on each other, as the field is not cleared between them. Digits are matched
  // without the dots: "0102" finds 01.02.00010. "9" would make "01029", which no position begins
  // with, so it is taken out again and the pane stays as it was; the dot is dropped likewise.
  const struct {
    const char* key;
    const char* field;
    const char* shown;
  } steps[] = {{"0", "0", ""},
               {"1", "01", "01.01.00010"},
               {"0", "010", "01.01.00010"},
               {"2", "0102", "01.02.00010"},
               {"9", "0102", "01.02.00010"},
               {".", "0102", "01.02.00010"}};
  for (const auto& step : steps) {
    type(step.key);
    EXPECT_EQ(field(), step.field) << step.key;
    EXPECT_EQ(shown(), step.shown) << step.key;
  }
  EXPECT_EQ(current(), "01.02.00010");
  child<QCheckBox>("CHK2")->click();
  EXPECT_EQ(shown(), "01.02.00010") << "the refused digit left the shown position current";

  child<QLineEdit>("SLE1")->clear();
  // Group 02.01 exists in the catalogue, so a search for "0201" would have moved the pane. That it
  // still shows 01.02.00010 proves that no search ran, and the digits are left in the field.
  context.settings.Katalog = "02";
  type("0201");
  EXPECT_EQ(shown(), "01.02.00010") << "another catalogue code searches nothing";
  EXPECT_EQ(field(), "0201");
}

TEST_F(KapNavigation, ScannedCodes) {
  // The scanner hands the field its code in one piece.
  const auto scan = [&](const char* code) {
    // Replaces the whole text at once, unlike type(), which sends key after key and would pass
    // through every shorter text.
    child<QLineEdit>("SLE1")->setText(QString::fromLatin1(code));
    w->EDITCHANGE();
  };
  child<QCheckBox>("CHK10")->click();
  scan("2550102000");
  EXPECT_EQ(pane(), "") << "shorter than a position number: nothing yet";
  // The fourth to twelfth digits, 0102 and 00010, spell the position 01.02.00010.
  scan("2550102000107");
  EXPECT_EQ(shown(), "01.02.00010");
  EXPECT_EQ(child<QLineEdit>("SLE1")->selectedText(), "2550102000107") << "the next scan replaces it";
  EXPECT_TRUE(t.prompter.messages().empty());

  // Switching the option off empties the field; switching it on again starts the next scan from
  // there.
  child<QCheckBox>("CHK10")->click();
  EXPECT_EQ(field(), "");
  child<QCheckBox>("CHK10")->click();
  scan("12345678901");
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "undefinierte GTIN");
  // The message gives the length of the code, 11, and then the code itself.
  EXPECT_EQ(t.prompter.messages()[0].text, "11\r\n12345678901");
  // One digit is lost, just as when a typed digit finds nothing, and the position shown before
  // stays.
  EXPECT_EQ(field(), "1234567890") << "searched as entered and refused";
  EXPECT_EQ(shown(), "01.02.00010");
}

}  // namespace
