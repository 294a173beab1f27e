#include "ui/fixed_form.h"

#include <algorithm>
#include <vector>

#include "ui/caption_width.h"

namespace ui {

void fitFixedForm(QWidget& window, std::initializer_list<QPushButton*> buttons, QSize form) {
  const std::vector<QPushButton*> row(buttons);
  int margin = 0;
  if (!row.empty()) {
    margin = form.width() - row.back()->geometry().right() - 1;
    const int gap = row.size() > 1 ? row[1]->x() - row[0]->geometry().right() - 1 : 0;
    int right = form.width() - margin;  // one past the last button
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
      widenToCaption(*it);
      (*it)->move(right - (*it)->width(), (*it)->y());
      right = (*it)->x() - gap;
    }
    // A row that reaches past the form's left margin moves right; the window grows with it.
    const int overflow = std::max(0, margin - row.front()->x());
    for (QPushButton* button : row) button->move(button->x() + overflow, button->y());
  }
  const QRect used = window.childrenRect();
  window.setFixedSize(std::max(form.width(), used.right() + 1 + margin), std::max(form.height(), used.bottom() + 1));
}

}  // namespace ui
