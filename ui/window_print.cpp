/*
 * Prints a window by rendering the widget through a scaled painter, after the replaceable choice
 * function has agreed.
 */
#include "ui/window_print.h"

#include <QPainter>
#include <QPrintDialog>
#include <algorithm>

namespace ui {

WindowPrinter::WindowPrinter(QWidget& window) : m_window(window) {
  m_choose = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, &m_window);
    return dialog.exec() == QDialog::Accepted;
  };
}

QPrinter& WindowPrinter::printer() {
  // Kept for later prints, so settings made in the dialog are still there next time.
  if (!m_printer) m_printer = std::make_unique<QPrinter>();
  return *m_printer;
}

void WindowPrinter::print(common::Prompter& owner) {
  QPrinter& device = printer();
  if (!m_choose(device)) return;
  QPainter painter;
  if (!painter.begin(&device)) {
    owner.information("Drucken", "Der Drucker konnte nicht angesprochen werden.");
    return;
  }
  const QRect page = device.pageLayout().paintRectPixels(device.resolution());
  // The smaller ratio keeps the proportions and fits both sides: a window of 800 x 600 on a page
  // of 4800 x 6000 pixels gets min(6, 10) = 6.
  const double scale = std::min(double(page.width()) / m_window.width(), double(page.height()) / m_window.height());
  painter.scale(scale, scale);
  m_window.render(&painter);
  painter.end();
}

}  // namespace ui
