/*
 * Supplies real time to code that waits: a monotonic reading in seconds and a wait that blocks the
 * calling thread.
 */
#include "common/window/wait.h"

#include <chrono>
#include <thread>

namespace common {

double SteadyClock::now() const {
  // The clock's starting point is arbitrary, so only the difference of two readings has a meaning.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::uint32_t SleepWaiter::wait(std::uint32_t seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return seconds;
}

}  // namespace common
