// The head dialog and the project window's save and open commands of semicolon project files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "common/project/head_dialog.h"
#include "common/tables/table_objects.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "viewer/project/kopf_wnd.h"
#include "viewer/project/proj_wnd.h"

namespace {

namespace fs = std::filesystem;
using common::project::ProjectHead;

// Runs act on the head dialog once it is shown modally.
void onHeadDialog(std::function<void(viewer::KOPF_WND&)> act) {
  // The modal dialog blocks its caller, so this has to be called before the command that opens it.
  // A zero timer runs in whichever event loop is active and queues itself again until the dialog
  // is the active modal window. The action is captured by copy, since this function has long
  // returned by then.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<viewer::KOPF_WND*>(QApplication::activeModalWidget())) {
      act(*dialog);
    } else {
      onHeadDialog(act);
    }
  });
}

void press(viewer::KOPF_WND& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

// Supplies a project whose head is a single date row, followed by one position. The tests use that
// row to tell an incomplete head from a complete one, and count the rows of the table file to see
// whether a command wrote anything.
struct HeadWindowTest : ::testing::Test {
  HeadWindowTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 30, .mat = 100});
    testing_support::writeProject(t.prompter, context, "SUMME",
                                  {{.lposnr = "*T01", .info = "17.12.2026", .pproz = "0"},
                                   {.lposnr = "01.02.0030", .menge = 2, .ep = 42.5, .info = "Dose rund", .pproz = ""}});
  }
  QString text(QWidget& w, const char* name) {
    // The name is tried as a label, then as a line edit, and finally taken for a plain text edit
    // without a check, so it must belong to one of these three kinds.
    if (auto* label = w.findChild<QLabel*>(name)) return label->text();
    if (auto* edit = w.findChild<QLineEdit*>(name)) return edit->text();
    return w.findChild<QPlainTextEdit*>(name)->toPlainText();
  }
  fs::path projectFolder() { return context.folders.data / "Projekt"; }

  // Declared first because context refers into it.
  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  QWidget owner;
};

TEST_F(HeadWindowTest, AnEmptyHeadShowsTheDefaultsAndSavesThemWithThePlaceholder) {
  ProjectHead head;
  viewer::KOPF_WND dialog(&owner, context);
  // The dialog is given the address of the caller's head, and that head has to outlive it.
  ASSERT_TRUE(dialog.SETUP(&head));
  EXPECT_EQ(dialog.windowTitle(), "Projektkopf");
  EXPECT_EQ(dialog.findChild<QDateEdit*>("101")->date(), QDate::currentDate());
  EXPECT_EQ(text(dialog, "114"), "QOR-Viewer");
  EXPECT_EQ(text(dialog, "115"), "ANSI");
  EXPECT_EQ(text(dialog, "116"), "1");
  EXPECT_EQ(text(dialog, "102"), "");
  EXPECT_EQ(text(dialog, "100"), QString::fromUtf8(common::project::kHeadTextPrompt.data()));
  EXPECT_FALSE(dialog.findChild<QPushButton*>("117")->isEnabled());

  // Typed as key events, because the decimal comma is turned into a point during input.
  QTest::keyClicks(dialog.findChild<QLineEdit*>("102"), "4,2");
  EXPECT_EQ(text(dialog, "102"), "4.2");
  // exec() blocks, so the press is queued first. With the dialog as its context, the timer is
  // dropped if the dialog is destroyed.
  QTimer::singleShot(0, &dialog, [&] { press(dialog, "PSHSAVE"); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  ASSERT_EQ(head.size(), 7u);
  // Entry 3 belongs to field 102, and entry 6 is the long text, stored with its prompt if nobody
  // changed it.
  EXPECT_EQ(head[3].text, "4.2");
  EXPECT_EQ(head[6].text, std::string(common::project::kHeadTextPrompt));
}

TEST_F(HeadWindowTest, TheDeleteBoxEmptiesTheHeadOnYesAndEscOrACloseChangesNothing) {
  // The fourth entry, 7, is the value that shows in field 102, which tells below whether the
  // fields were emptied.
  const ProjectHead kept = {{"01.01.2020", "0"}, {"X", "0"}, {"ANSI", "0"}, {"7", "0"}, {"T", "0"}, {"1", "0"}};
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    ProjectHead head = kept;
    viewer::KOPF_WND dialog(&owner, context);
    dialog.SETUP(&head);
    // The question comes up inside the click, so the answer must already be waiting.
    t.prompter.answer(yes);
    dialog.findChild<QCheckBox*>("110")->click();
    EXPECT_EQ(t.prompter.messages().back().text, "Wollen Sie den Projekt-Kopf wirklich löschen ?");
    EXPECT_EQ(dialog.findChild<QCheckBox*>("110")->isChecked(), yes) << "No unticks the box";
    EXPECT_EQ(text(dialog, "102"), yes ? "" : "7");
    QTimer::singleShot(0, &dialog, [&] { press(dialog, "PSHSAVE"); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // Both rounds save. After Yes the saved head is empty, and after No its entries are still
    // there.
    EXPECT_EQ(head.empty(), yes);
  }

  const std::function<void(viewer::KOPF_WND&)> ends[] = {
      [](viewer::KOPF_WND& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
      [](viewer::KOPF_WND& dialog) { dialog.close(); },
  };
  for (const auto& end : ends) {
    ProjectHead head = kept;
    viewer::KOPF_WND dialog(&owner, context);
    dialog.SETUP(&head);
    // An edit is made first, so an unchanged head proves that it was dropped and not that there
    // was nothing to save.
    dialog.findChild<QLineEdit*>("103")->setText("neu");
    QTimer::singleShot(0, &dialog, [&] { end(dialog); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(head, kept);
  }
}

TEST_F(HeadWindowTest, TheWindowEditsTheHeadRowsOfTheOpenProject) {
  viewer::PROJ_WND w(&owner, context);
  ASSERT_TRUE(w.SETUP());
  w.LADEPROJEKT("SUMME", "DBF");
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (const auto end : {+[](viewer::KOPF_WND& dialog) { press(dialog, "PSHCANCEL"); },
                         +[](viewer::KOPF_WND& dialog) { dialog.close(); }}) {
    onHeadDialog(end);
    w.PSHPRJKOPF();
    EXPECT_EQ(testing_support::projectRows(context, "SUMME").size(), 2u) << "a close is no save";
  }

  onHeadDialog([](viewer::KOPF_WND& dialog) {
    dialog.findChild<QLineEdit*>("103")->setText("Titel");
    press(dialog, "PSHSAVE");
  });
  w.PSHPRJKOPF();
  const auto rows = testing_support::projectRows(context, "SUMME");
  // Seven head rows take the place of the single old one, and the position follows them: 7 + 1 =
  // 8.
  ASSERT_EQ(rows.size(), 8u);
  // The date of the old head row is carried over and not replaced by today's.
  EXPECT_EQ(rows[0].second, "17.12.2026");
  // Entry 4 belongs to field 103, the one edited above.
  EXPECT_EQ(rows[4].second, "Titel");
  EXPECT_EQ(rows[5].second, "1");
  EXPECT_EQ(rows[6].second, std::string(common::project::kHeadTextPrompt));
}

TEST_F(HeadWindowTest, SavingAsTemplateWritesTheFileAndOpeningItBuildsTheProject) {
  viewer::PROJ_WND w(&owner, context);
  ASSERT_TRUE(w.SETUP());
  w.LADEPROJEKT("SUMME", "DBF");
  QPushButton* save = w.findChild<QPushButton*>("PSHSAVEPROJEKT");
  // Cancel at the first question ends the command and leaves the button disabled. A click would
  // then do nothing, so the saves below call PSHSAVEPROJEKT directly.
  t.prompter.answer(common::Answer::Cancel);
  save->click();
  EXPECT_FALSE(save->isEnabled());

  t.prompter.clear();
  // No selects the template file and Yes, further down, the copy as a table. The head dialog and
  // the file choice follow inside the same call, so all replies are prepared in advance.
  t.prompter.answer(common::Answer::No);
  onHeadDialog([](viewer::KOPF_WND& dialog) { press(dialog, "PSHCANCEL"); });
  t.prompter.choose(projectFolder() / "Vorlage.PRJ");
  w.PSHSAVEPROJEKT();
  EXPECT_EQ(t.prompter.messages().back().caption, "Projekt schreiben");
  EXPECT_TRUE(save->isEnabled());
  // Opened in binary mode so that the carriage returns survive. getline removes just the line
  // feed, which is why the expected lines end in \r.
  std::ifstream in(projectFolder() / "Vorlage.PRJ", std::ios::binary);
  std::string first, head;
  std::getline(in, first);
  std::getline(in, head);
  EXPECT_EQ(first, "LPOSNR;LOHNSTD;MATPROZ;MAT;MENGE;EP;INFO;PLOHN;PPROZ;RECNO;AE60\r");
  // One head row is no head: the default head with today's date is written.
  const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  // Six values follow the V. The fourth of them is empty, as field 102 is in a default head.
  EXPECT_EQ(head, "V;" + today + ";QOR-Viewer;ANSI;;Projekt-Name;1\r");

  // The copy as a table; an existing one is replaced only after a question.
  t.prompter.clear();
  t.prompter.answer(common::Answer::Yes);
  t.prompter.choose(projectFolder() / "Kopie.DBF");
  w.PSHSAVEPROJEKT();
  EXPECT_EQ(t.prompter.messages().back().text, "Projekt-Daten wurden kopiert !");
  // The table copy takes over the head row and the position as they are, without filling up the
  // head.
  EXPECT_EQ(testing_support::projectRows(context, "Kopie").size(), 2u);
  t.prompter.clear();
  t.prompter.answer(common::Answer::Yes);
  t.prompter.choose(projectFolder() / "Kopie.DBF");
  // The second answer belongs to the question whether the existing copy may be replaced. Refusing
  // it ends the command, so two messages are recorded and none reports a copy.
  t.prompter.answer(false);
  w.PSHSAVEPROJEKT();
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages().back().caption, "Projekt kopieren");

  // A template chosen elsewhere loads the Projekt folder's file of that name.
  t.prompter.clear();
  t.prompter.answerFiles(common::ChosenFiles{{fs::path("/anderswo/Vorlage.PRJ")}});
  t.prompter.answer(true);
  w.PSHOPENPRJ();
  EXPECT_TRUE(w.findChild<QCheckBox*>("CHK11")->isChecked());
  EXPECT_EQ(w.findChild<QLabel*>("TXT101")->text(), "Vorlage");
  // The six head values of the template become six rows, and with the position that makes 7.
  EXPECT_EQ(testing_support::projectRows(context, "Vorlage").size(), 7u);
  EXPECT_EQ(w.APROJEKT().size(), 6u);
}

}  // namespace
