// The check-digit calculator and the construction-time recalculation as windows on the demo catalogue.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <memory>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/find_control.h"
#include "viewer/article/pruezi_wnd.h"
#include "viewer/article/rechbau_wnd.h"

namespace {

using testing_support::control;

// The windows are locals of the tests and are therefore gone before the fixture's destructor
// closes the tables. The temp folder is set up here because the recalculation writes its log
// there.
class ArticleToolsWnd : public ::testing::Test {
 protected:
  ArticleToolsWnd() {
    std::filesystem::create_directories(t.dir.path() / "temp");
    context.folders.temp = t.dir.path() / "temp";
    testing_support::buildDemoCatalogue(context, t.dir.path() / "data/");
  }
  ~ArticleToolsWnd() override { common::DATABASECLOSE(context.tables); }

  // The same helper reads labels and line edits: a label of that name is tried first, and anything
  // else is expected to be a line edit.
  static QString text(QWidget& w, const char* name) {
    if (auto* label = w.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
    return control<QLineEdit>(w, name)->text();
  }
  // Caption and text are joined with a colon. Reading does not clear the prompter, so a test that
  // wants to count afresh calls clear() itself.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& m : t.prompter.messages()) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
};

TEST_F(ArticleToolsWnd, CheckDigitsFollowTheTyping) {
  viewer::PRUEZI_WND w(nullptr, context);
  ASSERT_TRUE(w.SETUP());
  w.show();
  EXPECT_EQ(text(w, "105"), "Geben Sie die Zahlenfolgen 7 oder 12 stellig ein.");
  auto* start = control<QLineEdit>(w, "100");
  // The keys arrive one by one and each changes the result: six digits give nothing, the seventh
  // gives the check digit. For 9010210 the digits weighted 3,1,3,1,3,1,3 add up to 37, and 3 is
  // missing to 40.
  QTest::keyClicks(start, "901021");
  EXPECT_EQ(text(w, "106"), "");
  QTest::keyClicks(start, "0");
  EXPECT_EQ(text(w, "106"), "3");
  QTest::keyClicks(start, "1");
  EXPECT_EQ(text(w, "106"), "") << "an eighth digit clears";
  // With twelve digits the weights start with 1: the sum is 89, so the check digit is 1.
  start->setText("400638133393");
  EXPECT_EQ(text(w, "106"), "1");

  start->setText("9010210");
  // Both ends belong to the range, so 9010210 to 9010212 gives three entries. The last one sums to
  // 43 and gets check digit 7.
  QTest::keyClicks(control<QLineEdit>(w, "101"), "9010212");
  auto* list = control<QListWidget>(w, "109");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(2)->text(), "9010212 7");
  EXPECT_TRUE(text(w, "105").startsWith("3 Prüfziffern generiert !"));
  // An end below the start is refused in the text line only; the entries generated before are not
  // removed.
  control<QLineEdit>(w, "101")->setText("9010200");
  EXPECT_EQ(text(w, "105"), "der Nummernkreis ist null oder negativ !");
  EXPECT_EQ(list->count(), 3) << "the list stays";

  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(ArticleToolsWnd, RecalculationFromThePercentageToTheLog) {
  viewer::RECHBAU_WND w(nullptr, context);
  // A fixed clock replaces the current time, so the run does not depend on when the test is
  // executed.
  w.setClock(testing_support::sampleSaveTime);
  ASSERT_TRUE(w.SETUP());
  w.show();
  EXPECT_EQ(text(w, "103"), "7");
  EXPECT_FALSE(control(w, "102")->isEnabled());
  auto* percent = control<QLineEdit>(w, "107");
  // Input above the limit is replaced by the limit while typing. The factor is 1 + 14.999 / 100 =
  // 1.14999, shown as 1,150.
  QTest::keyClicks(percent, "20");
  EXPECT_EQ(percent->text(), "14.999");
  EXPECT_EQ(text(w, "113"), "1,150");
  percent->setText("5");
  // Button 110 turns the increase into a reduction: 5 percent now gives 1 - 0.05 = 0,950. Button
  // 109 below switches back, so 10 percent gives 1,1000.
  QTest::mouseClick(control(w, "110"), Qt::LeftButton);
  EXPECT_EQ(text(w, "113"), "0,950");
  EXPECT_TRUE(control(w, "102")->isEnabled());
  // Zero percent would be a factor of 1 and change nothing, so the start button is locked.
  percent->setText("0");
  EXPECT_FALSE(control(w, "102")->isEnabled());

  percent->setText("10");
  QTest::mouseClick(control(w, "109"), Qt::LeftButton);
  // A refused question must end the run: the question remains the only message, with no report of
  // a calculation.
  t.prompter.answer(false);
  QTest::mouseClick(control(w, "102"), Qt::LeftButton);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Wichtige Anfrage !");
  EXPECT_TRUE(t.prompter.messages()[0].text.starts_with("Die Bauzeit wird mit dem Faktor 1,1000 multipliziert."));

  // The prompter is cleared so that index 0 is again the question and index 1 the report that
  // follows the accepted run.
  t.prompter.clear();
  t.prompter.answer(true);
  QTest::mouseClick(control(w, "102"), Qt::LeftButton);
  ASSERT_GE(t.prompter.messages().size(), 2u);
  EXPECT_EQ(messages()[1], "Hinweis: Berechnung ist erfolgt.");
  EXPECT_TRUE(std::filesystem::exists(context.folders.temp / "Prot_BerechBau.txt"));
  EXPECT_TRUE(control(w, "102")->isEnabled());

  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ArticleToolsWnd, AnEmptyConstructionTableOpensNoRecalculation) {
  {
    // zap() removes the records but keeps the table, so SETUP finds a readable table without
    // content. It is closed again before the window opens it for itself.
    common::TableObject times = common::OPEN_SERVER(t.prompter, context, context.folders.data / "BAUZEIT.DBF", false);
    ASSERT_TRUE(times->zap().isOk());
    common::CLOSE_SERVER(t.prompter, times);
  }
  viewer::RECHBAU_WND w(nullptr, context);
  EXPECT_FALSE(w.SETUP());
  EXPECT_EQ(messages(), (std::vector<std::string>{"Daten: Bauzeiten wurden noch nicht eingelesen !"}));
}

}  // namespace
