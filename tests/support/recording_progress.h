// A Progress for tests: records the calls and reports cancelled once a given position is reached.
#pragma once

#include <string>
#include <vector>

#include "common/progress.h"

namespace testing_support {

// Stores what a job reports through the Progress interface so that a test can check it afterwards,
// and can play a user who cancels. Texts, positions and captions pile up in call order across
// repeated starts, while the total and the cancel permission keep just the last value. Call
// cancelAt before the job reaches the chosen position, since the check is made only in
// setPosition.
class RecordingProgress final : public common::Progress {
 public:
  void setCaption(const std::string& caption) override { m_captions.push_back(caption); }
  void setCancelAllowed(bool allowed) override { m_cancelAllowed = allowed; }
  void start(long total, const std::string& text) override {
    m_total = total;
    m_texts.push_back(text);
    ++m_starts;
  }
  void setPosition(long done) override {
    m_positions.push_back(done);
    // With cancelAt(3), a jump from 2 to 5 cancels too. The flag is never reset.
    if (m_cancelAt >= 0 && done >= m_cancelAt) m_cancelled = true;
  }
  void setText(const std::string& text) override { m_texts.push_back(text); }
  bool cancelled() const override { return m_cancelled; }
  void finish() override {
    m_finished = true;
    ++m_finishes;
  }

  void cancelAt(long position) { m_cancelAt = position; }
  long total() const { return m_total; }
  const std::vector<long>& positions() const { return m_positions; }
  const std::vector<std::string>& texts() const { return m_texts; }
  bool finished() const { return m_finished; }
  int starts() const { return m_starts; }
  int finishes() const { return m_finishes; }
  const std::vector<std::string>& captions() const { return m_captions; }
  bool cancelAllowed() const { return m_cancelAllowed; }

 private:
  long m_total = 0;
  // Negative means that no position cancels.
  long m_cancelAt = -1;
  bool m_cancelled = false;
  bool m_finished = false;
  bool m_cancelAllowed = true;
  int m_starts = 0;
  int m_finishes = 0;
  std::vector<std::string> m_captions;
  std::vector<long> m_positions;
  std::vector<std::string> m_texts;
};

}  // namespace testing_support
