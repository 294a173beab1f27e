// An UpdateDesk for tests: records the top-most and status notices and tells a fixed time, 01.05.2024
// 14:30:05 local time unless set otherwise.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "common/dataservice/update/update_desk.h"
#include "tests/support/local_time.h"

namespace testing_support {

class RecordingUpdateDesk final : public common::UpdateDesk {
 public:
  void topMostNotice(const std::string& caption, const std::string& text) override {
    topMost.emplace_back(caption, text);
  }
  void statusNotice(const std::string& caption, const std::string& text) override {
    status.emplace_back(caption, text);
  }
  std::chrono::system_clock::time_point now() const override { return time; }

  std::chrono::system_clock::time_point time = localTime(2024, 5, 1, 14, 30, 5);
  std::vector<std::pair<std::string, std::string>> topMost;
  std::vector<std::pair<std::string, std::string>> status;
};

}  // namespace testing_support
