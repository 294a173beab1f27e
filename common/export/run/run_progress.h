// The progress of a generation run as its writers reach it through the context while the run lasts: the
// window's progress bar, the writers' texts in the window's information line, and the window's events let
// run from every loop of the run at most every 100 ms. A turn costs one look at the steady clock, so a loop
// may call it for every record. GUI thread only.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "common/context.h"
#include "common/progress.h"

namespace common::exports {

class RunProgress final : public Progress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kEventInterval{100};

  // bar: the window's progress bar; infoLine: the text the window shows in its information line; events:
  // shows the window's texts again and lets its pending events run.
  RunProgress(Progress& bar, std::string& infoLine, std::function<void()> events, Clock clock)
      : m_bar(bar), m_infoLine(infoLine), m_events(std::move(events)), m_clock(std::move(clock)) {}

  void start(long total, const std::string& text) override { m_bar.start(total, text); }
  void setPosition(long done) override { m_bar.setPosition(done); }
  // The text goes into the information line, shown at the next turn of the events.
  void setText(const std::string& text) override {
    m_infoLine = text;
    letEventsRun();
  }
  bool cancelled() const override { return m_bar.cancelled(); }
  void finish() override { m_bar.finish(); }

  // The window's events, when kEventInterval has passed since they last ran.
  void letEventsRun() {
    const auto now = m_clock();
    if (m_ran && now - m_lastRun < kEventInterval) return;
    m_ran = true;
    m_lastRun = now;
    m_events();
  }

 private:
  Progress& m_bar;
  std::string& m_infoLine;
  std::function<void()> m_events;
  Clock m_clock;
  std::chrono::steady_clock::time_point m_lastRun{};
  bool m_ran = false;
};

// The context's progress replaced by another while the object lives.
class ProgressInPlace {
 public:
  ProgressInPlace(Context& context, Progress& progress) : m_context(context), m_previous(context.progress()) {
    context.setProgress(progress);
  }
  ~ProgressInPlace() { m_context.setProgress(m_previous); }
  ProgressInPlace(const ProgressInPlace&) = delete;
  ProgressInPlace& operator=(const ProgressInPlace&) = delete;

 private:
  Context& m_context;
  Progress& m_previous;
};

}  // namespace common::exports
