// The update check's and the online correction's desk in the program's windows: the top-most box through
// MYMESSAGEBOX, the notice through SPOT_WND, the system clock. GUI thread only.
#pragma once

#include "common/context.h"
#include "common/dataservice/update/update_desk.h"

namespace ui {

class WindowDesk final : public common::UpdateDesk {
 public:
  explicit WindowDesk(common::Context& context) : m_context(context) {}

  void topMostNotice(const std::string& caption, const std::string& text) override;
  // Shown for a few seconds; the caller goes on meanwhile.
  void statusNotice(const std::string& caption, const std::string& text) override;
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }

 private:
  common::Context& m_context;
};

}  // namespace ui
