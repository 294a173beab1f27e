/*
 * Shows one window per run, picked in start by the total: a progress dialog when it is positive,
 * otherwise a wait box. The other calls go to whichever window exists and do nothing between runs.
 * Caption and Cancel permission must be set before start, which reads them; finish resets both.
 */
#include "ui/dialog_progress.h"

#include <QApplication>

namespace ui {
namespace {

// Longest time between two runs of pending events under the wait box.
constexpr qint64 kPumpIntervalMs = 25;

}  // namespace

DialogProgress::DialogProgress(bool& processCancel, QWidget* owner) : m_processCancel(processCancel), m_owner(owner) {
  m_lastPump.start();
}

DialogProgress::~DialogProgress() {
  delete m_feedback.data();
  delete m_waitBox.data();
}

void DialogProgress::start(long total, const std::string& text) {
  // Deletes the old windows directly instead of calling finish(), which would also wipe the
  // caption and Cancel setting just made for this run.
  delete m_feedback.data();
  delete m_waitBox.data();
  const QString activity = QString::fromStdString(text);
  if (total <= 0) {
    m_waitBox = new WARTE_WND(m_owner, activity);
    m_waitBox->Show();
    return;
  }
  m_feedback = new DLGFEEDBACK(m_owner, m_processCancel);
  if (!m_caption.empty()) m_feedback->setWindowTitle(QString::fromStdString(m_caption));
  m_feedback->setCANCEL(m_cancelAllowed);
  m_feedback->showCentred();
  // The count goes in before the text, which reads it back through COUNT().
  m_feedback->setCOUNT(static_cast<double>(total));
  m_feedback->UPDATETEXT(activity, QString::number(m_feedback->COUNT()));
}

void DialogProgress::setPosition(long done) {
  if (m_feedback) {
    m_feedback->UPDATEBAR(static_cast<double>(done));
  } else if (m_waitBox && m_lastPump.elapsed() >= kPumpIntervalMs) {
    m_lastPump.restart();
    QApplication::processEvents();
  }
}

void DialogProgress::setText(const std::string& text) {
  const QString activity = QString::fromStdString(text);
  if (m_feedback) m_feedback->UPDATETEXT(activity, QString::number(m_feedback->COUNT()));
  if (m_waitBox) m_waitBox->POSTINIT(activity);
}

bool DialogProgress::cancelled() const { return m_feedback && m_feedback->cancelled(); }

void DialogProgress::finish() {
  if (m_feedback) m_feedback->ENDDIALOG();
  if (m_waitBox) m_waitBox->EndDialog();
  delete m_feedback.data();
  delete m_waitBox.data();
  m_caption.clear();
  m_cancelAllowed = true;
}

}  // namespace ui
