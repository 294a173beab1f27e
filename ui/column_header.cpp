/*
 * Answers a model's header queries straight from its column table.
 */
#include "ui/column_header.h"

namespace ui {

QVariant columnHeader(const std::vector<ListColumn>& columns, int section, Qt::Orientation orientation, int role) {
  // Negative sections must be turned away before the cast below, which would make -1 a huge index.
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size())) return {};
  const ListColumn& column = columns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return column.caption;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(column.alignment));
  return {};
}

}  // namespace ui
