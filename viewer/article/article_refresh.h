// After a tool dialog of the article window changed what the window shows: the article window shows the
// article table's current record again, and its own owner evaluates again (UPDATE without arguments) or,
// without such an operation, repaints. GUI thread only.
#pragma once

#include <QWidget>

#include "common/context.h"
#include "ui/method_call.h"

namespace viewer {

inline void refreshArticleWindows(QWidget* articleWindow, const common::Context& context) {
  if (!articleWindow) return;
  const common::TableObject& articles = context.tables.A_Server;
  const uint recno = articles ? articles->recno() : 0;
  ui::callIfPresent(articleWindow, "UPDATE", recno);
  if (QWidget* behind = articleWindow->parentWidget(); behind && !ui::callIfPresent(behind, "UPDATE")) behind->update();
}

}  // namespace viewer
