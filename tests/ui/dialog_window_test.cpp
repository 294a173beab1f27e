/*
 * Tests the dialog base class on real windows: Esc, Enter, F1 and close requests, resize rules,
 * stored geometry, and the helpers that show a window only after its set-up agrees. SampleDialog
 * builds a 600 x 400 window with named controls and rules, and the expected rectangles below are
 * worked out from its numbers. SearchDialog and ModeDialog add handler slots that count their
 * calls, so a test can tell a handled key from a closed window. The fixture supplies window
 * settings held in memory and a prompter that records its messages.
 */
#include "ui/dialog_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <fstream>

#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"
#include "tests/support_qt/url_catcher.h"
#include "ui/list_view.h"

namespace {

// A dialog built as the windows of the programs are: absolute controls with names, resize rules, set-up.
class SampleDialog : public ui::DialogWindow {
  Q_OBJECT

 public:
  // The order of the steps counts: controls are created, named and placed first, then their rules
  // are registered, then setupLayout runs, and only then are two rules changed by control name.
  // The built size and positions are the base from which the tests reckon growth. The design size
  // is left out where a test does not look at scaling.
  SampleDialog(QWidget* owner, common::Context& context, ui::FilterKind kind, std::optional<QSize> design = {})
      : DialogWindow(owner, context, "Sample_wnd", kind) {
    setWindowTitle("Leistungs-Nr.");
    resize(600, 400);
    m_text = new QTextEdit(this);
    m_text->setObjectName("MLE1");
    m_text->setGeometry(10, 40, 580, 90);
    m_text->setPlainText("Kabel NYM-J 3x1,5 mm² auf Putz verlegen, inkl. Befestigungsmaterial.");
    m_list = new ui::ListView(this);
    m_list->setObjectName("DATALISTVIEW1");
    m_list->setGeometry(10, 140, 580, 160);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName("SLE1");
    m_entry->setGeometry(10, 10, 150, 24);
    auto* label = new QLabel("Dieses Fenster kann beliebig vergrößert werden", this);
    label->setObjectName("TXT1");
    label->setGeometry(10, 310, 300, 24);
    auto* check = new QCheckBox("Stückliste einblenden", this);
    check->setObjectName("CHK1");
    check->setGeometry(10, 340, 200, 24);
    m_search = new QPushButton("Suchen", this);
    m_search->setObjectName("PSHSUCH");
    m_search->setGeometry(400, 360, 90, 28);
    connect(m_search, &QPushButton::clicked, this, [this] { ++searchClicks; });
    m_cancel = new QPushButton("Beenden", this);
    m_cancel->setObjectName("PSHCANCEL");
    m_cancel->setGeometry(500, 360, 90, 28);

    ui::DYNALIGNMENT(m_text, "WIDTH_AND_HEIGHT");
    ui::DYNALIGNMENT(m_list, "WIDTH_AND_HEIGHT");
    ui::DYNALIGNMENT(label, "Y");
    ui::DYNALIGNMENT(check, "Y");
    ui::DYNALIGNMENT(m_search, "X_AND_Y");
    ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
    setupLayout(design);
    // The text and the list stand one above the other, so they share the height growth. With
    // yDivisor 2, a window 30 higher gives 15 to each, and the list also has to move down by the
    // text's share.
    AENDER_ADYNCONTROL({{.name = "MLE1", .rule = "WH", .xDivisor = 1, .yDivisor = 2, .factor = 1},
                        {.name = "DATALISTVIEW1", .rule = "ZWH", .xDivisor = 1, .yDivisor = 2, .factor = 1}});
    m_list->CREATELVCOLUMNS({{"Menge", "M_MENGE", 6, 0},
                             {"Bezeichnung", "EL_BEZ", 15, 0},
                             {"Type", "EL_TYP", 12, 0},
                             {"Preis", "EL_PREIS", 8, 1}},
                            "EL_RECNO");
    // Each row holds five values for four columns; the last one goes with the EL_RECNO named after
    // the column list.
    m_list->FILLLISTVIEW({{"1,00", "Abzweigdose", "AP 7", "1,35", 4},
                          {"3,50", "Mantelleitung", "NYM-J 3x1,5", "2,10", 12},
                          {"2,00", "Schellen", "SNAP 10", "0,08", 17}});
  }

  QTextEdit* m_text;
  ui::ListView* m_list;
  QLineEdit* m_entry;
  QPushButton* m_search;
  QPushButton* m_cancel;
  int searchClicks = 0;
};

// The search kind: Esc and Enter handlers.
class SearchDialog : public SampleDialog {
  Q_OBJECT

 public:
  using SampleDialog::SampleDialog;
  int cancels = 0;
  int searches = 0;
  int crs = 0;

 public slots:
  // Only counts and leaves the window open, so a test can see that the handler replaced the
  // default closing.
  void PSHCANCEL() { ++cancels; }
  void PUSHSUCH() { ++searches; }
  void PSHCR() { ++crs; }
};

// A cancel step that ends the window only the second time, as a window with a mode to leave first does.
class ModeDialog : public SampleDialog {
  Q_OBJECT

 public:
  using SampleDialog::SampleDialog;
  int cancels = 0;

 public slots:
  // The first call only counts, the second ends the dialog. The result 2 is neither Rejected (0)
  // nor Accepted (1), which shows that the close came from here.
  void PSHCANCEL() {
    if (++cancels > 1) done(2);
  }
};

// The context is given the prompter, the progress and the settings, so it is declared last:
// members are destroyed in reverse order and the others outlive it.
struct DialogWindowTest : testing::Test {
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  common::MemoryWindowSettings settings;
  common::Context context{prompter, progress};
  DialogWindowTest() {
    context.setWindowSettings(settings);
    settings.setWndMove(true);
  }
};

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void showAndWait(QWidget& w) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

TEST_F(DialogWindowTest, EscCallsTheCancelHandlerOrClosesTheDialog) {
  SearchDialog withHandler(nullptr, context, ui::FilterKind::Resizable);
  showAndWait(withHandler);
  QTest::keyClick(&withHandler, Qt::Key_Escape);
  EXPECT_EQ(withHandler.cancels, 1);
  EXPECT_TRUE(withHandler.isVisible());

  // This class has a button named PSHCANCEL but no slot of that name, so Esc must fall back to
  // rejecting the dialog.
  SampleDialog without(nullptr, context, ui::FilterKind::Resizable);
  showAndWait(without);
  QTest::keyClick(&without, Qt::Key_Escape);
  EXPECT_FALSE(without.isVisible());
  EXPECT_EQ(without.result(), QDialog::Rejected);
}

TEST_F(DialogWindowTest, ACloseRequestIsTheCancelStepWhereTheWindowAsksForIt) {
  ModeDialog routed(nullptr, context, ui::FilterKind::EscOnly);
  routed.routeCloseToCancel();
  showAndWait(routed);
  // close() returns false because the request was turned into the cancel step, and that step kept
  // the window open.
  EXPECT_FALSE(routed.close());
  EXPECT_EQ(routed.cancels, 1);
  EXPECT_TRUE(routed.isVisible()) << "the cancel step left only the mode";
  routed.close();
  EXPECT_EQ(routed.cancels, 2);
  EXPECT_FALSE(routed.isVisible());
  EXPECT_EQ(routed.result(), 2);

  // Without routeCloseToCancel the same slot is passed over and the window simply closes.
  ModeDialog plain(nullptr, context, ui::FilterKind::EscOnly);
  showAndWait(plain);
  EXPECT_TRUE(plain.close());
  EXPECT_EQ(plain.cancels, 0);
  EXPECT_FALSE(plain.isVisible());
}

TEST_F(DialogWindowTest, EnterCallsTheSearchHandlerOnlyInTheKindsThatHaveOne) {
  SearchDialog search(nullptr, context, ui::FilterKind::ResizableWithSearchKey);
  showAndWait(search);
  search.m_entry->setFocus();
  QTest::keyClick(search.m_entry, Qt::Key_Return);
  search.m_search->setFocus();
  // The keypad's Enter is a different key code from Return; both must reach the handler, one from
  // the entry field and one from a focused button, hence the count of 2.
  QTest::keyClick(search.m_search, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(search.searches, 2);
  EXPECT_EQ(search.searchClicks, 0);  // Enter on a focused button does not press it
  EXPECT_TRUE(search.isVisible());

  // The position window's kind has the handler, yet Enter does nothing and closes nothing.
  SearchDialog position(nullptr, context, ui::FilterKind::Resizable);
  showAndWait(position);
  position.m_cancel->setFocus();
  QTest::keyClick(position.m_cancel, Qt::Key_Return);
  QTest::keyClick(&position, Qt::Key_Return);
  EXPECT_EQ(position.searches, 0);
  EXPECT_EQ(position.cancels, 0);
  EXPECT_TRUE(position.isVisible());
  // Qt makes the push buttons of a dialog autoDefault unless told otherwise, and Enter would then
  // press one of them.
  for (auto* button : position.findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
  }

  SearchDialog material(nullptr, context, ui::FilterKind::EscAndEnter);
  // The window also has PUSHSUCH, so the zero count below shows that the named handler takes its
  // place instead of being called in addition.
  material.setEnterHandler("PSHCR");
  showAndWait(material);
  QTest::keyClick(&material, Qt::Key_Return);
  EXPECT_EQ(material.crs, 1);
  EXPECT_EQ(material.searches, 0);
}

TEST_F(DialogWindowTest, ControlsFollowTheirRulesAndTheMinimumSizeHolds) {
  SampleDialog w(nullptr, context, ui::FilterKind::Resizable);
  showAndWait(w);
  EXPECT_EQ(w.minimumSize(), QSize(600, 400));
  w.resize(640, 430);
  w.SETDYNCONTROLS(true);
  // Height growth 30 shared in halves: the text grows by 15, the list moves 15 down and grows by 15.
  EXPECT_EQ(w.m_text->geometry(), QRect(10, 43, 620, 105));
  // The top is 140 + 15 for the text's growth + 3, the same 3 by which the text stands below its
  // built top of 40. The button moves by the full growth: 500 + 40 and 360 + 30.
  EXPECT_EQ(w.m_list->geometry(), QRect(10, 158, 620, 175));
  EXPECT_EQ(w.m_cancel->geometry(), QRect(540, 390, 90, 28));
  // The minimum size stops the shrinking at 600 x 400, so the sizes return to the built ones while
  // the text's top stays at 43.
  w.resize(300, 200);
  EXPECT_EQ(w.size(), QSize(600, 400));
  w.SETDYNCONTROLS(true);
  EXPECT_EQ(w.m_text->geometry(), QRect(10, 43, 580, 90));
  EXPECT_EQ(w.m_cancel->geometry(), QRect(500, 360, 90, 28));
}

TEST_F(DialogWindowTest, ResizeBeforeSetUpMovesNothing) {
  class Bare : public ui::DialogWindow {
   public:
    // Registers a rule but never calls setupLayout, so there is no base size to reckon growth
    // from. The button therefore stays at x 200 although the window becomes 100 wider.
    explicit Bare(common::Context& c) : DialogWindow(nullptr, c, "Bare_wnd", ui::FilterKind::Resizable) {
      resize(300, 200);
      button = new QPushButton("OK", this);
      button->setObjectName("PSHOK");
      button->setGeometry(200, 160, 80, 24);
      REGISTERDYNCONTROL(button, "X");
    }
    QPushButton* button;
  } w(context);
  w.show();
  w.resize(400, 260);
  EXPECT_EQ(w.button->geometry(), QRect(200, 160, 80, 24));
  EXPECT_FALSE(w.dynamicLayout().currentSize());
}

// Width and height are held to the built size separately: a stored 700 x 350 opens as 700 x 400. A
// stored x of 0 leaves the position alone even with y 30, and all zeros give the built size.
TEST_F(DialogWindowTest, StoredGeometryIsRestoredUnlessSmallerThanBuilt) {
  struct Case {
    common::WindowGeometry stored;
    QSize size;
    QPoint position;  // (-1, -1): left where it was
  } cases[] = {
      {{40, 30, 700, 450}, {700, 450}, {40, 30}},
      {{40, 30, 500, 300}, {600, 400}, {40, 30}},
      {{0, 30, 700, 350}, {700, 400}, {-1, -1}},
      {{0, 0, 0, 0}, {600, 400}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // Saved in capitals while the window is called Sample_wnd: the settings must find the entry
    // without regard to case.
    settings.saveGeometry("SAMPLE_WND", c.stored);
    SampleDialog w(nullptr, context, ui::FilterKind::ResizableWithSearchKey, QSize(600, 400));
    EXPECT_EQ(w.size(), c.size);
    EXPECT_EQ(w.minimumSize(), QSize(600, 400));
    if (c.position.x() >= 0) {
      EXPECT_EQ(w.pos(), c.position);
    }
  }
  // The loop's last case left zeros stored, so this window opens at its built 600 x 400. Against
  // the design size that gives the scales 600 / 500 = 1.2 and 400 / 320 = 1.25.
  SampleDialog w(nullptr, context, ui::FilterKind::ResizableWithSearchKey, QSize(500, 320));
  EXPECT_DOUBLE_EQ(w.scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(w.scaleY(), 1.25);
  w.move(25, 35);
  w.resize(650, 420);
  w.storeGeometry();
  EXPECT_EQ(settings.loadGeometry("Sample_wnd"), (common::WindowGeometry{25, 35, 650, 420}));
}

using testing_support::UrlCatcher;

TEST_F(DialogWindowTest, F1OpensTheWindowsHelpPageOrSaysThereIsNone) {
  testing_support::TempDir program;
  context.folders.program = program.path();
  UrlCatcher catcher;
  // Page requests go to the catcher, so the test opens no browser and can read the URL.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  SampleDialog w(nullptr, context, ui::FilterKind::EscOnly);
  showAndWait(w);
  QTest::keyClick(&w, Qt::Key_F1);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Hilfe");

  std::filesystem::create_directories(program / "resources" / "help");
  // The unnamed stream closes at the end of the statement, so the page is on disk before F1 is
  // pressed again.
  std::ofstream(program / "resources" / "help" / "Sample_wnd.html") << "<html></html>";
  QTest::keyClick(&w, Qt::Key_F1);
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls[0].toLocalFile().toStdString(), (program / "resources/help/Sample_wnd.html").string());
  EXPECT_EQ(prompter.messages().size(), 1u);
}

TEST_F(DialogWindowTest, SetUpDecidesWhetherTheWindowIsShown) {
  QWidget owner;
  // A set-up that answers false must destroy the window: the pointer is null and the owner keeps
  // no child.
  QPointer<SampleDialog> refused =
      ui::showAfterSetup(std::make_unique<SampleDialog>(&owner, context, ui::FilterKind::EscOnly),
                         [](SampleDialog&) { return false; });
  EXPECT_TRUE(refused.isNull());
  EXPECT_TRUE(owner.findChildren<SampleDialog*>().empty());

  QPointer<SampleDialog> shown =
      ui::showAfterSetup(std::make_unique<SampleDialog>(&owner, context, ui::FilterKind::EscOnly),
                         [](SampleDialog& w) { return w.windowName() == "Sample_wnd"; });
  ASSERT_FALSE(shown.isNull());
  EXPECT_TRUE(shown->isVisible());
  shown->close();
  QTest::qWait(0);
  // The closed window is deleted through a deferred event, which is delivered here by hand because
  // no event loop ends in the test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());

  // The empty result tells a refused set-up from a dialog that ran and was rejected.
  EXPECT_EQ(ui::execAfterSetup(std::make_unique<SampleDialog>(&owner, context, ui::FilterKind::EscOnly),
                               [](SampleDialog&) { return false; }),
            std::nullopt);
  // The timer has to be set beforehand, since execAfterSetup blocks until the dialog ends; it
  // fires inside the modal loop and accepts the dialog there.
  QTimer::singleShot(0, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->accept();
  });
  EXPECT_EQ(ui::execAfterSetup(std::make_unique<SampleDialog>(&owner, context, ui::FilterKind::EscOnly),
                               [](SampleDialog&) { return true; }),
            QDialog::Accepted);
}

TEST_F(DialogWindowTest, DynalignmentNeedsAWindowWithTheLayout) {
  QDialog plain;
  auto* edit = new QLineEdit(&plain);
  ui::DYNALIGNMENT(edit, "X_AND_Y");  // no effect, no failure

  SampleDialog w(nullptr, context, ui::FilterKind::Resizable);
  // Two entries each for the pairs, one for each Y.
  EXPECT_EQ(w.dynamicLayout().entries().size(), 10u);
  // The ten are 2 each for text, list and both buttons and 1 each for label and check box.
  // Changing the rule by name replaced the text's first entry with WH and left its second as
  // HEIGHT.
  EXPECT_EQ(w.dynamicLayout().entries()[0].name, "MLE1");
  EXPECT_EQ(w.dynamicLayout().entries()[0].rule, "WH");
  EXPECT_EQ(w.dynamicLayout().entries()[1].rule, "HEIGHT");
}

TEST_F(DialogWindowTest, RendersTheSampleDialogForReview) {
  SampleDialog w(nullptr, context, ui::FilterKind::ResizableWithSearchKey);
  showAndWait(w);
  w.resize(720, 470);
  w.SETDYNCONTROLS(true);
  // The picture goes to the build folder and stays there after the test. Only its being saved and
  // not empty is checked, not what it shows.
  const std::filesystem::path folder = std::filesystem::path(QOR_BUILD_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  const QString file = QString::fromStdString((folder / "window_layer_sample_dialog.png").string());
  ASSERT_TRUE(w.grab().save(file));
  EXPECT_TRUE(std::filesystem::file_size(file.toStdString()) > 0);
}

}  // namespace

#include "dialog_window_test.moc"
