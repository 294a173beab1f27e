/*
 * Checks the word picker against an owner that writes down the calls it receives. Selecting a
 * word, by key or mouse, passes it on as FILLSLEAUSWAHL together with the number in SLE1, then
 * starts the search with PUSHSUCH. The owner's methods are invokable by name, so a plain widget
 * without them can stand in as owner too. SETUP registers the picker with its owner, and ending it
 * takes the entry away.
 */
#include "viewer/search/auswahl_wnd.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/test_context.h"
#include "ui/child_registry.h"

namespace {

// The search window as far as the picker sees it.
class SearchOwner : public QWidget, public ui::ChildRegistry {
  Q_OBJECT

 public:
  std::vector<QString> calls;

  Q_INVOKABLE void FILLSLEAUSWAHL(const QString& word, const QString& field) {
    calls.push_back("FILLSLEAUSWAHL " + word + " " + field);
  }
  Q_INVOKABLE void PUSHSUCH() { calls.push_back("PUSHSUCH"); }
};

class AuswahlWndTest : public ::testing::Test {
 protected:
  testing_support::TestContext t;
  SearchOwner owner;
};

TEST_F(AuswahlWndTest, EachSelectionFillsTheFieldAndSearches) {
  viewer::AUSWAHL_WND w(&owner, t.context);
  ASSERT_TRUE(w.SETUP({"Abzweigdose", "Aufputz", "grau"}));
  EXPECT_EQ(w.windowTitle(), "Auswahl-Dialog");
  EXPECT_TRUE(owner.GETCHILD("Auswahl_wnd"));
  auto* field = w.findChild<QLineEdit*>("SLE1");
  auto* list = w.findChild<QListWidget*>("LB1");
  auto* spinner = w.findChild<QScrollBar*>("VSP1");
  EXPECT_EQ(field->text(), "1");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "grau");
  w.show();

  list->setFocus();
  // No row is current yet, so the first Down selects row 0 and not row 1.
  QTest::keyClick(list, Qt::Key_Down);
  spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(field->text(), "2");
  QTest::keyClick(list, Qt::Key_Down);
  // The field is already at 2, the upper end of the spinner, so another step up changes nothing.
  spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(field->text(), "2");
  spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(field->text(), "1");
  // Text set directly is not held to the spinner's range: the 7 reaches the owner as it stands.
  field->setText("7");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(owner.calls, (std::vector<QString>{"FILLSLEAUSWAHL Abzweigdose 1", "PUSHSUCH", "FILLSLEAUSWAHL Aufputz 2",
                                               "PUSHSUCH", "FILLSLEAUSWAHL grau 7", "PUSHSUCH"}));
  EXPECT_EQ(field->maxLength(), 1);
}

TEST_F(AuswahlWndTest, AnOwnerWithoutTheCallsIsLeftAlone) {
  QWidget plain;
  viewer::AUSWAHL_WND w(&plain, t.context);
  w.SETUP({"Kabel", "NYM"});
  // This owner has neither the two methods nor a child registry, so the selection must pass
  // without effect.
  w.findChild<QListWidget*>("LB1")->setCurrentRow(1);
  w.PSHCANCEL();
  EXPECT_EQ(w.result(), 2);
}

TEST_F(AuswahlWndTest, BeendenAndEscUnregister) {
  viewer::AUSWAHL_WND w(&owner, t.context);
  w.SETUP({"Kabel", "NYM"});
  w.show();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), 2);
  EXPECT_FALSE(owner.GETCHILD("AUSWAHL_WND"));

  viewer::AUSWAHL_WND second(&owner, t.context);
  second.SETUP({"Kabel"});
  second.show();
  second.findChild<QPushButton*>("PSHCANCEL")->click();
  EXPECT_FALSE(owner.GETCHILD("AUSWAHL_WND"));
  EXPECT_TRUE(owner.calls.empty());
}

}  // namespace

#include "auswahl_wnd_test.moc"
