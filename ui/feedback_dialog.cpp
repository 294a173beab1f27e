/*
 * Shows the progress of a run that works on the GUI thread and has no event loop of its own while
 * it does so. Each update first lets pending events run through pumpEvents(), then writes the new
 * values and answers from m_cancel. Cancel and Esc therefore take effect inside an update call,
 * and that same call already answers false. The elapsed time is refreshed by updates and by a
 * one-second timer, which also fires only while events are being run.
 */
#include "ui/feedback_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "ui/icons.h"
#include "ui/window_position.h"

namespace ui {
namespace {

// Longest time between two runs of pending events while the caller updates without moving the bar.
constexpr qint64 kPumpIntervalMs = 25;

const QColor kValueBackground(255, 255, 225);
const QColor kBarColour(0, 84, 166);

QLabel* valueLabel(QWidget* parent, const char* name, int minimumWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(minimumWidth);
  // The label paints its Window colour only with auto-fill on; without it the palette change below
  // would not show.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kValueBackground);
  label->setPalette(palette);
  return label;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

FEEDB_WND_PX::FEEDB_WND_PX(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FEEDB_WND_PX");
  setWindowTitle(QStringLiteral("Rückmeldung"));

  ODCTXTFEEDBACK = new QLabel(this);
  ODCTXTFEEDBACK->setObjectName("TXTFEEDBACK");
  ODCTXTFEEDBACK->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ODCTXTFEEDBACK->setWordWrap(true);
  ODCTXTFEEDBACK->setMinimumHeight(2 * fontMetrics().lineSpacing());

  OCCPSHCANCEL = new QPushButton(this);
  OCCPSHCANCEL->setObjectName("PSHCANCEL");
  OCCPSHCANCEL->setIcon(RAUS());
  OCCPSHCANCEL->setIconSize(QSize(24, 24));
  OCCPSHCANCEL->setToolTip(QStringLiteral("Abbrechen"));
  OCCPSHCANCEL->setFixedSize(40, 40);
  // Push buttons in a dialog are auto-default from the start, so Enter could otherwise press
  // Cancel.
  OCCPSHCANCEL->setAutoDefault(false);
  OCCPSHCANCEL->setDefault(false);

  ODCBARFEEDBACK = new QProgressBar(this);
  ODCBARFEEDBACK->setObjectName("BARFEEDBACK");
  ODCBARFEEDBACK->setTextVisible(false);
  QPalette barPalette = ODCBARFEEDBACK->palette();
  barPalette.setColor(QPalette::Highlight, kBarColour);
  barPalette.setColor(QPalette::Base, Qt::white);
  ODCBARFEEDBACK->setPalette(barPalette);

  ODCTXTPERCENT = valueLabel(this, "TXTPERCENT", 40);
  ODCTXT1 = valueLabel(this, "TXT1", 60);
  ODCTXT2 = valueLabel(this, "TXT2", 60);

  auto* grid = new QGridLayout(this);
  grid->addWidget(ODCTXTFEEDBACK, 0, 0, 1, 8);
  grid->addWidget(fixedLabel(this, "104", QStringLiteral("Zeit")), 1, 0);
  grid->addWidget(ODCTXT1, 1, 1);
  grid->addWidget(fixedLabel(this, "106", QStringLiteral("Sätze")), 1, 2);
  grid->addWidget(ODCTXT2, 1, 3);
  grid->addWidget(fixedLabel(this, "107", QStringLiteral("Fortschritt")), 1, 4);
  grid->addWidget(ODCTXTPERCENT, 1, 5);
  grid->setColumnStretch(6, 1);
  // The button spans the value row and the bar row in the last column, and the stretch in column 6
  // keeps it at the right edge.
  grid->addWidget(OCCPSHCANCEL, 1, 7, 2, 1, Qt::AlignRight | Qt::AlignBottom);
  grid->addWidget(ODCBARFEEDBACK, 2, 0, 1, 7);
  // Never narrower than its form: the captions in the row show whole at the smallest size too.
  setMinimumWidth(std::max(380, grid->minimumSize().width()));
}

DLGFEEDBACK::DLGFEEDBACK(QWidget* owner, bool& processCancel) : FEEDB_WND_PX(owner), m_processCancel(processCancel) {
  setObjectName("DLGFEEDBACK");
  // No other window takes input while the run goes on.
  setWindowModality(Qt::ApplicationModal);
  ODCBARFEEDBACK->setRange(0, 100);
  ODCBARFEEDBACK->setValue(0);
  connect(OCCPSHCANCEL, &QPushButton::clicked, this, &DLGFEEDBACK::PSHCANCEL);
  m_start.start();
  m_lastPump.start();
  ODCTXT1->setText(elapsed());
  // The clock runs on while events are let run, also between two moves of the bar.
  m_clock.setInterval(1000);
  connect(&m_clock, &QTimer::timeout, this, &DLGFEEDBACK::refreshElapsed);
  m_clock.start();
}

void DLGFEEDBACK::setCANCEL(bool allowed) {
  if (!allowed) OCCPSHCANCEL->setEnabled(false);
}

// The count is clamped before the cast, because converting a negative or too large double to an
// unsigned integer is undefined. A count of 0.7 is cut to 0 and then raised to 1, which keeps the
// division in barPosition() valid.
void DLGFEEDBACK::setCOUNT(double count) {
  const double whole = std::floor(std::clamp(count, 0.0, 4294967295.0));
  m_count = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(whole));
}

// The result doubles as the mark that the dialog has ended, so the caller may call this after
// Cancel has already done so.
void DLGFEEDBACK::ENDDIALOG() {
  if (result() == kEndResult) return;
  m_clock.stop();
  done(kEndResult);
}

// Runs from within an event pump, usually in the middle of the caller's update. Both flags are set
// before the dialog ends, and the forced pump then lets the hiding reach the screen while the
// caller is still busy.
void DLGFEEDBACK::PSHCANCEL() {
  m_cancel = true;
  m_processCancel = true;
  ENDDIALOG();
  pumpEvents(true);
}

// The given text is shown only when the bar moves: with COUNT 200, positions 50 and 51 both give
// bar 25, so a text passed with 51 is dropped. Label texts written here are painted when events
// next run, since the pump comes first.
bool DLGFEEDBACK::UPDATE(double position, const std::optional<QString>& text) {
  const int bar = barPosition(position);
  pumpEvents(bar != m_current);
  ODCBARFEEDBACK->setValue(bar);
  refreshElapsed();
  ODCTXT2->setText(m_recordCount);
  if (bar != m_current) {
    m_current = bar;
    if (text) ODCTXTFEEDBACK->setText(*text);
    if (m_percent) ODCTXTPERCENT->setText(QString::number(bar) + QStringLiteral(" %"));
  }
  return !m_cancel;
}

// Leaves the record-count text alone. With the percentage off the elapsed time is not refreshed
// here either and follows the one-second timer.
bool DLGFEEDBACK::UPDATEBAR(double position) {
  const int bar = barPosition(position);
  pumpEvents(bar != m_current);
  ODCBARFEEDBACK->setValue(bar);
  if (bar != m_current) {
    m_current = bar;
    if (m_percent) {
      refreshElapsed();
      ODCTXTPERCENT->setText(QString::number(bar) + QStringLiteral(" %"));
    }
  }
  return !m_cancel;
}

// The count text is kept in m_recordCount because UPDATE() writes it again at each call.
bool DLGFEEDBACK::UPDATETEXT(const QString& text, const QString& countText) {
  pumpEvents(true);
  m_recordCount = countText;
  ODCTXTFEEDBACK->setText(text);
  refreshElapsed();
  ODCTXT2->setText(m_recordCount);
  return !m_cancel;
}

// Centred before it is shown, so it does not appear elsewhere first; the forced pump draws it
// before the caller goes on with its work.
void DLGFEEDBACK::showCentred() {
  centreOnScreen(*this);
  show();
  pumpEvents(true);
}

void DLGFEEDBACK::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Stops the caller's run at its next update; the process-wide flag is Cancel's alone.
    m_cancel = true;
    // Esc must not reach QDialog, which would reject and hide the dialog while the run still goes
    // on.
    event->accept();
    return;
  }
  FEEDB_WND_PX::keyPressEvent(event);
}

void DLGFEEDBACK::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    // The window manager's close counts as Esc; the caller ends the dialog.
    m_cancel = true;
    event->ignore();
    return;
  }
  FEEDB_WND_PX::closeEvent(event);
}

// Cutting down instead of rounding keeps 100 for a finished run: 299 of 300 units give 99.67 and
// show 99. Units beyond COUNT stay at 100, negative ones at 0.
int DLGFEEDBACK::barPosition(double units) const {
  const double position = std::floor(units * 100.0 / m_count);
  return static_cast<int>(std::clamp(position, 0.0, 100.0));
}

// 3725 seconds give 01:02:05. Two digits are the least width, so 100 hours show as 100:00:00.
QString DLGFEEDBACK::elapsed() const {
  const qint64 seconds = m_start.elapsed() / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void DLGFEEDBACK::refreshElapsed() { ODCTXT1->setText(elapsed()); }

// The interval is restarted before the events run, so time spent in handlers counts towards it.
// Once the dialog is hidden it no longer blocks the other windows, so user input is left in the
// queue and not delivered in the middle of the run.
void DLGFEEDBACK::pumpEvents(bool force) {
  if (!force && m_lastPump.elapsed() < kPumpIntervalMs) return;
  m_lastPump.restart();
  QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ui
