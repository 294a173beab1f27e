/*
 * Sets up a tree view as a flat, read-only report list over its own RowModel. CREATELVCOLUMNS
 * defines the columns and FILLLISTVIEW then supplies the rows. A header click is only passed on as
 * columnClicked; neither the rows nor the sort toggle change here.
 */
#include "ui/list_view.h"

#include <QHeaderView>

#include "ui/caption_width.h"

namespace ui {

ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(this) {
  setModel(&m_model);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsClickable(true);
  // The room the columns leave goes to the last shown column.
  header()->setStretchLastSection(true);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // The check keeps the index into columns() within range.
    if (column >= 0 && column < m_model.columnCount()) {
      emit columnClicked(column, m_model.columns()[static_cast<std::size_t>(column)].name);
    }
  });
}

void ListView::CREATELVCOLUMNS(const std::vector<ListColumn>& columns, const QString& recnoName) {
  std::vector<ListColumn> all = columns;
  // The record number goes last, so the caller's columns keep their indexes: with two columns it
  // is column 2. Its width 0 makes showListColumns hide it.
  all.push_back({QString(), recnoName, 0, 0});
  // The model gets its columns first, because the view can only hide and size columns that exist.
  m_model.setColumns(all);
  showListColumns(*this, all);
}

void showListColumns(QTreeView& view, const std::vector<ListColumn>& columns) {
  std::vector<int> widths;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    view.setColumnHidden(static_cast<int>(j), columns[j].width == 0);
    // Hidden columns add their 0 too, so each position in widths matches its column.
    widths.push_back(columns[j].width);
  }
  applyColumnWidths(*view.header(), widths);
}

void showGridLines(QTreeView& view) {
  view.setStyleSheet(QStringLiteral(
      "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
      "QTreeView::item:selected { background: #cde0f7; color: black; }"
      "QTreeView::item:selected:active:focus { background: #2f65ca; color: white; }"));
}

bool ListView::FILLLISTVIEW(const std::vector<ListRow>& rows) {
  // An empty array returns before the model is touched, so the old rows remain.
  if (rows.empty()) return false;
  m_model.setRows(rows);
  fitColumnsToCodes(*this);
  return true;
}

int ListView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

}  // namespace ui
