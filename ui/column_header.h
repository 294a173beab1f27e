// The header data of the list models built on a column table (RowModel, TableModel). GUI thread only.
#pragma once

#include <QVariant>
#include <vector>

#include "ui/row_model.h"

namespace ui {

// The horizontal header of column section: its caption and alignment; nothing for other sections, the
// vertical header and other roles.
QVariant columnHeader(const std::vector<ListColumn>& columns, int section, Qt::Orientation orientation, int role);

}  // namespace ui
