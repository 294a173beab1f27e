// Cut-off captions of a shown window: every visible label, push button, check box, radio button and combo
// box whose caption (shown item) needs more width than the control has, and every visible list column
// narrower than its caption.
#pragma once

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeView>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/caption_width.h"

namespace testing_support {

// One line per cut caption: "<window> <control>: \"<caption>\" needs <n> px, has <m>".
inline std::vector<std::string> cutCaptions(QWidget& window) {
  std::vector<std::string> cut;
  const auto note = [&](const QWidget& control, const QString& caption, int needed, int has) {
    cut.push_back((window.objectName() + " " + control.objectName() + ": \"" + caption + "\" needs " +
                   QString::number(needed) + " px, has " + QString::number(has))
                      .toStdString());
  };
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window)) continue;
    const int needed = ui::captionWidth(*control);
    if (needed > control->width()) {
      const QVariant text = control->property("text");
      note(*control, text.isValid() ? text.toString() : control->property("currentText").toString(), needed,
           control->width());
    }
    const auto* list = qobject_cast<const QTreeView*>(control);
    if (!list || list->header()->isHidden()) continue;
    const QHeaderView& header = *list->header();
    for (int column = 0; column < header.count(); ++column) {
      if (header.isSectionHidden(column)) continue;
      const int width = header.sectionSizeHint(column);
      const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
      if (width > header.sectionSize(column)) note(*control, caption, width, header.sectionSize(column));
    }
  }
  return cut;
}

}  // namespace testing_support
