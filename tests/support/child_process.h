// Runs a step in a forked child process that then stays alive, holding whatever the step opened or locked,
// until the test releases it. Used to show what another program holding a table or a lock does to us.
// The step runs in the child only; it must not use gtest assertions (a failure ends the child with code 1,
// and ready() then returns false).
#pragma once

#include <functional>

#include <sys/types.h>

namespace testing_support {

class ChildProcess {
 public:
  // Forks and runs step in the child; returns once the step has finished.
  explicit ChildProcess(const std::function<bool()>& step);
  // Releases the child if the test has not.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // True when the step succeeded and the child is waiting.
  bool ready() const { return m_ready; }
  // Lets the child end and waits for it; everything it held is free afterwards.
  void release();

 private:
  pid_t m_pid = -1;
  int m_toChild = -1;
  bool m_ready = false;
};

}  // namespace testing_support
