#include "ui/list_view.h"

#include <QHeaderView>

namespace ui {
namespace {

// The room a header's text needs beside its characters.
constexpr int kColumnPadding = 8;

}  // namespace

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
  header()->setStretchLastSection(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (column >= 0 && column < m_model.columnCount()) {
      emit columnClicked(column, m_model.columns()[static_cast<std::size_t>(column)].name);
    }
  });
}

void ListView::CREATELVCOLUMNS(const std::vector<ListColumn>& columns, const QString& recnoName) {
  std::vector<ListColumn> all = columns;
  all.push_back({QString(), recnoName, 0, 0});
  m_model.setColumns(all);
  const int charWidth = fontMetrics().averageCharWidth();
  for (std::size_t j = 0; j < all.size(); ++j) {
    const int column = static_cast<int>(j);
    const int width = all[j].width;
    setColumnHidden(column, width == 0);
    if (width > 0) header()->resizeSection(column, width * charWidth + kColumnPadding);
  }
}

bool ListView::FILLLISTVIEW(const std::vector<ListRow>& rows) {
  if (rows.empty()) return false;
  m_model.setRows(rows);
  return true;
}

int ListView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

}  // namespace ui
