/*
 * Shows modal message boxes and translates the pressed button into a reply code. MYMESSAGEBOX adds
 * its style parts into one number, from which buttonsOf and iconOf each read their own digit.
 * execMessageBox then runs the box, and the list from buttonsOf serves a second time to map the Qt
 * button back to its answer.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <utility>
#include <vector>

#include "common/window/message_codes.h"

namespace ui {
namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, int>>;  // button, its answer

Buttons buttonsOf(int style) {
  using B = QMessageBox;
  switch (style & 0xF) {
    case common::kButtonsOkCancel: return {{B::Ok, common::kAnswerOk}, {B::Cancel, common::kAnswerCancel}};
    case common::kButtonsAbortRetryIgnore:
      return {{B::Abort, common::kAnswerAbort}, {B::Retry, common::kAnswerRetry}, {B::Ignore, common::kAnswerIgnore}};
    case common::kButtonsYesNoCancel:
      return {{B::Yes, common::kAnswerYes}, {B::No, common::kAnswerNo}, {B::Cancel, common::kAnswerCancel}};
    case common::kButtonsYesNo: return {{B::Yes, common::kAnswerYes}, {B::No, common::kAnswerNo}};
    case common::kButtonsRetryCancel: return {{B::Retry, common::kAnswerRetry}, {B::Cancel, common::kAnswerCancel}};
    // An unknown button style still gives an OK button, so the list is never empty and front() is
    // valid in MYMESSAGEBOX.
    default: return {{B::Ok, common::kAnswerOk}};
  }
}

QMessageBox::Icon iconOf(int style) {
  switch (style & 0xF0) {
    case common::kIconError: return QMessageBox::Critical;
    case common::kIconQuestion: return QMessageBox::Question;
    case common::kIconWarning: return QMessageBox::Warning;
    case common::kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// What a title bar shows beside the title: the icon and the buttons of the window manager.
constexpr int kTitleBarExtras = 120;

}  // namespace

QWidget* messageOwner(QWidget* fallback) {
  QWidget* active = QApplication::activeWindow();
  // An active message box is passed over, since it may close before the new box does.
  return active && !qobject_cast<QMessageBox*>(active) ? active : fallback;
}

int execMessageBox(QMessageBox& box) {
  const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // An empty row below the others, spanning all columns, forces the width: a title 400 pixels
    // wide asks for 520. The layout takes ownership of the spacer.
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  // exec runs an event loop in which the owner may be destroyed; the QPointer then becomes null.
  const QPointer<QWidget> owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
  const int result = box.exec();
  // A hidden owner is not activated.
  if (owner && owner->isVisible()) owner->activateWindow();
  return result;
}

int MYMESSAGEBOX(QWidget* owner, const std::string& kind, const std::string& caption, const std::string& text,
                 int buttonStyle, int iconStyle, int extraStyle) {
  const int icon = iconStyle == 0 ? common::iconForKind(kind) : iconStyle;
  // The parts occupy separate bits, so adding them loses nothing: 4 + 0x30 + 0x40000 is 0x40034,
  // which reads back as Yes/No, warning and topmost.
  const int style = buttonStyle + icon + extraStyle;
  const Buttons buttons = buttonsOf(style);
  QMessageBox box(iconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, owner ? owner : messageOwner(nullptr));
  for (const auto& [button, answer] : buttons) box.addButton(button);
  // The first button listed is the default, for example Yes in a Yes/No box.
  box.setDefaultButton(buttons.front().first);
  if (style & common::kStyleTopmost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const auto clicked = static_cast<QMessageBox::StandardButton>(execMessageBox(box));
  for (const auto& [button, answer] : buttons) {
    if (button == clicked) return common::replyCode(answer);
  }
  // Reached when the result matches none of the buttons; a box with a single button then answers
  // OK, the others Cancel.
  return common::replyCode(buttons.size() == 1 ? common::kAnswerOk : common::kAnswerCancel);
}

}  // namespace ui
