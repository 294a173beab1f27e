// What the update check and the online correction need of the program around them beyond the prompter and
// the shell: two kinds of box the prompter does not show, and the clock. GUI thread only.
#pragma once

#include <chrono>
#include <string>

namespace common {

class UpdateDesk {
 public:
  virtual ~UpdateDesk() = default;
  // A box with OK only and no icon that stays above every window.
  virtual void topMostNotice(const std::string& caption, const std::string& text) = 0;
  // A notice that shows for a moment without stopping the caller (a backup just made).
  virtual void statusNotice(const std::string& caption, const std::string& text) = 0;
  virtual std::chrono::system_clock::time_point now() const = 0;
};

}  // namespace common
