// Printing a whole window on a printer the user chooses (the GUI library's window print): the printer of a
// window, the choice (the print dialog unless a test sets another), and the window drawn scaled to the
// page. GUI thread only.
#pragma once

#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/prompter.h"

namespace ui {

class WindowPrinter {
 public:
  // window: the window printed and the parent of the print dialog; it must outlive this object.
  explicit WindowPrinter(QWidget& window);

  // The printer (OPRINTER), made on first use.
  QPrinter& printer();
  // How the printer is chosen; answers whether to print. The default is the print dialog.
  void setChoice(std::function<bool(QPrinter&)> choose) { m_choose = std::move(choose); }

  // Offers the choice; on OK draws the window on the printer, scaled to fit the page. A printer that
  // cannot be drawn on is told on owner ("Drucken").
  void print(common::Prompter& owner);

 private:
  QWidget& m_window;
  std::unique_ptr<QPrinter> m_printer;
  std::function<bool(QPrinter&)> m_choose;
};

}  // namespace ui
