/*
 * Exercises the online correction window on small tables written to a temporary folder. The
 * fixture prepares the catalogue tables and one update table, and open() passes the name of that
 * table and a date to SETUP. Button 103 starts the run and PSHCANCEL interrupts it, after which
 * the tests look at the window, the remaining files and the log.
 */
#include "viewer/update/korronl_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/catalog/structures.h"
#include "tests/support/file_text.h"
#include "tests/support/table_rows.h"
#include "tests/support/test_context.h"
#include "tests/viewer/update/shell_dialog.h"

namespace {

namespace fs = std::filesystem;

class KorrOnlWndTest : public ::testing::Test {
 protected:
  // The folders come first, since the table paths are taken from them. Of the two update records,
  // 01.01 matches the record in QOR.DBF and 01.02 has no counterpart there.
  KorrOnlWndTest() {
    testing_support::makeFolders(t.context, t.dir.path());
    testing_support::writeTable(t.context.folders.data / "QOR.DBF", common::catalog::DBSTRUC_QOR(),
                                {{{"LPOSNR", "01.01"}}}, {{"INPOS", "LPOSNR+ILN+LFDNR+KATALOG"}});
    testing_support::writeTable(t.context.folders.data / "VORTEXT.DBF", common::catalog::DBSTRUC_VORTEXT(), {},
                                {{"INVOR", "VT_ID"}});
    testing_support::writeTable(temp("UPLEISTUNG.DBF"), common::catalog::DBSTRUC_QOR(),
                                {{{"LPOSNR", "01.01"}, {"MAT", "1.00"}}, {{"LPOSNR", "01.02"}}});
  }
  fs::path temp(const char* name) const { return t.context.folders.temp / name; }
  viewer::KORRONL_WND* open() {
    window = std::make_unique<viewer::KORRONL_WND>(nullptr, t.context);
    EXPECT_TRUE(window->SETUP(std::vector<std::string>{"UPLEISTUNG.DBF"}, "20231001"));
    return window.get();
  }
  template <class Control>
  Control* control(const char* name) const {
    auto* found = window->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  testing_support::TestContext t;
  std::unique_ptr<viewer::KORRONL_WND> window;
};

TEST_F(KorrOnlWndTest, SetupListsTheTablesAndTheirRecordCount) {
  open();
  EXPECT_TRUE(control<QPushButton>("103")->isEnabled());
  // The date 20231001 passed to SETUP is shown as day, month and year.
  EXPECT_EQ(control<QLabel>("114")->text(), "01.10.2023");
  ASSERT_EQ(control<QListWidget>("102")->count(), 1);
  // Selecting row 0 brings up the record count of its table, which is 2 for the records written by
  // the fixture.
  window->LISTBOXSELECT(0);
  EXPECT_EQ(control<QLabel>("107")->text(), "2");

  // UPARTIKEL.DBF was never written, so SETUP returns false and the start button stays disabled.
  viewer::KORRONL_WND missing(nullptr, t.context);
  EXPECT_FALSE(missing.SETUP(std::vector<std::string>{"UPARTIKEL.DBF"}, "20231001"));
  EXPECT_FALSE(missing.findChild<QPushButton*>("103")->isEnabled());
}

TEST_F(KorrOnlWndTest, ClosingDuringTheRunStopsItFirst) {
  open()->show();
  t.prompter.answer(false);
  t.prompter.declineUnasked();
  // Queued before the click, the timer fires while click() is still busy with the run. Both cancel
  // calls therefore arrive in the middle of it.
  QTimer::singleShot(0, window.get(), [this] {
    window->PSHCANCEL();
    window->PSHCANCEL();
  });
  control<QPushButton>("103")->click();
  EXPECT_FALSE(window->isVisible()) << "closed once the run had stopped";
  // The context outlives the run, so its cancel flag must not be left set. The update table is
  // gone after an interrupted run too, and the log names the manual stop.
  EXPECT_FALSE(t.context.cancel);
  EXPECT_FALSE(fs::exists(temp("UPLEISTUNG.DBF")));
  EXPECT_NE(testing_support::fileText(t.context.folders.temp / "Protokoll_Korrektur_Online.txt")
                .find("Der Vorgang wurde manuell abgebrochen !"),
            std::string::npos);
}

TEST_F(KorrOnlWndTest, ShellOpensItWithTheTablesOfTheUpdateCheck) {
  const auto correction = [](viewer::STANDARDSHELLWINDOW& shell) {
    // Calls the shell through its ShellRequests base; the table named here is the one the fixture
    // put into the temp folder.
    static_cast<common::ShellRequests&>(shell).KORREKTUR({"UPLEISTUNG.DBF"}, "20231001");
  };
  EXPECT_EQ(testing_support::dialogOpenedByShell(t.context, correction), "viewer::KORRONL_WND");
}

TEST_F(KorrOnlWndTest, Screenshot) {
  open()->show();
  const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(window->grab().save(folder + "/korronl_wnd.png"));
}

}  // namespace
