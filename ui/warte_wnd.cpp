/*
 * Keeps a frameless text box painted while its opener works on the same thread. The box processes
 * events itself after each text change and after showing, because the opener may not return to the
 * event loop until its work is done.
 */
#include "ui/warte_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/window_position.h"

namespace ui {
namespace {

const QColor kBoxBackground(0, 84, 166);
const QColor kTextBackground(255, 255, 225);

// Without autoFillBackground a child widget such as the label would leave its palette background
// unpainted.
void colour(QWidget* widget, const QColor& background) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  widget->setPalette(palette);
}

// Runs whatever is queued, so slots of other objects may execute before this returns.
void pumpEvents() { QApplication::processEvents(); }

}  // namespace

WARTE_WND::WARTE_WND(QWidget* owner, const QString& text) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("WARTE_WND");
  setWindowModality(Qt::ApplicationModal);
  colour(this, kBoxBackground);

  ODCTXT1 = new QLabel(this);
  ODCTXT1->setObjectName("TXT1");
  ODCTXT1->setAlignment(Qt::AlignCenter);
  ODCTXT1->setMargin(6);
  colour(ODCTXT1, kTextBackground);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(9, 9, 9, 9);
  layout->addWidget(ODCTXT1);
  setMinimumSize(220, 64);
  POSTINIT(text);
}

void WARTE_WND::POSTINIT(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ODCTXT1->setText(lines);
  pumpEvents();
}

void WARTE_WND::Show() {
  centreOnScreen(*this);
  show();
  repaint();
  pumpEvents();
}

void WARTE_WND::EndDialog() { done(0); }

// QDialog's own handler is not called, since it would turn Esc into reject().
void WARTE_WND::keyPressEvent(QKeyEvent* event) { event->accept(); }

void WARTE_WND::closeEvent(QCloseEvent* event) {
  // Spontaneous events come from the window system; a close() made by the program is not
  // spontaneous and goes through.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace ui
