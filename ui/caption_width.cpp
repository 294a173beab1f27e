#include "ui/caption_width.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace ui {
namespace {

// The room a cell gives its text beside its characters.
constexpr int kCellPadding = 8;
// The room a cell must give a code beside its characters to show it whole, not elided.
constexpr int kCodePadding = 14;

int pushButtonWidth(const QPushButton& button) {
  const QString text = button.text();
  int width = text.isEmpty() ? 0 : button.fontMetrics().size(Qt::TextShowMnemonic, text).width();
  if (!button.icon().isNull()) width += button.iconSize().width() + (text.isEmpty() ? 0 : 4);
  const QStyle* style = button.style();
  return width + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
}

// The box with its arrow around the shown item's text.
int comboBoxWidth(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  // Blanks that pad an item on the right show nothing.
  const QString shown = box.currentText().trimmed();
  option.currentText = shown;
  const QFontMetrics metrics = box.fontMetrics();
  const QSize text(metrics.horizontalAdvance(shown), metrics.height());
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &box).width();
}

}  // namespace

int captionWidth(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    // A label that ignores its size hint (a ruler) shows as much as it has room for.
    if (label->wordWrap() || label->text().isEmpty() || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) {
      return 0;
    }
    return label->sizeHint().width();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) return pushButtonWidth(*button);
  if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
    return control.sizeHint().width();
  }
  if (const auto* box = qobject_cast<const QComboBox*>(&control)) return box->currentText().isEmpty() ? 0 : comboBoxWidth(*box);
  return 0;
}

QWidget* widenToCaption(QWidget* control) {
  if (!control) return control;
  const int needed = captionWidth(*control);
  if (needed > control->width()) control->resize(needed, control->height());
  return control;
}

int columnWidth(const QHeaderView& header, int column, int characters) {
  const QWidget* list = header.parentWidget() ? header.parentWidget() : &header;
  const QFontMetrics metrics = list->fontMetrics();
  const int character = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
  const int byCharacters = characters * character + kCellPadding;
  return std::max(byCharacters, header.sectionSizeHint(column));
}

void applyColumnWidths(QHeaderView& header, const std::vector<int>& characters) {
  std::vector<int> widths(characters.size(), 0);
  int total = 0;
  for (std::size_t j = 0; j < characters.size(); ++j) {
    if (characters[j] > 0) widths[j] = columnWidth(header, static_cast<int>(j), characters[j]);
    total += widths[j];
  }
  // Room the columns leave in the list as it stands is shared among them by their widths, less the room of
  // a vertical scroll bar. The view's own rectangle counts: a hidden view's viewport has not followed its
  // size yet.
  const auto* list = qobject_cast<const QAbstractItemView*>(header.parentWidget());
  const int room = list ? list->contentsRect().width() -
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) - total
                        : 0;
  for (std::size_t j = 0; j < widths.size(); ++j) {
    if (widths[j] == 0) continue;
    const int share = room > 0 && total > 0 ? static_cast<int>(static_cast<long long>(room) * widths[j] / total) : 0;
    header.resizeSection(static_cast<int>(j), widths[j] + share);
  }
}

void fitColumnsToCodes(QTreeView& view, int rows) {
  const QAbstractItemModel* model = view.model();
  if (!model) return;
  QHeaderView& header = *view.header();
  const QFontMetrics metrics(view.font());
  for (int column = 0; column < header.count(); ++column) {
    if (header.isSectionHidden(column) || header.sectionSize(column) == 0) continue;
    int needed = 0;
    for (int row = 0; row < std::min(rows, model->rowCount()); ++row) {
      const QString text = model->index(row, column).data().toString().trimmed();
      if (text.isEmpty() || text.contains(QLatin1Char(' '))) continue;
      // The cell's text margins and a little room, so that the view does not elide the text.
      needed = std::max(needed, metrics.horizontalAdvance(text) + kCodePadding +
                                    (column == header.logicalIndex(0) && view.rootIsDecorated() ? view.indentation() : 0));
    }
    if (needed > header.sectionSize(column)) header.resizeSection(column, needed);
  }
}

}  // namespace ui
