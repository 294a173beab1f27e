/*
 * Checks the raw material surcharge calculator together with the article list it opens. Values are
 * typed into the named fields, RECHNE works out the surcharge, and the list can fill the same
 * fields from an article. An article taken this way stays attached only while its own values are
 * unchanged, which the second test follows step by step. The list window is also tested by itself
 * for a kind without articles, a click without a selection and an empty article table.
 */
#include "viewer/article/kuprech_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <memory>

#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/test_context.h"
#include "ui/list_view.h"
#include "viewer/article/kabel_wnd.h"

namespace {

class KuprechWndTest : public ::testing::Test {
 protected:
  KuprechWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
    // The quotation must be in the settings before open(), because SETUP takes the start values of
    // the fields from there.
    context.settings.rawMaterials.quotations[0].quotation = 700;
  }
  ~KuprechWndTest() override {
    window.reset();
    common::DATABASECLOSE(context.tables);
  }

  // A refused SETUP is recorded as a failure here, but the window is returned all the same.
  viewer::KUPRECH_WND* open() {
    window = std::make_unique<viewer::KUPRECH_WND>(nullptr, context);
    EXPECT_TRUE(window->SETUP());
    return window.get();
  }
  // qobject_cast passes null through, so an unknown name and a control of another type both end at
  // the failure below instead of crashing.
  QString text(const char* name) const {
    QWidget* control = window->findChild<QWidget*>(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    ADD_FAILURE() << name;
    return {};
  }
  void type(const char* name, const QString& value) { window->findChild<QLineEdit*>(name)->setText(value); }

  testing_support::TestContext t;
  common::Context& context = t.context;
  std::unique_ptr<viewer::KUPRECH_WND> window;
};

TEST_F(KuprechWndTest, StartValuesAndTheCalculation) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(window->windowTitle(), "Rohstoff-Zuschlag-Berechnung");
  EXPECT_TRUE(t.prompter.messages().empty());
  auto* kinds = window->findChild<QComboBox*>("100");
  ASSERT_EQ(kinds->count(), 4);
  EXPECT_EQ(text("100"), "CU");
  EXPECT_EQ(text("102"), "150");
  EXPECT_EQ(text("103"), "700");
  EXPECT_EQ(text("107"), "100");
  EXPECT_EQ(text("105"), "1");
  EXPECT_EQ(text("108"), "1");
  EXPECT_FALSE(window->findChild<QLineEdit*>("105")->isEnabled());
  EXPECT_TRUE(window->findChild<QCheckBox*>("104")->isChecked());
  EXPECT_TRUE(window->findChild<QPushButton*>("PSHSUCH")->isEnabled()) << "articles are there";
  // SETUP needs the article table only to decide whether the search button is enabled, and must
  // not leave it open.
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server)) << "closed again at once";

  type("106", "96");
  type("108", "100");
  // The quotation plus 1 percent less the basis is 700 * 1.01 - 150 = 557, also shown scaled down
  // as 5,57 and 0,00557. A weight of 96 times 0.00557 gives 0,5347. Quantity and price unit are
  // both 100, so the amount is the same, rounded to 0,53.
  window->RECHNE();
  EXPECT_EQ(text("140"), "557");
  EXPECT_EQ(text("146"), "5,57");
  EXPECT_EQ(text("147"), "0,00557");
  EXPECT_EQ(text("141"), "0,5347");
  EXPECT_EQ(text("148"), "0,53");

  // Another kind replaces basis and quotation; the article values stay.
  kinds->setCurrentIndex(1);
  // Setting the index from code does not emit activated, the signal of a user's choice, so it is
  // sent by hand.
  emit kinds->activated(1);
  EXPECT_EQ(text("102"), "230");
  EXPECT_EQ(text("103"), "230");
  EXPECT_EQ(text("106"), "96");
  EXPECT_EQ(text("140"), "2,3") << "recalculated: 230 + 1 % − 230";

  window->PSHCANCEL();
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(KuprechWndTest, AnArticleFromTheListAndChangingItsValues) {
  ASSERT_NE(open(), nullptr);
  QStringList listed;
  // PSHSUCH blocks while the list is open, so the timer has to be set before the call. The
  // double-click takes the selected article and closes the list, which lets PSHSUCH return.
  QTimer::singleShot(0, [&] {
    auto* list = qobject_cast<viewer::KABEL_WND*>(QApplication::activeModalWidget());
    ASSERT_NE(list, nullptr);
    listed << list->windowTitle();
    auto* view = list->findChild<ui::ListView*>("100");
    listed << QString::number(view->model()->rowCount());
    list->LISTVIEWMOUSEBUTTONDOUBLECLICK();
  });
  window->PSHSUCH();
  EXPECT_EQ(listed, (QStringList{"Artikelsuche nach Rohstoffart 1", "1"}));
  EXPECT_EQ(text("145"), "Mantelleitung grau NYM-J3x1,5");
  EXPECT_EQ(text("106"), "1200");
  EXPECT_EQ(text("107"), "1");
  EXPECT_EQ(text("108"), "1");
  EXPECT_EQ(text("102"), "150");
  EXPECT_EQ(text("154"), "1");
  EXPECT_TRUE(t.prompter.messages().empty()) << "taking the article says nothing";
  // The weight of 1200 times 0.00557 is 6.684, and with price unit and quantity both 1 it is shown
  // as 6,68.
  EXPECT_EQ(text("148"), "6,68") << "recalculated after the list";

  type("102", "160");
  type("108", "5");
  EXPECT_FALSE(text("145").isEmpty()) << "basis and needed quantity keep the article";
  // The weight belongs to the article, so changing it drops the article and says why. The price
  // unit is changed next, but with no article attached there is nothing left to report.
  type("106", "1100");
  EXPECT_TRUE(text("145").isEmpty());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Sie haben das Rohstoffgewicht geändert. Der gewählte Artikel wurde gelöscht, da die aktuellen Werte "
            "nicht den Werten des gewählten Artikels entsprechen.");
  type("107", "10");
  EXPECT_EQ(t.prompter.messages().size(), 1u) << "no article left to clear";
}

TEST_F(KuprechWndTest, TheListOfAKindAndItsSorting) {
  viewer::KABEL_WND list(nullptr, context);
  // A kind without articles still opens the list, with a count of 0. Only an article table without
  // any records makes SETUP refuse, as the last part shows.
  ASSERT_TRUE(list.SETUP("2"));
  EXPECT_EQ(list.findChild<QLabel*>("106")->text(), "0") << "no article with aluminium in slot 1";
  list.LISTVIEWMOUSEBUTTONDOUBLECLICK();
  EXPECT_TRUE(t.prompter.messages().empty()) << "nothing to take from an empty list";
  EXPECT_FALSE(common::SERVER_OK(context.tables.A_Server));

  viewer::KABEL_WND copper(nullptr, context);
  ASSERT_TRUE(copper.SETUP("1"));
  auto* view = copper.findChild<ui::ListView*>("100");
  // The list has a row but none is selected, so the double-click is answered with a message; in
  // the empty list above it was silently ignored.
  view->clearSelection();
  copper.LISTVIEWMOUSEBUTTONDOUBLECLICK();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "Warum klicken Sie in ein leeres Feld ?");

  // The table and its memo file are removed together and the table is created anew without
  // records.
  for (const char* file : {"ELDANORM.DBF", "ELDANORM.FPT"}) std::filesystem::remove(context.folders.data / file);
  testing_support::createAndOpen(context.folders.data / "ELDANORM.DBF", common::catalog::DBSTRUC_ELDANORM());
  t.prompter.clear();
  viewer::KABEL_WND empty(nullptr, context);
  EXPECT_FALSE(empty.SETUP("1"));
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Daten");
  EXPECT_EQ(t.prompter.messages()[0].text, "Es wurden noch keine Artikel-Daten eingelesen !");
}

TEST_F(KuprechWndTest, Screenshot) {
  ASSERT_NE(open(), nullptr);
  type("106", "96");
  window->RECHNE();
  window->show();
  const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  // The test only requires that the picture can be saved; its content is not compared with
  // anything.
  EXPECT_TRUE(window->grab().save(folder + "/kuprech_wnd.png"));
}

}  // namespace
