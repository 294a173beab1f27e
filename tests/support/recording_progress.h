// A Progress for tests: records the calls and reports cancelled once a given position is reached.
#pragma once

#include <string>
#include <vector>

#include "common/progress.h"

namespace testing_support {

class RecordingProgress final : public common::Progress {
 public:
  void start(long total, const std::string& text) override {
    m_total = total;
    m_texts.push_back(text);
  }
  void setPosition(long done) override {
    m_positions.push_back(done);
    if (m_cancelAt >= 0 && done >= m_cancelAt) m_cancelled = true;
  }
  void setText(const std::string& text) override { m_texts.push_back(text); }
  bool cancelled() const override { return m_cancelled; }
  void finish() override { m_finished = true; }

  void cancelAt(long position) { m_cancelAt = position; }
  long total() const { return m_total; }
  const std::vector<long>& positions() const { return m_positions; }
  const std::vector<std::string>& texts() const { return m_texts; }
  bool finished() const { return m_finished; }

 private:
  long m_total = 0;
  long m_cancelAt = -1;
  bool m_cancelled = false;
  bool m_finished = false;
  std::vector<long> m_positions;
  std::vector<std::string> m_texts;
};

}  // namespace testing_support
