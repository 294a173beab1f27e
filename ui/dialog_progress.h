// The Progress of the window programs: a run of known length shows the progress dialog DLGFEEDBACK (caption
// and Cancel as set before start; each run its own dialog), a run of unknown length (total 0) the wait box
// WARTE_WND with the run's text. Both let pending window events run between records while keeping the
// user's input away from every other window. Cancel in the dialog sets the process-wide cancel flag too;
// Esc only stops the run (cancelled()). GUI thread only; needs the QApplication.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <string>

#include "common/progress.h"
#include "ui/feedback_dialog.h"
#include "ui/warte_wnd.h"

namespace ui {

class DialogProgress final : public common::Progress {
 public:
  // processCancel is the process-wide cancel flag (Context::cancel); it must outlive this object. The
  // owner is the window the dialogs belong to (may be null; set it once the main window exists).
  explicit DialogProgress(bool& processCancel, QWidget* owner = nullptr);
  ~DialogProgress() override;
  DialogProgress(const DialogProgress&) = delete;
  DialogProgress& operator=(const DialogProgress&) = delete;

  void setOwner(QWidget* owner) { m_owner = owner; }

  void setCaption(const std::string& caption) override { m_caption = caption; }
  void setCancelAllowed(bool allowed) override { m_cancelAllowed = allowed; }
  // Ends a run still open, then opens the window of the new one.
  void start(long total, const std::string& text) override;
  void setPosition(long done) override;
  void setText(const std::string& text) override;
  bool cancelled() const override;
  // Closes the run's window; the next run starts with the default caption and Cancel allowed.
  void finish() override;

  // The windows of the run now, nothing between runs.
  DLGFEEDBACK* feedback() const { return m_feedback; }
  WARTE_WND* waitBox() const { return m_waitBox; }

 private:
  bool& m_processCancel;
  QPointer<QWidget> m_owner;
  std::string m_caption;
  bool m_cancelAllowed = true;
  QPointer<DLGFEEDBACK> m_feedback;
  QPointer<WARTE_WND> m_waitBox;
  QElapsedTimer m_lastPump;
};

}  // namespace ui
