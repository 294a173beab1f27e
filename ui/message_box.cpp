#include "ui/message_box.h"

#include <QMessageBox>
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

}  // namespace

int MYMESSAGEBOX(QWidget* owner, const std::string& kind, const std::string& caption, const std::string& text,
                 int buttonStyle, int iconStyle, int extraStyle) {
  const int icon = iconStyle == 0 ? common::iconForKind(kind) : iconStyle;
  const int style = buttonStyle + icon + extraStyle;
  const Buttons buttons = buttonsOf(style);
  QMessageBox box(iconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::NoButton, owner);
  for (const auto& [button, answer] : buttons) box.addButton(button);
  box.setDefaultButton(buttons.front().first);
  if (style & common::kStyleTopmost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& [button, answer] : buttons) {
    if (button == clicked) return common::replyCode(answer);
  }
  return common::replyCode(buttons.size() == 1 ? common::kAnswerOk : common::kAnswerCancel);
}

}  // namespace ui
