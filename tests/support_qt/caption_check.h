// What a user cannot read in a shown window: every visible label, push button, check box, radio button and
// combo box whose caption (shown item) needs more width or height than the control has, every word-wrapping
// label too low for its lines, every visible list column narrower than its caption or than a number, code or
// name (a text without blanks) of one of its first rows, and every two controls that lie over each other.
#pragma once

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/caption_width.h"

namespace testing_support {

// The rows of a list whose cells are checked.
inline constexpr int kCheckedRows = 5;

inline std::string controlName(const QWidget& window, const QWidget& control) {
  return (window.objectName() + " " + control.objectName()).toStdString();
}

// The list cells among the first rows whose text is wider than their column.
inline void cutCells(const QWidget& window, const QTreeView& list, std::vector<std::string>& cut) {
  const QHeaderView& header = *list.header();
  const QAbstractItemModel* model = list.model();
  if (!model) return;
  const QFontMetrics metrics(list.font());
  for (int row = 0; row < std::min(model->rowCount(), kCheckedRows); ++row) {
    for (int column = 0; column < header.count(); ++column) {
      if (header.isSectionHidden(column) || header.sectionSize(column) == 0) continue;
      const QModelIndex index = model->index(row, column);
      const QString text = index.data().toString().trimmed();
      // Numbers, codes and names without a blank must show whole; a text of words may end in "…" where
      // its column is narrower, the user widens the column to read it.
      if (text.isEmpty() || text.contains(QLatin1Char(' '))) continue;
      // The text, the cell's text margins (the view elides what does not fit between them) and, in the
      // first column, the indentation of the tree.
      int needed = metrics.horizontalAdvance(text) + 12;
      if (column == header.logicalIndex(0) && list.rootIsDecorated()) needed += list.indentation();
      if (needed > header.sectionSize(column)) {
        cut.push_back(controlName(window, list) + " row " + std::to_string(row + 1) + ": \"" + text.toStdString() +
                      "\" needs " + std::to_string(needed) + " px, has " + std::to_string(header.sectionSize(column)));
      }
    }
  }
}

// One line per cut caption or cell: "<window> <control>: \"<caption>\" needs <n> px, has <m>".
inline std::vector<std::string> cutCaptions(QWidget& window) {
  std::vector<std::string> cut;
  const auto note = [&](const QWidget& control, const QString& caption, int needed, int has, const char* what) {
    cut.push_back(controlName(window, control) + ": \"" + caption.toStdString() + "\" needs " + std::to_string(needed) +
                  " px " + what + ", has " + std::to_string(has));
  };
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window)) continue;
    const QVariant textProperty = control->property("text");
    const QString caption = textProperty.isValid() ? textProperty.toString() : control->property("currentText").toString();
    int needed = ui::captionWidth(*control);
    // Blanks that pad a value or an entry on the right show nothing.
    if ((qobject_cast<const QLabel*>(control) || qobject_cast<const QComboBox*>(control)) && needed > 0) {
      const QFontMetrics metrics = control->fontMetrics();
      needed -= metrics.horizontalAdvance(caption) - metrics.horizontalAdvance(caption.trimmed());
    }
    if (needed > control->width()) note(*control, caption, needed, control->width(), "wide");
    const bool captioned = qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control) ||
                           qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    if (captioned && !caption.isEmpty()) {
      const auto* label = qobject_cast<QLabel*>(control);
      const int high = label && label->wordWrap() ? label->heightForWidth(control->width())
                                                  : (label ? label->sizeHint().height()
                                                           : control->fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), 0, caption).height());
      // A label's frame and margins may reach past the control by a pixel or two without hiding text.
      if (high > control->height() + 2) note(*control, caption, high, control->height(), "high");
    }
    const auto* list = qobject_cast<const QTreeView*>(control);
    if (!list) continue;
    cutCells(window, *list, cut);
    if (list->header()->isHidden()) continue;
    const QHeaderView& header = *list->header();
    for (int column = 0; column < header.count(); ++column) {
      if (header.isSectionHidden(column)) continue;
      const int width = header.sectionSizeHint(column);
      const QString title = list->model()->headerData(column, Qt::Horizontal).toString();
      if (width > header.sectionSize(column)) note(*control, title, width, header.sectionSize(column), "wide");
    }
  }
  return cut;
}

// A control the user reads or works: not a frame around others, not a part of a composite control.
inline bool isLeafControl(const QWidget& control) {
  if (!(qobject_cast<const QLabel*>(&control) || qobject_cast<const QPushButton*>(&control) ||
        qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control) ||
        qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control) ||
        qobject_cast<const QAbstractItemView*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
        qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control))) {
    return false;
  }
  for (const QObject* up = control.parent(); up; up = up->parent()) {
    if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
        qobject_cast<const QAbstractItemView*>(up)) {
      return false;
    }
  }
  return true;
}

// One line per two visible controls of the same parent that lie over each other by more than a border.
inline std::vector<std::string> overlappingControls(QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (control->isVisibleTo(&window) && isLeafControl(*control)) controls.push_back(control);
  }
  std::vector<std::string> overlaps;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (controls[i]->parentWidget() != controls[j]->parentWidget()) continue;
      const QRect common = controls[i]->geometry().intersected(controls[j]->geometry());
      if (common.width() > 3 && common.height() > 3) {
        overlaps.push_back(controlName(window, *controls[i]) + " and " + controls[j]->objectName().toStdString() +
                           " overlap");
      }
    }
  }
  return overlaps;
}

}  // namespace testing_support
