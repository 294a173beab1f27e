// ZEITSCHLEIFE for the window programs: waits with the event loop running. Timers, repaints and the
// program's own handlers go on; the user's input (mouse buttons, wheel, keys, touch, shortcuts, closing a
// window) is swallowed for every window except an open modal dialog and its children, so the user cannot
// start work on a table that is being retried, while a progress dialog's Cancel still answers. The loop
// sleeps between events; it does not spin a core. GUI thread only; needs the QApplication.
#pragma once

#include "common/window/wait.h"

class QEvent;

namespace ui {

// True for the user's input: mouse buttons, wheel, keys, shortcuts, touch, context menus and a close
// request of the window system.
bool isUserInput(const QEvent& event);

class EventLoopWaiter final : public common::Waiter {
 public:
  // The clock must outlive the waiter.
  explicit EventLoopWaiter(const common::Clock& clock);
  EventLoopWaiter();

  std::uint32_t wait(std::uint32_t seconds) override;

 private:
  common::SteadyClock m_steady;
  const common::Clock& m_clock;
};

}  // namespace ui
