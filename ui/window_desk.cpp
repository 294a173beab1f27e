/*
 * Puts update notices on the screen as windows without an owner: one through the message box with
 * the top-most style, the other through a SPOT_WND that gets its text and its seconds before it is
 * shown.
 */
#include "ui/window_desk.h"

#include "common/window/message_codes.h"
#include "ui/message_box.h"
#include "ui/spot_wnd.h"

namespace ui {
namespace {

constexpr int kStatusSeconds = 3;

}  // namespace

void WindowDesk::topMostNotice(const std::string& caption, const std::string& text) {
  MYMESSAGEBOX(nullptr, "", caption, text, common::kButtonsOk, 0, common::kStyleTopmost);
}

void WindowDesk::statusNotice(const std::string& caption, const std::string& text) {
  auto* notice = new SPOT_WND(nullptr, m_context, QString::fromStdString(caption));
  notice->SEND(QString::fromStdString(text), kStatusSeconds);
  notice->show();
}

}  // namespace ui
