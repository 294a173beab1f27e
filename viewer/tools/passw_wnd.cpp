#include "viewer/tools/passw_wnd.h"

#include <QCloseEvent>
#include <QLabel>

#include "ui/icons.h"

namespace viewer {
namespace {

// Dialog units of the resource to pixels (the 8-point dialog font: 6 x 13 pixels per 4 x 8 units).
QRect units(int x, int y, int width, int height) {
  return QRect(x * 3 / 2, y * 13 / 8, width * 3 / 2, height * 13 / 8);
}

}  // namespace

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
  prompt->setGeometry(units(6, 6, 110, 12));
  auto* label = new QLabel(QStringLiteral("Kennwort"), this);
  label->setObjectName("103");
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);
  label->setGeometry(units(6, 18, 40, 12));

  m_entry = new QLineEdit(this);
  m_entry->setObjectName("SLE1");
  m_entry->setEchoMode(QLineEdit::Password);
  m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbe6; }"));
  m_entry->setGeometry(units(46, 18, 60, 12));

  m_okButton = new QPushButton(QStringLiteral("OK"), this);
  m_okButton->setObjectName("PSHOK");
  m_okButton->setToolTip(QStringLiteral("Zur Anwendung"));
  m_okButton->setIcon(ui::OK());
  m_okButton->setEnabled(false);
  m_okButton->setGeometry(units(120, 6, 26, 24));

  m_cancelButton = new QPushButton(QStringLiteral("Beenden"), this);
  m_cancelButton->setObjectName("PSHCANCEL");
  m_cancelButton->setToolTip(QStringLiteral("Fenster schließen - Beenden"));
  m_cancelButton->setIcon(ui::RAUS());
  m_cancelButton->setGeometry(units(153, 6, 27, 24));

  setFixedSize(units(0, 0, 186, 37).size());
  setupLayout();

  m_recheck.setSingleShot(true);
  connect(&m_recheck, &QTimer::timeout, this, &PASSW_WND::EDITCHANGE);
  connect(m_entry, &QLineEdit::textChanged, this, &PASSW_WND::EDITCHANGE);
  connect(m_okButton, &QPushButton::clicked, this, &PASSW_WND::PSHOK);
  connect(m_cancelButton, &QPushButton::clicked, this, &PASSW_WND::PSHCANCEL);
}

void PASSW_WND::setWrongEntryPause(std::chrono::milliseconds pause) { m_gate = common::PasswordGate(m_expected, pause); }

void PASSW_WND::EDITCHANGE() {
  m_recheck.stop();
  const auto verdict = m_gate.test(m_entry->text().toStdString(), common::PasswordGate::Clock::now());
  m_ok = verdict.match;
  m_okButton->setEnabled(m_ok);
  if (verdict.wait.count() > 0) m_recheck.start(static_cast<int>(verdict.wait.count()));
}

void PASSW_WND::PSHOK() {
  if (m_ok) done(kPassed);
}

void PASSW_WND::PSHCANCEL() { done(m_ok ? kPassed : kCancelled); }

void PASSW_WND::closeEvent(QCloseEvent* event) {
  // No close box; a close request from the window system counts as "Beenden".
  event->ignore();
  PSHCANCEL();
}

}  // namespace viewer
