// How a long run reports its progress and learns that the user wants it to stop.
// The Qt implementation is the progress dialog, which lets pending window events run on every call.
// Used from the GUI thread only.
#pragma once

#include <string>

namespace common {

class Progress {
 public:
  virtual ~Progress() = default;

  // How the next run is shown, set before start() and reset to the defaults by finish(): the caption of
  // its window, and whether the user may stop it with a Cancel button (default true). A window whose
  // Cancel is not offered can still be stopped with Esc, which stops the run but leaves the process-wide
  // cancel flag alone; the Cancel button sets both.
  virtual void setCaption(const std::string&) {}
  virtual void setCancelAllowed(bool) {}

  // Starts a run over total steps (0 when unknown) with a text describing it.
  virtual void start(long total, const std::string& text) = 0;
  // The number of steps done so far.
  virtual void setPosition(long done) = 0;
  virtual void setText(const std::string& text) = 0;
  // True once the user asked the run to stop; the run ends at its next check.
  virtual bool cancelled() const = 0;
  virtual void finish() = 0;
};

// A progress that shows nothing and never stops, for runs nobody watches.
class NullProgress final : public Progress {
 public:
  void start(long, const std::string&) override {}
  void setPosition(long) override {}
  void setText(const std::string&) override {}
  bool cancelled() const override { return false; }
  void finish() override {}
};

}  // namespace common
