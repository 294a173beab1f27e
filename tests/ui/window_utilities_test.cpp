/*
 * Checks small helpers for windows: keeping them on the screen, scaling, message boxes, clearing
 * groups of controls, disabling menu commands and waiting while events still run. Several of them
 * find their widgets by object name, so the tests name the widgets first. A message box blocks its
 * caller, so its answer has to be queued before the call. The waiter takes its time from a clock
 * passed in, which lets a test shorten the wait.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/window/message_codes.h"
#include "ui/control_groups.h"
#include "ui/event_loop_waiter.h"
#include "ui/menu_commands.h"
#include "ui/message_box.h"
#include "ui/window_position.h"

namespace {

TEST(WindowPosition, PullsAWindowBackOntoTheScreen) {
  // The virtual geometry spans all screens joined together, so the edges tested are those of the
  // whole desktop.
  const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
  QWidget window;
  window.resize(300, 200);
  window.move(screen.x() - 40, screen.y() + 10);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ui::FENSTERPOSNEW(window, true);  // window limit off: stays
  EXPECT_EQ(window.frameGeometry().x(), screen.x() - 40);
  // x moves from 40 pixels outside to the left edge, and y keeps its 10 because only x was out of
  // range.
  ui::FENSTERPOSNEW(window, true, true);
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(screen.x(), screen.y() + 10));
  // The window is 300 wide and starts 100 before the right edge, so about 200 pixels hang over.
  window.move(screen.right() - 100, screen.y() + 10);
  ui::FENSTERPOSNEW(window, false);
  // QRect::right is the last pixel inside the rectangle, so 1 is added to compare it with the
  // outer edge.
  EXPECT_EQ(window.frameGeometry().right() + 1, screen.x() + screen.width());
}

TEST(WindowPosition, ScaleAndShell) {
  QWidget shell;
  shell.setObjectName(ui::kShellName);
  QDialog position(&shell);
  QDialog child(&position);
  child.resize(786, 450);
  // The search climbs from child over position to shell and also accepts the starting widget
  // itself. Without a shell among the parents it ends in null.
  EXPECT_EQ(ui::GETSHELL(&child), &shell);
  EXPECT_EQ(ui::GETSHELL(&shell), &shell);
  QDialog orphan;
  EXPECT_EQ(ui::GETSHELL(&orphan), nullptr);
  // The factor is the present size divided by the given one: 786 / 655 = 1.2 and 450 / 450 = 1.0.
  EXPECT_DOUBLE_EQ(ui::HOLEWINDOWMULTIX(child, 655), 1.2);
  EXPECT_DOUBLE_EQ(ui::HOLEWINDOWMULTIY(child, 450), 1.0);
}

// Answers the next message box with the given button.
void answerNextBox(QMessageBox::StandardButton button, Qt::WindowFlags* flags = nullptr,
                   QMessageBox::Icon* icon = nullptr) {
  // The timer fires inside the box's own event loop. By then this function has returned, so the
  // lambda captures by value, and the variables behind flags and icon must live until the box is
  // closed.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Flags and icon are read before the click, because the click ends the box.
    if (flags) *flags = box->windowFlags();
    if (icon) *icon = box->icon();
    box->button(button)->click();
  });
}

TEST(MessageBox, AnswersWithTheReplyCodes) {
  answerNextBox(QMessageBox::Abort);
  // The replies are the program's own codes, not Qt's button values: Abort 0, No 3, Ok 4, Retry 5.
  EXPECT_EQ(ui::MYMESSAGEBOX(nullptr, "W", "Hinweis", "Text", common::kButtonsAbortRetryIgnore, 0, 0), 0);
  QMessageBox::Icon icon{};
  answerNextBox(QMessageBox::No, nullptr, &icon);
  EXPECT_EQ(ui::MYMESSAGEBOX(nullptr, "F", "Frage", "Text", common::kButtonsYesNo, 0, 0), 3);
  EXPECT_EQ(icon, QMessageBox::Question);
  Qt::WindowFlags flags;
  answerNextBox(QMessageBox::Ok, &flags, &icon);
  EXPECT_EQ(ui::MYMESSAGEBOX(nullptr, "", "Hinweis", "Wichtig", 0, 0, common::kStyleTopmost), 4);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  answerNextBox(QMessageBox::Retry, nullptr, &icon);
  // F alone gives the question icon, as above. An icon passed explicitly takes precedence over it.
  EXPECT_EQ(ui::MYMESSAGEBOX(nullptr, "F", "x", "y", common::kButtonsRetryCancel, common::kIconError, 0), 5);
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST(ControlGroups, ClearsTheControlsThatExistAndSkipsTheRest) {
  QDialog dialog;
  std::vector<QCheckBox*> boxes;
  for (int n = 1; n <= 7; ++n) {
    auto* box = new QCheckBox(&dialog);
    box->setObjectName("CHK" + QString::number(n));
    box->setChecked(true);
    boxes.push_back(box);
  }
  // The range runs to 10 but only CHK1 to CHK7 exist, so 8 to 10 must be passed over. The prefix
  // in small letters must still match.
  ui::CLEARCONTROL(dialog, 1, 10, "chk");
  for (auto* box : boxes) {
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }

  auto* edit = new QLineEdit("12,50", &dialog);
  edit->setObjectName("SLE2");
  auto* label = new QLabel("Summe", &dialog);
  label->setObjectName("TXT2");
  ui::CLEARCONTROL(dialog, 2, 2, "SLE", true, true, true);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_TRUE(edit->isEnabled());
  edit->setText("3");
  // Unlike the call before, this one keeps the 3 and locks the edit by making it read-only.
  ui::CLEARCONTROL(dialog, 2, 2, "SLE", false, true, false);
  EXPECT_EQ(edit->text(), "3");
  EXPECT_TRUE(edit->isReadOnly());
  ui::CLEARCONTROL(dialog, 2, 2, "TXT", false, true);
  EXPECT_TRUE(label->text().isEmpty());

  // Qt refuses to uncheck the checked button of an exclusive group through setChecked(false), so
  // clearing RDB1 has to get round that.
  QButtonGroup group;
  auto* radio1 = new QRadioButton(&dialog);
  radio1->setObjectName("RDB1");
  auto* radio2 = new QRadioButton(&dialog);
  radio2->setObjectName("RB2");
  group.addButton(radio1);
  group.addButton(radio2);
  radio1->setChecked(true);
  ui::CLEARCONTROL(dialog, 1, 1, "RDB", false, true);
  EXPECT_FALSE(radio1->isChecked());
  radio2->setChecked(true);
  ui::CLEARCONTROL(dialog, 2, 2, "RB", false, false);  // "RB" clears nothing: only disabled
  EXPECT_TRUE(radio2->isChecked());
  EXPECT_FALSE(radio2->isEnabled());

  ui::VISUALCONTROL(dialog, 2, 2, "sle", false);
  EXPECT_FALSE(edit->hasFrame());
  ui::VISUALCONTROL(dialog, 2, 2, "SLE", true);
  EXPECT_TRUE(edit->hasFrame());
}

TEST(MenuCommands, DisablesActionsByCommandNumber) {
  QWidget shell;
  QMenuBar bar(&shell);
  QMenu* menu = bar.addMenu("&Extras");
  QAction* service = menu->addAction("Service-&Tool");
  service->setObjectName("29139");
  QAction* editor = menu->addAction("Datenbanken be&arbeiten");
  editor->setObjectName("29132");
  // The number is compared with the object name, not with the menu text. 29122 belongs to no
  // action here and is passed over.
  ui::disableCommands(shell, {29139, 29122});
  EXPECT_FALSE(service->isEnabled());
  EXPECT_TRUE(editor->isEnabled());
}

// A clock that runs a quarter second per look, so a wait of one second takes a few short slices.
class FastClock final : public common::Clock {
 public:
  // Each look moves the time on, so m_t is mutable in this const method. Four looks make one
  // second.
  double now() const override { return m_t += 0.25; }

 private:
  mutable double m_t = 1000.0;
};

TEST(EventLoopWaiter, RunsEventsButKeepsUserInputAwayFromTheWindows) {
  FastClock clock;
  ui::EventLoopWaiter waiter(clock);
  EXPECT_EQ(waiter.wait(0), 0u);

  QWidget window;
  auto* button = new QPushButton("Start", &window);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QDialog progress;
  auto* cancel = new QPushButton("Abbrechen", &progress);
  int cancels = 0;
  QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });

  bool timerRan = false;
  // The timer fires during the wait, which proves that events run. Its click and key press go to a
  // window that is not modal and must be swallowed.
  QTimer::singleShot(0, [&] {
    timerRan = true;
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
  });
  EXPECT_EQ(waiter.wait(1), 1u);
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(clicks, 0);

  // An open modal dialog keeps its input during the wait.
  progress.setModal(true);
  progress.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
  // This keeps a cancel button usable while the program waits.
  QTimer::singleShot(0, [&] { QTest::mouseClick(cancel, Qt::LeftButton); });
  waiter.wait(1);
  EXPECT_EQ(cancels, 1);
  // While the modal dialog is open it would block the click on the window behind it.
  progress.hide();

  // The same click counts again now, so the input block ends with the wait.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
