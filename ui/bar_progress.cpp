/*
 * Scales the amount done to the bar by the total start stored; without a total, only pending
 * events run.
 */
#include "ui/bar_progress.h"

#include <QApplication>
#include <algorithm>

namespace ui {

void BarProgress::start(long total, const std::string&) {
  m_total = total;
  m_bar->setRange(1, 100);
}

void BarProgress::setPosition(long done) {
  if (m_total > 0) m_bar->setValue(static_cast<int>(std::max<long>(1, done * 100 / m_total)));
  QApplication::processEvents();
}

}  // namespace ui
