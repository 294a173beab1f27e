// A Waiter for tests: records every wait without sleeping and can run a step on each one (for example to
// release a lock after the third retry).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/window/wait.h"

namespace testing_support {

class RecordingWaiter final : public common::Waiter {
 public:
  std::uint32_t wait(std::uint32_t seconds) override {
    m_waits.push_back(seconds);
    if (m_onWait) m_onWait(m_waits.size());
    return seconds;
  }

  // Called after each wait with the number of waits so far.
  void onWait(std::function<void(std::size_t)> step) { m_onWait = std::move(step); }
  const std::vector<std::uint32_t>& waits() const { return m_waits; }
  std::uint32_t totalSeconds() const {
    std::uint32_t total = 0;
    for (auto s : m_waits) total += s;
    return total;
  }

 private:
  std::vector<std::uint32_t> m_waits;
  std::function<void(std::size_t)> m_onWait;
};

}  // namespace testing_support
