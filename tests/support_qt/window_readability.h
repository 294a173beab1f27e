// Window tests that a shown window can be read at its opening size and enlarged: every cut caption and every
// two controls over each other (caption_check.h) fail the running test, named with the window and its size.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QSize>
#include <QWidget>
#include <string>

#include "tests/support_qt/caption_check.h"
#include "ui/dialog_window.h"

namespace testing_support {

// The desktop's font two points larger while the object lives, for windows that must make room for it.
class LargerApplicationFont {
 public:
  LargerApplicationFont() : m_standard(QApplication::font()) {
    QFont larger = m_standard;
    larger.setPointSizeF(m_standard.pointSizeF() + 2);
    QApplication::setFont(larger);
  }
  ~LargerApplicationFont() { QApplication::setFont(m_standard); }
  LargerApplicationFont(const LargerApplicationFont&) = delete;
  LargerApplicationFont& operator=(const LargerApplicationFont&) = delete;

 private:
  QFont m_standard;
};

// The window manager's answers and the resize rules' closing pass.
inline void settleWindow(QWidget& window) {
  QApplication::processEvents();
  if (auto* dialog = qobject_cast<ui::DialogWindow*>(&window)) dialog->SETDYNCONTROLS(true);
  QApplication::processEvents();
}

// Fails the running test for each cut caption and overlap of the window as it is now.
inline void expectReadable(QWidget& window, const std::string& variant = {}) {
  SCOPED_TRACE(window.objectName().toStdString() + variant + " at " + std::to_string(window.width()) + " x " +
               std::to_string(window.height()));
  for (const std::string& line : cutCaptions(window)) ADD_FAILURE() << line;
  for (const std::string& line : overlappingControls(window)) ADD_FAILURE() << line;
}

// Shows the window and checks it at the size it opens with and, when it may grow, enlarged by growth; it is
// given its opening size back afterwards.
inline void expectReadableOpenedAndEnlarged(QWidget& window, QSize growth = {430, 250}) {
  window.show();
  settleWindow(window);
  expectReadable(window);
  const QSize opened = window.size();
  const QSize enlarged = (opened + growth).boundedTo(window.maximumSize());
  if (enlarged == opened) return;
  window.resize(enlarged);
  settleWindow(window);
  expectReadable(window, "_enlarged");
  window.resize(opened);
  settleWindow(window);
}

}  // namespace testing_support
