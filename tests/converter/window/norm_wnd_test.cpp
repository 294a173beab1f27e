/*
 * Checks the converter window as a whole: what SETUP shows and creates, the update timer, the ways
 * to end the window, and the buttons for header data and protocol. A window is built, set up and
 * then shown, and settings that SETUP reads have to be in place before it. Ending runs through one
 * close request, which asks, cleans the temp folder and stores the session time, or waits while a
 * run is going on. Tests that are not about this question raise closeWithoutQuestion before they
 * end their window.
 */
#include "converter/window/norm_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <fstream>

#include "common/strings/date.h"
#include "tests/converter/converter_fixture.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/update_timer_cases.h"

namespace {

using namespace converter_test;

struct NormWnd : ConverterTest {
  NormWnd() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
  }
  // Each call gives a new window that the test owns and ends. The function passed in stands for
  // the update notice: it counts its calls and answers with noticeCloses, where true asks the
  // window to close.
  std::unique_ptr<converter::NORM_WND> window() {
    return std::make_unique<converter::NORM_WND>(nullptr, context, [this] {
      ++notices;
      return noticeCloses;
    }, startTime);
  }
  template <class T>
  T* child(converter::NORM_WND& window, const char* name) {
    // Searches the whole tree. Where a page has a control of the same name, Qt prefers the one
    // nearer to the window, so SLE1 or FI1 means the window's own.
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  int notices = 0;
  bool noticeCloses = false;
};

TEST_F(NormWnd, SetUpNamesTheDataPathAndPointsAtDatei) {
  // Maintainer mode is what makes CHK11 appear below; it has to be set before SETUP.
  context.settings.maintainerMode = true;
  auto w = window();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("QOR-Zuzo Ravavezur"));
  ASSERT_TRUE(w->SETUP());
  EXPECT_EQ(w->windowTitle().toStdString(), "QOR-Ravavezur * Version 24/04/13 * aktueller Pfad = " + data.string() + "/");
  // isHidden() and not isVisible(): the window is not shown yet, so nothing in it would count as
  // visible.
  for (const char* arrow : {"FI2", "FI3", "FI5", "FI6"}) EXPECT_TRUE(child<QLabel>(*w, arrow)->isHidden()) << arrow;
  EXPECT_FALSE(child<QLabel>(*w, "FI1")->isHidden());
  auto* html = child<QCheckBox>(*w, "CHK11");
  EXPECT_FALSE(html->isHidden());
  // Shown but locked, because no variant has been chosen yet.
  EXPECT_FALSE(html->isEnabled());
  EXPECT_TRUE(child<QCheckBox>(*w, "CHK12")->isHidden());
  EXPECT_EQ(child<QLabel>(*w, "TXT10")->text(),
            QStringLiteral("Ordner für Ziel Dateien wählen/bestätigen oder neu anlegen.\n"
                           "Vorgehensweise: Achten Sie auf den grünen Pfeil !"));
  auto* tabs = w->TAB();
  // Asserted, because the loop below reads the text of six tabs.
  ASSERT_EQ(tabs->count(), 6);
  const QStringList pages = {"INFO", "RIRE-ELDA-NORM", "DATANORM", "GAEB", "CSV", "nur ARTIKEL"};
  for (int page = 0; page < 6; ++page) EXPECT_EQ(tabs->tabText(page), pages[page]);
  EXPECT_FALSE(tabs->isEnabled());
  // SETUP creates its work tables: two in the temp folder, of which the close removes at least
  // MATFIND.DBF, and VEINTRAG.DBF among the data.
  EXPECT_TRUE(fs::exists(temp / "VERGLEICH.DBF"));
  EXPECT_TRUE(fs::exists(temp / "MATFIND.DBF"));
  EXPECT_TRUE(fs::exists(data / "VEINTRAG.DBF"));

  w->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w->grab().save(folder + "/norm_wnd.png"));
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

TEST_F(NormWnd, TheUpdateTimerFollowsItsSettings) {
  for (const testing_support::UpdateTimerCase& c : testing_support::updateTimerCases()) {
    setting("PRGUpdate", c.prgUpdate);
    setting("UpdateDatum", c.updateDatum);
    setting("Intervall", c.intervall);
    setting("URL", c.url);
    // SETUP decides about the timer, so each case needs its own window, made after its settings
    // are stored.
    auto w = window();
    ASSERT_TRUE(w->SETUP());
    EXPECT_EQ(w->updateTimerArmed(), c.armed) << c.prgUpdate << " " << c.updateDatum << " + " << c.intervall << " " << c.url;
    context.switches.closeWithoutQuestion = true;
    w->done(2);
    // Lowered again, so that the next case starts with the same context.
    context.switches.closeWithoutQuestion = false;
  }
}

TEST_F(NormWnd, TheTimerRunsTheNoticeOnceAndANewerProgramClosesTheWindow) {
  // The notice reports that the window has to close, as it does for a newer program.
  noticeCloses = true;
  context.switches.closeWithoutQuestion = true;  // the notice's end asks nothing in this test
  // With this address the timer is armed, which is asserted below before waiting for it.
  setting("URL", testing_support::kUpdateServer);
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  ASSERT_TRUE(w->updateTimerArmed());
  bool closed = false;
  QObject::connect(w.get(), &QDialog::finished, [&closed] { closed = true; });
  w->show();
  // Keeps the event loop running until the window has finished, for three seconds at most; without
  // it the timer could not fire.
  QTRY_VERIFY_WITH_TIMEOUT(closed, 3000);
  // One call and no more: the timer does not start the notice again while the window is closing.
  EXPECT_EQ(notices, 1);
}

TEST_F(NormWnd, NoToTheQuestionKeepsTheWindowAndChangesNothing) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  t.prompter.clear();
  t.prompter.answer(false);
  QTest::mouseClick(child<QPushButton>(*w, "PSHCANCEL"), Qt::LeftButton);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Anfrage");
  EXPECT_EQ(t.prompter.messages()[0].text, "Möchten Sie die Anwendung wirklich beenden ?");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(fs::exists(temp / "MATFIND.DBF"));
  // No must not leave half a close behind: the work files stay and no session time is stored.
  EXPECT_EQ(stored("LastSession"), "");

  // The window's close box takes the same path; Yes closes it and cleans up.
  t.prompter.answer(true);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(fs::exists(temp / "MATFIND.DBF"));
  EXPECT_EQ(stored("LastSession"), "17.12.2026 12:00");
}

TEST_F(NormWnd, BeendenDuringARunOnlyRaisesTheCancelFlag) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  // Pretends that an output is being written. The button then just asks the run to stop, because
  // closing now would take the work tables away from it.
  w->state().LTURN = true;
  t.prompter.clear();
  QTest::mouseClick(child<QPushButton>(*w, "PSHCANCEL"), Qt::LeftButton);
  EXPECT_TRUE(context.cancel);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(t.prompter.messages().empty());

  // Yes to the close box's question: the close waits for the run's end, which ends the window again.
  context.cancel = false;
  // The close box does ask during a run, unlike the button above.
  t.prompter.answer(true);
  w->close();
  EXPECT_TRUE(context.cancel);
  EXPECT_TRUE(w->isVisible());
  // The cleaning up waits too, since the run may still be using these tables.
  EXPECT_TRUE(fs::exists(temp / "MATFIND.DBF"));
  // The flag has to fall before endWindow(), which would otherwise wait for the run again.
  w->state().LTURN = false;
  w->endWindow();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(fs::exists(temp / "MATFIND.DBF"));
  // Still the one question from the close box: the Yes given there is remembered and not asked for
  // a second time.
  EXPECT_EQ(t.prompter.messages().size(), 1u);
}

TEST_F(NormWnd, HeaderDataButtonWithoutVariantShowsOnlyTheNoticeAndEmptiesTheStartNumber) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  auto* number = child<QLineEdit>(*w, "SLE1");
  number->setText("123");
  // Enabled by hand, so that the check at the end can tell that the click turned it off.
  child<QPushButton>(*w, "PSHEXT")->setEnabled(true);
  t.prompter.clear();
  auto* button = child<QPushButton>(*w, "PUSHVK");
  button->setEnabled(true);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Hinweis");
  EXPECT_EQ(t.prompter.messages()[0].text, "Starten Sie die Auswahl der Normenart erneut.\r\nDie geänderten "
                                           "Vorlaufsatz-Parameter müssen neu eingelesen werden.");
  // The number is emptied together with its button, so the user has to choose the variant again,
  // which also reads the changed header data again.
  EXPECT_TRUE(number->text().isEmpty());
  EXPECT_FALSE(child<QPushButton>(*w, "PSHEXT")->isEnabled());
  context.switches.closeWithoutQuestion = true;
  w->close();
}

TEST_F(NormWnd, EnterInTheNumberFieldNeverCloses) {
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  w->show();
  auto* number = child<QLineEdit>(*w, "SLE1");
  // Enabled by hand, since no variant has been chosen that would release the field.
  number->setEnabled(true);
  number->setFocus();
  QTest::keyClicks(number, "123");
  // In a QDialog the Return key normally presses the default button. Here it must neither close
  // the window nor change the number.
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(number->text(), QStringLiteral("123"));
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

TEST_F(NormWnd, ProtocolOpensTheLogOfTheTargetFolderWhenThereIsOne) {
  // Declared before the window, so it is still there when the window is destroyed; the context
  // works with this very object.
  testing_support::RecordingLauncher launcher;
  context.setLauncher(launcher);
  auto w = window();
  ASSERT_TRUE(w->SETUP());
  // Sets the target folder directly, with the closing slash to which the file name is added.
  w->state().CPFAD = (t.dir / "ziel/").string();
  fs::create_directories(t.dir / "ziel");
  t.prompter.clear();
  w->PSHPROT();
  // Without a log file the button does nothing, and it does not tell the user either.
  EXPECT_TRUE(launcher.nothingStarted());
  std::ofstream(t.dir / "ziel/PROTOKOL.TXT") << "Protokoll";
  w->PSHPROT();
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0].filename(), "PROTOKOL.TXT");
  EXPECT_TRUE(t.prompter.messages().empty());
  context.switches.closeWithoutQuestion = true;
  w->done(2);
}

}  // namespace
