// The text search dialog on the demo catalogue, opened from the main window as its button does.
#include "basic/search/tsuch_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "tests/basic/main_window/kap_view_fixture.h"

namespace {

using namespace basic_test;

struct TsuchWnd : KapView {
  TsuchWnd() { t.prompter.clear(); }
  // Ends a dialog that a test left open. PSHCANCEL during a run only stops the run, so a second
  // call is made to close the dialog.
  ~TsuchWnd() override {
    if (dialog) {
      context.cancel = true;
      dialog->PSHCANCEL();
      dialog->PSHCANCEL();
    }
  }
  void open() {
    // The main window creates the dialog as its own child, so it can be found there by type.
    w->PSHSUCH();
    dialog = w->findChild<basic::TSUCH_WND*>();
    ASSERT_NE(dialog, nullptr);
  }
  template <class T>
  T* control(const char* name) {
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void terms(const char* first, const char* second = "") {
    // setText emits textChanged as typing does, so the search button follows these values.
    control<QLineEdit>("SLE1")->setText(QString::fromUtf8(first));
    control<QLineEdit>("SLE2")->setText(QString::fromUtf8(second));
  }
  std::vector<std::string> listed() {
    // The hits are shown in the main window's list, not in the dialog; NUM is trimmed for the
    // comparison.
    auto* list = child<ui::ListView>("LISTVIEW1");
    std::vector<std::string> out;
    for (int row = 0; row < list->rows().rowCount(); ++row) {
      out.push_back(list->value(row, "NUM").toString().trimmed().toStdString());
    }
    return out;
  }
  // Runs f at the first moment the run lets window events through.
  void duringTheRun(std::function<void()> f) { QTimer::singleShot(0, dialog, std::move(f)); }

  // Turns null by itself when the dialog is deleted, which is how the tests see that it is gone.
  QPointer<basic::TSUCH_WND> dialog;
};

TEST_F(TsuchWnd, SearchIsEnabledByTwoCharactersInEitherField) {
  open();
  // Length is counted per field and includes blanks: "k" with "d" is not enough, while " k" and
  // two blanks are.
  const struct {
    const char* first;
    const char* second;
    bool enabled;
  } cases[] = {{"k", "", false}, {"", "d", false}, {"k", "d", false}, {"ka", "", true},
               {"", "do", true}, {" k", "", true}, {"", "  ", true}};
  auto* search = control<QPushButton>("PUSHSUCH");
  EXPECT_FALSE(search->isEnabled());
  terms("k");
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_TRUE(listed().empty()) << "Enter searches only while Suchen is enabled";
  for (const auto& c : cases) {
    terms(c.first, c.second);
    EXPECT_EQ(search->isEnabled(), c.enabled) << "'" << c.first << "' '" << c.second << "'";
  }
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(dialog->grab().save(folder + "/basic_tsuch_wnd.png"));
}

TEST_F(TsuchWnd, ASearchFillsTheMainListAndBeendenHandsTheSearchButtonBack) {
  auto* such = child<QPushButton>("PSHSUCH");
  // A position outside the expected hits is shown first, so a catalogue record moved by the search
  // would be noticed.
  show("02.01.00020");
  open();
  EXPECT_FALSE(such->isEnabled());
  EXPECT_TRUE(w->registeredChildren().size() == 1);
  EXPECT_TRUE(control<QRadioButton>("RDB1")->isChecked());
  EXPECT_EQ(dialog->windowTitle(), "Textsuche");
  terms("kabel");
  dialog->PUSHSUCH();
  EXPECT_EQ(listed(), (std::vector<std::string>{"01.01.00010", "01.01.00020"}));
  EXPECT_EQ(current(), "02.01.00020") << "the catalogue stands where it stood";
  EXPECT_NE(pane().find("01.01.00010"), std::string::npos) << "the first hit is shown";
  EXPECT_TRUE(control<QLineEdit>("SLE1")->isEnabled());

  control<QPushButton>("PSHCANCEL")->click();
  EXPECT_TRUE(such->isEnabled());
  EXPECT_TRUE(listed().empty()) << "the hits go with their mark";
  EXPECT_GT(context.windowSettings().loadGeometry("TSUCH_WND").width, 0) << "the geometry is stored";
  EXPECT_TRUE(w->registeredChildren().empty());
  // The deletion may wait for the event loop, so events run before the pointer is tested.
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(TsuchWnd, BeendenDuringARunStopsItAndEnterStartsNoSecondRun) {
  open();
  // "e" provides the matches but is too short to enable the search; "ee" meets the two-character
  // rule.
  terms("e");
  control<QLineEdit>("SLE2")->setText("ee");
  control<QCheckBox>("CHK1")->setChecked(true);
  bool lockedDuringTheRun = false;
  // The run has to process events for this to fire, since PUSHSUCH below returns only when the run
  // is over.
  duringTheRun([&] {
    // Terms, option and search button are locked during a run; RDB2 and PSHCANCEL stay usable.
    lockedDuringTheRun = dialog->running() && !control<QLineEdit>("SLE1")->isEnabled() &&
                         !control<QWidget>("PUSHSUCH")->isEnabled() && !control<QWidget>("CHK1")->isEnabled() &&
                         control<QWidget>("RDB2")->isEnabled() && control<QWidget>("PSHCANCEL")->isEnabled();
    // A nested run would change the list, whose size is checked afterwards.
    QTest::keyClick(dialog, Qt::Key_Return);
    control<QPushButton>("PSHCANCEL")->click();
  });
  dialog->PUSHSUCH();
  EXPECT_TRUE(lockedDuringTheRun);
  EXPECT_FALSE(dialog->running());
  // Five positions hold an "e": the flag is tested at the fifth, which is then left out.
  EXPECT_EQ(listed().size(), 4u) << "one run, stopped";
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
  EXPECT_FALSE(child<QPushButton>("PSHSUCH")->isEnabled());

  control<QPushButton>("PSHCANCEL")->click();
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(child<QPushButton>("PSHSUCH")->isEnabled());
}

TEST_F(TsuchWnd, ClosingTheMainWindowDuringARunStopsTheRunThenClosesDialogAndTables) {
  w->show();
  open();
  terms("en");  // in all five positions
  context.switches.closeWithoutQuestion = true;
  bool tablesOpenWhileRunning = false;
  duringTheRun([&] {
    // done only makes the run stop: dialog and tables are still there when it returns, because the
    // search that reads them is still further up the call stack.
    w->done(2);
    tablesOpenWhileRunning = common::SERVER_OK(context.tables.H_Server) && !dialog.isNull();
  });
  dialog->PUSHSUCH();
  EXPECT_TRUE(tablesOpenWhileRunning) << "nothing closes under the run";
  EXPECT_EQ(listed().size(), 4u) << "the run stopped";
  // The window closes only after the run has ended, so this waits in the event loop until the
  // dialog is gone.
  QTRY_VERIFY(dialog.isNull());
  EXPECT_FALSE(common::SERVER_OK(context.tables.H_Server));
  EXPECT_FALSE(w->isVisible());
}

TEST_F(TsuchWnd, TheArticleSearchBuildsItsIndexesAndLeavesTheOrdersAsTheyWere) {
  const fs::path referenceIndex = data / "INREFNUM.CDX";
  const fs::path lineIndex = data / "INMATNUM.CDX";
  // Both index files are removed, so their presence afterwards proves that the search built them.
  fs::remove(referenceIndex);
  fs::remove(lineIndex);
  // Gives the tag name of the order a table currently follows.
  const auto tag = [](const common::TableObject& table) { return table->orderFile(table->order())->tagName(); };
  const std::string articleOrder = tag(context.tables.A_Server);
  open();
  auto* suppliers = control<QComboBox>("CMB1");
  ASSERT_GT(suppliers->count(), 1);
  control<QRadioButton>("RDB2")->click();
  EXPECT_EQ(dialog->windowTitle(), "Durchsuche Material");
  EXPECT_TRUE(suppliers->isEnabled());
  // Entries start with the supplier's code, so the prefix finds GH01 whatever name follows.
  suppliers->setCurrentIndex(suppliers->findText("GH01", Qt::MatchStartsWith));
  terms("NYM-J 3X1,5");
  dialog->PUSHSUCH();
  EXPECT_EQ(listed(), (std::vector<std::string>{"01.01.00010", "02.01.00020"}));
  EXPECT_TRUE(platform::fileExists(referenceIndex));
  EXPECT_TRUE(platform::fileExists(lineIndex));
  EXPECT_EQ(tag(context.tables.C_Server), "INREF");
  EXPECT_EQ(tag(context.tables.M_Server), "INMAT");
  EXPECT_EQ(tag(context.tables.A_Server), articleOrder);
  auto* list = child<ui::ListView>("LISTVIEW1");
  EXPECT_EQ(list->value(0, "SUCH").toString(), QString::fromUtf8("NYM-J 3x1,5 mm² NYM-J 3X1,5"));
  control<QRadioButton>("RDB1")->click();
  EXPECT_EQ(dialog->windowTitle(), "Durchsuche Leistungen");
  EXPECT_FALSE(suppliers->isEnabled());
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(TsuchWnd, ASingleSupplierStaysDisabledAndIsSearched) {
  {
    // The table is reduced to one supplier and closed before the dialog opens and fills its list
    // from it.
    auto suppliers = common::OPEN_SERVER(t.prompter, context, data / "GHKZ.DBF", false);
    ASSERT_TRUE(suppliers);
    ASSERT_TRUE(suppliers->zap());
    ASSERT_TRUE(suppliers->appendBlank());
    ASSERT_TRUE(suppliers->putString("KZ", "GH01"));
    ASSERT_TRUE(suppliers->putString("GH", "Großhandel 1"));
    suppliers->close();
  }
  open();
  control<QRadioButton>("RDB2")->click();
  EXPECT_EQ(control<QComboBox>("CMB1")->count(), 1);
  // There is nothing to choose, so the box stays disabled; the search below still finds that
  // supplier's articles.
  EXPECT_FALSE(control<QComboBox>("CMB1")->isEnabled());
  terms("NYM-J 3X1,5");
  dialog->PUSHSUCH();
  EXPECT_EQ(listed().size(), 2u);
}

TEST_F(TsuchWnd, WithoutTheBillOfMaterialOnlyPositionsCanBeSearched) {
  // Switched off before the dialog opens, so that its set-up leaves the article search disabled
  // and the supplier list empty.
  context.switches.billOfMaterial = false;
  open();
  EXPECT_FALSE(control<QWidget>("RDB2")->isEnabled());
  EXPECT_EQ(control<QComboBox>("CMB1")->count(), 0);
}

}  // namespace
