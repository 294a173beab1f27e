/*
 * Builds a fixed-size notice centred on its owner's screen, or on the primary one without an
 * owner. SEND then sets the text and starts the single-shot timer that closes it.
 */
#include "ui/spot_wnd.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {
namespace {

// The notice's size: 354 x 56 dialog units of the dialog font.
constexpr QSize kSize(531, 91);

}  // namespace

SPOT_WND::SPOT_WND(QWidget* owner, common::Context& context, const QString& windowText)
    : DialogWindow(owner, context, QStringLiteral("Spot_Wnd"), FilterKind::EscOnly) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Needs an instance made with new; pointers to it dangle once the timer has closed it.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(windowText);
  setFixedSize(kSize);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#Spot_Wnd { background: #ffffe1; border: 1px solid #808080; }"
                               "#TXT1 { background: #fff4b0; font-weight: bold; }"));

  m_text = new QLabel(this);
  m_text->setObjectName("TXT1");
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->addWidget(m_text);
  setupLayout();

  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    // On a 1920 x 1080 screen at (0, 0) the centres are (959, 539) and (265, 45), so the notice
    // goes to (694, 494).
    move(screen->geometry().center() - rect().center());
  }
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
}

void SPOT_WND::SEND(const QString& text, int seconds) {
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  m_text->setText(shown);
  // A further SEND restarts a running timer, so the newest text gets its full time.
  m_timer.start(seconds * 1000);
}

}  // namespace ui
