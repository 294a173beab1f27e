/*
 * Checks the dialog in which suppliers and options for a price comparison are chosen. SETUP reads
 * the supplier table GHKZ into the list, so a test changes that table first and calls SETUP
 * afterwards. Selecting rows alone does not update the choice; a mouse release in the list makes
 * the dialog take over the selection and enable its OK button. The last test starts the dialog
 * through the shell's menu command, where it runs modally and has to be closed from a timer.
 */
#include "viewer/article/preisvergl_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>

#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/position_tables.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_context.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_window.h"

namespace {

// The dialog is a member, so it is constructed before the constructor body creates folders and
// tables. It reads no supplier until a test calls SETUP.
class PreisverglWndTest : public ::testing::Test {
 protected:
  PreisverglWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    testing_support::buildArticleTables(context);
  }
  ~PreisverglWndTest() override { common::DATABASECLOSE(context.tables); }

  template <class Control>
  Control* control(const char* name) {
    return window.findChild<Control*>(name);
  }
  ui::ListView* list() { return control<ui::ListView>("100"); }
  void clickInList() {
    // The event goes to the viewport because a Qt scroll area receives its mouse events there. A
    // release without a press leaves the selection as the test set it and only lets the dialog
    // evaluate it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &release);
  }

  testing_support::TestContext t;
  common::Context& context = t.context;
  viewer::PREISVERGL_WND window{nullptr, context};
};

TEST_F(PreisverglWndTest, SuppliersInTheOrderOfTheirPlaceAndOkOnlyAfterAClickThatChooses) {
  // Two suppliers join the three of the fixture, which makes five rows. The place is padded to two
  // characters: as plain text "9" would sort after "10", while " 9" sorts before it.
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "GHKZ", [](common::demo::Appender& g) {
    g.add({{"KZ", "GH10"}, {"GH", "Zehn"}, {"POS", "10"}});
    g.add({{"KZ", "GH05"}, {"GH", "Neun"}, {"POS", " 9"}});
  }));
  ASSERT_TRUE(window.SETUP());
  ASSERT_EQ(list()->model()->rowCount(), 5);
  const QStringList codes = {list()->value(0, "KZ").toString(), list()->value(1, "KZ").toString(),
                             list()->value(2, "KZ").toString(), list()->value(3, "KZ").toString(),
                             list()->value(4, "KZ").toString()};
  EXPECT_EQ(codes, (QStringList{"AB1", "GH01", "GH09", "GH05", "GH10"})) << "10 after 9";
  EXPECT_EQ(control<QLabel>("TXT101")->text(), "5");
  EXPECT_FALSE(control<QPushButton>("PSHOK")->isEnabled());
  // Row 1 is selected before row 0, so the expected AB1, GH01 can only come from the list order
  // and not from the order of selection.
  list()->selectionModel()->select(list()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  list()->selectionModel()->select(list()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  clickInList();
  EXPECT_TRUE(control<QPushButton>("PSHOK")->isEnabled());
  EXPECT_EQ(window.options().suppliers, (std::vector<std::string>{"AB1", "GH01"})) << "in list order";
  EXPECT_EQ(control<QLabel>("TXT102")->text(), "2");
  list()->clearSelection();
  // With nothing selected, the same click must take the OK button back.
  clickInList();
  EXPECT_FALSE(control<QPushButton>("PSHOK")->isEnabled());
  // Saving an image does not create missing folders, so the target folder is made first.
  QDir().mkpath(QStringLiteral(QOR_BUILD_DIR "/screenshots"));
  window.grab().save(QStringLiteral(QOR_BUILD_DIR "/screenshots/PREISVERGL_WND.png"));
}

// The codes DXL and RIRE are not offered as suppliers. With only these in the table, the list
// shows one placeholder row, is disabled so that the row cannot be chosen, and the count stays 0.
TEST_F(PreisverglWndTest, OnlyThePublisherAndRireGiveNoSupplier) {
  {
    // The inner block ends the life of this table object before fillTable works on the same table.
    common::TableObject suppliers = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GHKZ.DBF", false);
    ASSERT_TRUE(suppliers && suppliers->zap());
  }
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "GHKZ", [](common::demo::Appender& g) {
    g.add({{"KZ", "DXL"}, {"GH", "Original-Daten"}, {"POS", " 1"}});
    g.add({{"KZ", "RIRE"}, {"GH", "alt"}, {"POS", " 2"}});
  }));
  ASSERT_TRUE(window.SETUP());
  ASSERT_EQ(list()->model()->rowCount(), 1);
  EXPECT_EQ(list()->value(0, "KZ").toString(), "kein GH Eintrag");
  EXPECT_FALSE(list()->isEnabled());
  EXPECT_EQ(control<QLabel>("TXT101")->text(), "0");
}

// While CHK1 is off, CHK4 and CHK5 are both checked and locked. Switching it on unlocks both and
// clears only CHK5; switching it off again restores the locked state, whatever was set in between.
TEST_F(PreisverglWndTest, TheOptionRules) {
  ASSERT_TRUE(window.SETUP());
  auto* listPrices = control<QCheckBox>("CHK1");
  auto* vuzeRaw = control<QCheckBox>("CHK4");
  auto* originalRaw = control<QCheckBox>("CHK5");
  EXPECT_TRUE(control<QCheckBox>("CHK2")->isChecked());
  EXPECT_TRUE(vuzeRaw->isChecked() && !vuzeRaw->isEnabled());
  EXPECT_TRUE(originalRaw->isChecked() && !originalRaw->isEnabled());
  listPrices->click();
  EXPECT_TRUE(vuzeRaw->isChecked() && vuzeRaw->isEnabled());
  EXPECT_TRUE(!originalRaw->isChecked() && originalRaw->isEnabled());
  listPrices->click();
  EXPECT_TRUE(vuzeRaw->isChecked() && !vuzeRaw->isEnabled());
  EXPECT_TRUE(originalRaw->isChecked() && !originalRaw->isEnabled());
  // This box cannot be switched on: the click is answered with a message and the check mark is
  // taken back.
  control<QCheckBox>("CHK6")->click();
  EXPECT_FALSE(control<QCheckBox>("CHK6")->isChecked());
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Programmteil");
  EXPECT_EQ(t.prompter.messages()[0].text, "Dieser Programmteil ist noch nicht funktionsfähig");
}

// Adds nothing to its base; TEST_F uses the name of the fixture class as the name of the suite.
struct GhPreisvergleichCommand : testing_support::ShellFixture {};

TEST_F(GhPreisvergleichCommand, TheShellsMenuCommandOpensTheDialog) {
  testing_support::TempDir dir;
  testing_support::makeFolders(context, dir.path());
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  bool opened = false;
  // The timer has to be set before the command runs. runCommand does not return while the modal
  // dialog is open, so the dialog's own event loop fires the timer, which notes the dialog and
  // closes it.
  QTimer::singleShot(0, [&opened] {
    if (auto* dialog = qobject_cast<viewer::PREISVERGL_WND*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->PSHCANCEL();
    }
  });
  shell.runCommand("GHPREISVERGLEICH");
  EXPECT_TRUE(opened);
  context.switches.closeWithoutQuestion = true;
}

}  // namespace
