// Windows a window owns stay with it: they are dialogs of the owner's window, and a message box raised while
// an owned window is active comes over that window and gives the focus back to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "ui/dialog_window.h"
#include "ui/message_box.h"
#include "ui/qt_prompter.h"

namespace {

struct OwnedWindows : ::testing::Test {
  OwnedWindows() {
    owner.setWindowTitle(QStringLiteral("Anzeige"));
    owner.resize(600, 400);
    owner.show();
    owned.resize(300, 200);
    owned.show();
  }

  // Runs show() while a timer closes the box that comes up; returns that box's owner window and width.
  template <class Show>
  std::pair<QWidget*, int> boxOf(Show show) {
    QPointer<QWidget> boxOwner;
    int width = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxOwner = box->parentWidget();
        width = box->width();
        box->done(QMessageBox::Ok);
      }
    });
    closer.start(10);
    show();
    return {boxOwner.data(), width};
  }

  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  common::Context context{prompter, progress};
  ui::DialogWindow owner{nullptr, context, QStringLiteral("QORV_WND"), ui::FilterKind::Resizable};
  ui::DialogWindow owned{&owner, context, QStringLiteral("KALK_WND"), ui::FilterKind::EscOnly};
};

TEST_F(OwnedWindows, AnOwnedWindowIsADialogOfItsOwner) {
  EXPECT_EQ(owned.parentWidget(), &owner);
  EXPECT_TRUE(owned.isWindow());
  EXPECT_EQ(owned.windowType(), Qt::Dialog);
  ASSERT_NE(owned.windowHandle(), nullptr);
  EXPECT_EQ(owned.windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_FALSE(owned.windowFlags() & Qt::WindowStaysOnTopHint) << "above its owner only, not above every program";
}

TEST_F(OwnedWindows, ABoxOfTheOwnedWindowComesOverItAndGivesTheFocusBack) {
  owned.activateWindow();
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(&owned), 2000);
  // The program's prompter belongs to the shell; the box still goes to the window the user works in.
  QWidget shell;
  ui::QtPrompter qtPrompter(&shell);
  const auto [boxOwner, width] = boxOf([&] { qtPrompter.information("Kalkulation", "Stundensatz gespeichert"); });
  EXPECT_EQ(boxOwner, &owned);
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(&owned), 2000);

  const auto [styledOwner, styledWidth] =
      boxOf([&] { ui::MYMESSAGEBOX(nullptr, "I", "Hinweis", "Text", 0, 0, 0); });
  EXPECT_EQ(styledOwner, &owned);
  QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(&owned), 2000);
}

TEST_F(OwnedWindows, EnterInAnOkCancelQuestionGoesOn) {
  QWidget shell;
  ui::QtPrompter qtPrompter(&shell);
  QTimer enter;
  QObject::connect(&enter, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  enter.start(10);
  EXPECT_TRUE(qtPrompter.questionOkCancel("ELDANORM.001 Vorlaufsatz konnte gelesen werden. ", "Daten einlesen oder Abbrechen ?"));
}

TEST_F(OwnedWindows, ABoxIsAsWideAsItsTitle) {
  const std::string title = "Die Datenbank-Struktur der Artikelstammdaten wurde geändert";
  QWidget shell;
  ui::QtPrompter qtPrompter(&shell);
  const auto [boxOwner, width] = boxOf([&] { qtPrompter.information(title, "OK"); });
  EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(title)));
}

// A window whose filter reads a control it builds after changing its own flags, as several windows do.
class FlagsFirst : public ui::DialogWindow {
 public:
  FlagsFirst(QWidget* owner, common::Context& context)
      : ui::DialogWindow(owner, context, QStringLiteral("HERST_WND"), ui::FilterKind::EscOnly) {
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint);
    m_list = new QWidget(this);
  }
  int ownerEvents = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_list->parent()) ++ownerEvents;
    return ui::DialogWindow::eventFilter(watched, event);
  }

 private:
  QWidget* m_list = nullptr;
};

// The owner is watched by a helper of its own, so the owner's events never reach a window's filter, neither
// while it is built nor once it is shown.
TEST_F(OwnedWindows, TheOwnersEventsNeverReachTheWindowsOwnFilter) {
  FlagsFirst window(&owner, context);
  owner.activateWindow();
  QTest::mouseClick(&owner, Qt::LeftButton);
  window.show();
  owner.activateWindow();
  QTest::mouseClick(&owner, Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_EQ(window.ownerEvents, 0);
}

}  // namespace
