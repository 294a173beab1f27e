/*
 * Asks for a password and ends with kPassed or kCancelled. Each change of the entry runs
 * EDITCHANGE(), which puts the text to the gate and keeps the verdict in m_ok; the OK button,
 * PSHOK() and PSHCANCEL() go by that flag and do not test again. If the gate demands a wait, a
 * timer repeats the test, so OK can come on without another key press.
 */
#include "viewer/tools/passw_wnd.h"

#include <QCloseEvent>
#include <QLabel>
#include <algorithm>

#include "ui/caption_width.h"
#include "ui/dialog_units.h"
#include "ui/icons.h"

namespace viewer {

// The gate is built from m_expected, so m_expected must stay declared before m_gate in the class.
PASSW_WND::PASSW_WND(QWidget* owner, common::Context& context, std::optional<std::string> expected)
    : ui::DialogWindow(owner, context, QStringLiteral("PASSW_WND"), ui::FilterKind::EscAndEnter),
      m_expected(expected.value_or(common::kPromptDefaultPassword)),
      m_gate(m_expected) {
  setWindowTitle(QStringLiteral("Kennwort-Abfrage"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setHelpTopic(QStringLiteral("Passwort"));
  setEnterHandler("PSHOK");

  auto* prompt = new QLabel(QStringLiteral("Geben Sie bitte Ihr Kennwort ein !"), this);
  prompt->setObjectName("TXT2");
  auto* label = new QLabel(QStringLiteral("Kennwort"), this);
  label->setObjectName("103");
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);

  m_entry = new QLineEdit(this);
  m_entry->setObjectName("SLE1");
  m_entry->setEchoMode(QLineEdit::Password);
  m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbe6; }"));

  m_okButton = new QPushButton(QStringLiteral("OK"), this);
  m_okButton->setObjectName("PSHOK");
  m_okButton->setToolTip(QStringLiteral("Zur Anwendung"));
  m_okButton->setIcon(ui::OK());
  m_okButton->setEnabled(false);

  m_cancelButton = new QPushButton(QStringLiteral("Beenden"), this);
  m_cancelButton->setObjectName("PSHCANCEL");
  m_cancelButton->setToolTip(QStringLiteral("Fenster schließen - Beenden"));
  m_cancelButton->setIcon(ui::RAUS());

  // The resource's placements; a caption wider than its place pushes what stands right of it further right.
  const ui::DialogUnits u(font());
  prompt->setGeometry(u.rect(6, 6, 110, 12));
  label->setGeometry(u.rect(6, 18, 40, 12));
  ui::widenToCaption(prompt);
  ui::widenToCaption(label);
  // QRect::right() is the last pixel inside the label, hence the + 1 to set the entry flush
  // against it. The label must have been widened before.
  m_entry->setGeometry(label->geometry().right() + 1, u.y(18), u.x(60), u.y(12));
  // OK stands at 120 units unless the prompt or the entry reaches further right.
  const int left = std::max({u.x(120), prompt->geometry().right() + u.x(4), m_entry->geometry().right() + u.x(4)});
  m_okButton->setGeometry(left, u.y(6), u.x(26), u.y(24));
  ui::widenToCaption(m_okButton);
  m_cancelButton->setGeometry(std::max(u.x(153), m_okButton->geometry().right() + u.x(7)), u.y(6), u.x(27), u.y(24));
  ui::widenToCaption(m_cancelButton);

  setFixedSize(std::max(u.x(186), m_cancelButton->geometry().right() + 1 + u.x(6)), u.y(37));
  setupLayout();

  m_recheck.setSingleShot(true);
  connect(&m_recheck, &QTimer::timeout, this, &PASSW_WND::EDITCHANGE);
  connect(m_entry, &QLineEdit::textChanged, this, &PASSW_WND::EDITCHANGE);
  connect(m_okButton, &QPushButton::clicked, this, &PASSW_WND::PSHOK);
  connect(m_cancelButton, &QPushButton::clicked, this, &PASSW_WND::PSHCANCEL);
}

// The new gate knows nothing of earlier wrong entries, so a pause already running in the old one
// is dropped.
void PASSW_WND::setWrongEntryPause(std::chrono::milliseconds pause) { m_gate = common::PasswordGate(m_expected, pause); }

void PASSW_WND::EDITCHANGE() {
  // This test replaces the pending one; a timer left over from an earlier text must not fire as
  // well.
  m_recheck.stop();
  const auto verdict = m_gate.test(m_entry->text().toStdString(), common::PasswordGate::Clock::now());
  m_ok = verdict.match;
  m_okButton->setEnabled(m_ok);
  // With a wait of 800 ms the same text is tested again after 800 ms, unless a key press comes
  // first.
  if (verdict.wait.count() > 0) m_recheck.start(static_cast<int>(verdict.wait.count()));
}

void PASSW_WND::PSHOK() {
  if (m_ok) done(kPassed);
}

void PASSW_WND::PSHCANCEL() { done(m_ok ? kPassed : kCancelled); }

void PASSW_WND::closeEvent(QCloseEvent* event) {
  // No close box; a close request from the window system counts as "Beenden".
  event->ignore();
  // Ends the dialog with one of its own two results; QDialog's default handling would reject with
  // 0, which is neither.
  PSHCANCEL();
}

}  // namespace viewer
