/*
 * Keeps a list's cells in memory and hands them to Qt views. setColumns comes first, because rows
 * are fitted to the columns when they are stored, not when they are read. Changes are bracketed by
 * the begin and end calls that keep attached views in step.
 */
#include "ui/row_model.h"

#include "ui/column_header.h"

namespace ui {

ListRow RowModel::fitted(const ListRow& row) const {
  ListRow item(m_columns.size());
  // With three columns, a row of two values gets an empty third cell and a row of five loses its
  // last two.
  for (std::size_t j = 0; j < item.size() && j < row.size(); ++j) item[j] = row[j];
  return item;
}

void RowModel::setColumns(std::vector<ListColumn> columns) {
  beginResetModel();
  m_columns = std::move(columns);
  // These rows were fitted to the old columns; with more columns now, data() would index past
  // their end.
  m_rows.clear();
  endResetModel();
}

int RowModel::columnOf(const QString& name) const {
  for (std::size_t j = 0; j < m_columns.size(); ++j) {
    if (m_columns[j].name == name) return static_cast<int>(j);
  }
  return -1;
}

void RowModel::setRows(const std::vector<ListRow>& rows) {
  beginResetModel();
  m_rows.clear();
  m_rows.reserve(rows.size());
  for (const ListRow& row : rows) m_rows.push_back(fitted(row));
  endResetModel();
}

void RowModel::appendRow(const ListRow& row) {
  const int at = static_cast<int>(m_rows.size());
  beginInsertRows({}, at, at);
  m_rows.push_back(fitted(row));
  endInsertRows();
}

QVariant RowModel::value(int row, const QString& columnName) const {
  const int column = columnOf(columnName);
  // columnOf gives -1 for an unknown name. Past this check the cell exists, since every stored row
  // is as long as m_columns.
  if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0) return {};
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int RowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) return m_rows[static_cast<std::size_t>(index.row())][column].toString();
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(m_columns[column].alignment));
  return {};
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return columnHeader(m_columns, section, orientation, role);
}

}  // namespace ui
