// Waiting while the program stays responsive (ZEITSCHLEIFE): the retries of record locks and appends and
// the pauses between attempts of the data-service windows wait this way, one second at a time.
// The windowed implementation (ui/event_loop_waiter.h) keeps pending window events running during the
// wait but keeps the user's input away from every window except an open modal dialog (a progress dialog's
// Cancel still works), and sleeps in the event loop instead of spinning a core.
// Every implementation is used from the GUI thread only.
#pragma once

#include <cstdint>

namespace common {

// Elapsed time in seconds from a clock that never jumps (not the time of day, so a wait across midnight
// or a clock change ends on time). Tests inject their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

// std::chrono::steady_clock.
class SteadyClock final : public Clock {
 public:
  double now() const override;
};

class Waiter {
 public:
  virtual ~Waiter() = default;
  // Returns after `seconds` seconds have passed; 0 returns at once. Other handlers of the program may run
  // during the wait. Returns seconds.
  virtual std::uint32_t wait(std::uint32_t seconds) = 0;
};

// Sleeps the calling thread; for runs without windows.
class SleepWaiter final : public Waiter {
 public:
  std::uint32_t wait(std::uint32_t seconds) override;
};

// The program's name for a wait: waiter.wait(seconds).
inline std::uint32_t ZEITSCHLEIFE(Waiter& waiter, std::uint32_t seconds) { return waiter.wait(seconds); }

}  // namespace common
