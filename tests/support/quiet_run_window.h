// A generation run's window that ignores every call: for runs driven by tests and benchmarks.
#pragma once

#include "common/export/run/generation_run.h"

namespace testing_support {

struct QuietRunWindow final : common::exports::RunWindow {
  void lockControls() override {}
  void RESETALL(bool, bool, bool) override {}
  void showDisplays() override {}
  void pumpEvents() override {}
  void enableProjectBox() override {}
  void directOutputEnded() override {}
  void runEnded() override {}
};

}  // namespace testing_support
