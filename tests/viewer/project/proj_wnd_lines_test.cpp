// The line commands of the project window: quantity, moves, delete, change and the bill display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "dbf/index_files.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "viewer/project/proj_wnd.h"
#include "viewer/project/proeinzel_wnd.h"
#include "viewer/project/przeile_wnd.h"

namespace {

using testing_support::ProjectRow;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Runs a real project window on a project written to a temporary folder. Rows are addressed in two
// ways: click() and doubleClick() take view rows counted from 0, while field() and selectedRecno()
// use record numbers counted from 1, so view row 2 is record 3.
class ProjWndLines : public ::testing::Test {
 protected:
  ProjWndLines() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    // Ten characters is the length of the numbers load() writes, such as 01.01.0010.
    context.edition.POSNR_LAENGE = 10;
  }
  ~ProjWndLines() override {
    // The window is destroyed before the tables it shows are closed.
    w.reset();
    common::DATABASECLOSE(context.tables);
  }

  // The project P with a head row and positions "01.01.0010" ... (MENGE n, EP 10), loaded.
  void load(int positions) {
    // A catalogue that is already open is kept.
    if (!context.tables.H_Server) testing_support::openCatalogue(context, {.number = "01.01.0010", .ae = 30, .mat = 10});
    // The head row takes record 1 and view row 0, so position n sits in view row n and record n +
    // 1.
    std::vector<ProjectRow> rows{{.lposnr = "*T01", .info = "Kopf"}};
    for (int n = 1; n <= positions; ++n) {
      // The number is pieced together from one digit: n = 2 gives 01.01.0020. From n = 10 on it
      // would grow to eleven characters, so load() is meant for up to nine positions.
      rows.push_back({.lposnr = "01.01.00" + std::to_string(n) + "0", .menge = double(n), .ae60 = 30, .lohnstd = 40,
                      .mat = 10, .ep = 10, .info = "Zeile " + std::to_string(n)});
    }
    testing_support::writeProject(t.prompter, context, "P", rows);
    w = std::make_unique<viewer::PROJ_WND>(&owner, context);
    ASSERT_TRUE(w->SETUP());
    w->LADEPROJEKT("P", "DBF");
    // The mouse helpers need visible rows, because they aim at the rectangle the view has laid out
    // for a row.
    w->show();
    // Drops what loading reported, so a test sees just the messages of its own steps.
    t.prompter.clear();
  }
  QTreeView* lines() { return w->findChild<QTreeView*>("DATALISTVIEW1"); }
  QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
  QLineEdit* quantity() { return w->findChild<QLineEdit*>("SLE4"); }
  QSpinBox* spinner() { return w->findChild<QSpinBox*>("VS1"); }
  // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
  // not to the view.
  QPoint rowPoint(int row) { return lines()->visualRect(lines()->model()->index(row, 0)).center(); }
  void click(int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(lines()->viewport(), button, {}, rowPoint(row));
    QTest::mouseRelease(lines()->viewport(), button, {}, rowPoint(row));
  }
  void doubleClick(int row) {
    // A plain click comes first so that the row is chosen before the double click reaches it.
    click(row);
    QTest::mouseDClick(lines()->viewport(), Qt::LeftButton, {}, rowPoint(row));
  }
  // Moves the record pointer of the table the window itself works on, so the current record has
  // changed after each call.
  std::string field(std::uint32_t recno, const char* name) {
    EXPECT_TRUE(context.tables.D_Server->goTo(recno));
    return common::alltrim(common::fieldText(*context.tables.D_Server, name));
  }
  Messages messages() const {
    Messages out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  QWidget owner;
  std::unique_ptr<viewer::PROJ_WND> w;
};

TEST_F(ProjWndLines, TheQuantityIsStoredWithinWhatMengeHolds) {
  load(2);
  doubleClick(1);
  ASSERT_TRUE(quantity()->isEnabled());
  EXPECT_EQ(quantity()->text(), "1");
  quantity()->setText("100000");
  // A refused value leaves the record as it was and puts the stored quantity back into the field.
  w->SLEBETRAGPSHCR();
  EXPECT_EQ(messages(), (Messages{{"Eingabewert", "Der eingegebene Wert ist nicht erfassbar."}}));
  EXPECT_EQ(quantity()->text(), "1");
  EXPECT_EQ(field(2, "MENGE"), "1.000");

  quantity()->setText("9999,999");
  w->SLEBETRAGPSHCR();
  EXPECT_EQ(field(2, "MENGE"), "9999.999");
  EXPECT_EQ(field(2, "EP"), "10.0000");
  // A stored quantity ends the editing, and another change needs a new double click.
  EXPECT_FALSE(quantity()->isEnabled());
  // The total follows the new quantity: 9999.999 x 10 = 99999.99 for the first position, plus 2 x
  // 10 = 20 for the second, gives 100019.99. The head row adds nothing.
  EXPECT_EQ(w->findChild<QLabel*>("TXT102")->text(), "100019,99");
}

TEST_F(ProjWndLines, OneClickMovesTheLineOnceAndNeverOntoAHeadRow) {
  load(3);
  click(3);
  EXPECT_EQ(w->selectedRecno(), 4u);
  // The line in record 4 changes places with the one in record 3, and the spinner and the
  // selection follow it to 3.
  spinner()->stepBy(1);  // the up arrow
  EXPECT_EQ(spinner()->value(), 3);
  // The value already equals the selected record, so nothing may move. A second exchange would
  // carry the line on to record 2.
  w->VERTICALSPIN(3);  // the second event of the same click
  EXPECT_EQ(field(3, "INFO"), "Zeile 3");
  EXPECT_EQ(field(4, "INFO"), "Zeile 2");
  EXPECT_EQ(w->selectedRecno(), 3u);
  EXPECT_EQ(w->findChild<QLabel*>("TXT501")->text(), "3");

  click(1);
  // Record 2 lies right below the head row, so the move is refused and the spinner goes back from
  // the tried value to 2.
  spinner()->stepBy(1);
  EXPECT_EQ(messages(), (Messages{{"SatzTausch", "Position kann nicht in ein Textfeld verschoben werden!"}}));
  EXPECT_EQ(spinner()->value(), 2);
  EXPECT_EQ(field(2, "INFO"), "Zeile 1");
}

TEST_F(ProjWndLines, DeletingALineAndATableHeldElsewhere) {
  load(3);
  doubleClick(2);
  ASSERT_TRUE(button("PSHDELZEILE")->isEnabled());
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  t.prompter.answer(true);
  button("PSHDELZEILE")->click();
  EXPECT_EQ(messages().front().second, "Soll die aktuelle Zeile (3) wirklich gelöscht werden ?");
  EXPECT_EQ(lines()->model()->rowCount(), 3);
  // The former record 4 has closed up into the gap, so no deleted row remains in between.
  EXPECT_EQ(field(3, "INFO"), "Zeile 3");

  const std::filesystem::path path = common::calc::projectTablePath(context, "P");
  // A process of its own holds the table, as another user would. The static pointer keeps it open
  // after the function has returned, until the process is released.
  testing_support::ChildProcess other([path] {
    static std::unique_ptr<dbf::Table> held;
    return dbf::Table::open(path, {}, held).isOk();
  });
  ASSERT_TRUE(other.ready());
  doubleClick(2);
  t.prompter.answer(true);
  button("PSHDELZEILE")->click();
  other.release();
  EXPECT_TRUE(common::SERVER_OK(context.tables.D_Server)) << "the window works on, on the project opened shared";
  EXPECT_TRUE(context.tables.D_Server->exclusive() == false);
  // The refused deletion leaves the head and both remaining positions in place.
  EXPECT_EQ(lines()->model()->rowCount(), 3);
}

TEST_F(ProjWndLines, ChangingAHeadRowAsksAndAPositionOpensTheLineChangeWindow) {
  load(1);
  doubleClick(0);
  t.prompter.answer(false);
  w->PSHCHANGEZEILE();
  EXPECT_EQ(messages().front().first, "Text-Änderung");

  doubleClick(1);
  QString shown;
  // The change window is modal and blocks PSHCHANGEZEILE, so the check is queued beforehand and
  // runs in the dialog's own event loop. It has to close the dialog, or the call would not return.
  // If another window is active, shown stays empty and the comparison fails.
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<viewer::PRZEILE_WND*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = dialog->windowTitle() + "|" + dialog->findChild<QLabel*>("TXT1")->text().trimmed() + "|" +
            dialog->findChild<QLineEdit*>("SLE3")->text();
    dialog->PSHCANCEL();
  });
  w->PSHCHANGEZEILE();
  EXPECT_EQ(shown, "Projektdaten ändern P|01.01.0010|1");
  EXPECT_FALSE(button("PSHCHANGEZEILE")->isEnabled());
}

TEST_F(ProjWndLines, NewOpensTheSingleEntryOnTheProjectAndReloadsItAfterwards) {
  load(1);
  ASSERT_TRUE(dbf::createIndexFile(context.folders.data / "INPOS.CDX", "LPOSNR", *context.tables.H_Server, {}));
  QString shown;
  QTimer poll;  // the set-up runs events before the dialog is shown
  QObject::connect(&poll, &QTimer::timeout, [&shown] {
    auto* dialog = qobject_cast<viewer::PROEINZEL_WND*>(QApplication::activeModalWidget());
    // Ticks before the dialog is up are ignored, and so are those after it has been read once.
    if (!dialog || !shown.isEmpty()) return;
    shown = dialog->findChild<QLabel*>("TXT101")->text().trimmed();
    dialog->PSHCANCEL();
  });
  // The timer must run before the click, which returns only when the dialog has been closed.
  poll.start(10);
  button("PSHNEUZEILE")->click();
  poll.stop();
  EXPECT_EQ(shown, "P") << (messages().empty() ? "" : messages().front().first + ": " + messages().front().second);
  EXPECT_EQ(lines()->model()->rowCount(), 2) << "the project is loaded again";
}

// The single entry sends REFRESHDATALISTVIEW after each save while it is still open.
TEST_F(ProjWndLines, TheRowCountFollowsEveryRefreshOfTheLines) {
  load(2);
  auto* count = w->findChild<QLabel*>("170");
  ASSERT_NE(count, nullptr);
  // The count includes the head row: one head and two positions make 3.
  EXPECT_EQ(count->text(), "3");
  dbf::Table& table = *context.tables.D_Server;
  // The row is appended straight to the shared table, so the window learns of it only through the
  // refresh that follows.
  ASSERT_TRUE(table.appendBlank().isOk());
  ASSERT_TRUE(table.putString("LPOSNR", "01.01.0010").isOk());
  ASSERT_TRUE(table.commit().isOk());
  w->REFRESHDATALISTVIEW();
  EXPECT_EQ(count->text(), "4");
  EXPECT_EQ(lines()->model()->rowCount(), 4);
  // The spinner's limit must grow with the rows, or the new last line could not be reached by
  // moving.
  EXPECT_EQ(spinner()->maximum(), 4);
}

TEST_F(ProjWndLines, TheBillOfALineIsShownAndAFailedOpeningKeepsTheCatalogue) {
  load(1);
  ASSERT_TRUE(dbf::createIndexFile(context.folders.data / "INPOS.CDX", "LPOSNR", *context.tables.H_Server, {}));
  testing_support::openPreTexts(context, {{"01.01.1", "Vortext"}});
  click(0, Qt::RightButton);
  EXPECT_TRUE(messages().empty()) << "a head row shows nothing";
  click(1, Qt::RightButton);
  ASSERT_FALSE(messages().empty()) << "the bill tables are missing";
  ASSERT_TRUE(common::SERVER_OK(context.tables.H_Server)) << "reopened after the failed opening closed it";
  // The tables must come back with their index orders too, not just open.
  EXPECT_GT(context.tables.H_Server->orderCount(), 0u);
  ASSERT_TRUE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_GT(context.tables.VT_Server->orderCount(), 0u);
  // The window and the tables are given up before the demo catalogue takes the place of the small
  // one.
  w.reset();
  common::DATABASECLOSE(context.tables);

  testing_support::buildDemoCatalogue(context, t.dir.path() / "demo");
  // This project has no head row, so its position is in view row 0.
  testing_support::writeProject(t.prompter, context, "D", {{.lposnr = "02.01.00010", .menge = 1, .ep = 1}});
  w = std::make_unique<viewer::PROJ_WND>(&owner, context);
  ASSERT_TRUE(w->SETUP());
  w->LADEPROJEKT("D", "DBF");
  w->show();
  t.prompter.clear();
  click(0, Qt::RightButton);
  // The bill is found by its caption, the position number, since other messages may have been
  // recorded as well.
  const auto shown = std::find_if(t.prompter.messages().begin(), t.prompter.messages().end(),
                                  [](const auto& message) { return message.caption == "02.01.00010"; });
  ASSERT_NE(shown, t.prompter.messages().end()) << messages().size();
  const std::string& text = shown->text;
  // A result of 0 from rfind started at 0 means that the text begins with the column titles.
  EXPECT_EQ(text.rfind("Artikel|Menge|Bezeichnung1|Type|Preis|AE60\r\n", 0), 0u) << text;
  // The title line accounts for one of the four line ends, which leaves three for the lines below
  // it.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
}

}  // namespace
