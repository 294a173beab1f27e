// The model behind a report-style list filled from rows: columns from a column table {caption, name,
// width in characters, alignment}, rows of one value per column. Values are shown as their text.
// GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

namespace ui {

struct ListColumn {
  QString caption;
  QString name;     // the name the list keeps the column's values under; by convention a table field
  int width = 0;    // in characters
  int alignment = 0;  // 0 left, 1 right, 2 centred
};

// The cell and header alignment of a column's alignment number.
inline Qt::Alignment columnAlignment(int alignment) {
  const Qt::Alignment horizontal = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  return horizontal | Qt::AlignVCenter;
}

using ListRow = std::vector<QVariant>;

class RowModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces the columns; the rows are dropped.
  void setColumns(std::vector<ListColumn> columns);
  const std::vector<ListColumn>& columns() const { return m_columns; }
  // The 0-based column of that name (exact), or -1.
  int columnOf(const QString& name) const;

  // Replaces the rows: value j of a row goes into column j; values beyond the columns are dropped,
  // missing ones stay empty.
  void setRows(const std::vector<ListRow>& rows);
  // Appends one row, its values as setRows takes them.
  void appendRow(const ListRow& row);
  const std::vector<ListRow>& rows() const { return m_rows; }
  QVariant value(int row, const QString& columnName) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // The row cut or filled to the columns.
  ListRow fitted(const ListRow& row) const;

  std::vector<ListColumn> m_columns;
  std::vector<ListRow> m_rows;
};

}  // namespace ui
