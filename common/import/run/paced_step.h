// A step that a long run takes at most once per interval (window events), so that it costs no system call
// per record.
#pragma once

#include <chrono>

namespace common::import {

class PacedStep {
 public:
  explicit PacedStep(std::chrono::steady_clock::duration interval) : m_interval(interval) {}
  // true on the first call and then when the interval has passed since the last true.
  bool due() {
    const auto now = std::chrono::steady_clock::now();
    if (m_taken && now - m_last < m_interval) return false;
    m_taken = true;
    m_last = now;
    return true;
  }

 private:
  std::chrono::steady_clock::duration m_interval;
  std::chrono::steady_clock::time_point m_last{};
  bool m_taken = false;
};

}  // namespace common::import
