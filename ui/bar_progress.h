// A run's progress on a window's own progress bar: the range 1 to 100, the position the share of the total
// done, and pending window events processed at every move, so that the window's buttons (its "Beenden")
// work during the run. It never asks to stop: the run tests the process-wide cancel flag. GUI thread only.
#pragma once

#include <QProgressBar>

#include "common/progress.h"

namespace ui {

class BarProgress final : public common::Progress {
 public:
  explicit BarProgress(QProgressBar* bar) : m_bar(bar) {}
  void start(long total, const std::string& text) override;
  void setPosition(long done) override;
  void setText(const std::string&) override {}
  bool cancelled() const override { return false; }
  void finish() override {}

 private:
  QProgressBar* m_bar;
  long m_total = 0;
};

}  // namespace ui
