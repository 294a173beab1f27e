#include "viewer/update/internet_update.h"

#include <chrono>

#include "common/dataservice/update_check.h"
#include "common/window/message_codes.h"
#include "ui/message_box.h"
#include "ui/spot_wnd.h"

namespace viewer {
namespace {

// How long the notice of a backup just made stays.
constexpr int kStatusSeconds = 3;

class WindowDesk final : public common::UpdateDesk {
 public:
  explicit WindowDesk(common::Context& context) : m_context(context) {}

  void topMostNotice(const std::string& caption, const std::string& text) override {
    ui::MYMESSAGEBOX(nullptr, "", caption, text, common::kButtonsOk, 0, common::kStyleTopmost);
  }
  void statusNotice(const std::string& caption, const std::string& text) override {
    auto* notice = new ui::SPOT_WND(nullptr, m_context, QString::fromStdString(caption));
    notice->SEND(QString::fromStdString(text), kStatusSeconds);
    notice->show();
  }
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }

 private:
  common::Context& m_context;
};

}  // namespace

bool INTERNETUPDATE(common::Prompter& owner, common::Context& context, common::ShellRequests& shell,
                    std::string_view, bool) {
  WindowDesk desk(context);
  return common::INTERNETUPDATE(owner, context, shell, desk);
}

}  // namespace viewer
