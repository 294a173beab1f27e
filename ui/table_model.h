// A list model over one open DBF table: one row per record in record order (records marked deleted are left
// out while the table hides them), one column per field named, values read by field name from the raw
// records, so the table's record pointer never moves. Character fields are shown without trailing blanks,
// numbers with the decimal comma, dates as dd.mm.yyyy, memo fields as "Memo". The model does not notice
// changes by itself: refresh() after the table was rebuilt, appended to or changed. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/row_model.h"

namespace dbf {
class Table;
}

namespace ui {

class TableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows the table at once, suspended or not (not owned; it must stay open while the model shows it, or
  // be replaced by nullptr first). A column's name is a field of the table (without regard to case). Without columns every field
  // is shown under its name.
  void setTable(dbf::Table* table, std::vector<ListColumn> columns = {});
  // Re-reads the record list and drops every value read before.
  void refresh();
  // Drops the values read of one record, which was changed in place, and repaints its row.
  void recordChanged(std::uint32_t recno);
  // Suspends the model's notifications to its views while a run visits or rewrites the table: refresh and
  // recordChanged wait until the last resume, which refreshes once when one of them was asked for
  // meanwhile. Calls nest.
  void suspendNotify();
  void resumeNotify();

  // The record number shown in the row, 0 for none.
  std::uint32_t recnoOf(int row) const;
  // The row showing the record, -1 when it is not shown.
  int rowOf(std::uint32_t recno) const;
  // The shown text of the row's field (any field of the table, shown or not).
  QString text(int row, const QString& field) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void reload();
  QString fieldText(std::uint32_t recno, int fieldIndex) const;

  dbf::Table* m_table = nullptr;
  std::vector<ListColumn> m_columns;
  std::vector<int> m_fieldIndexes;  // per column, -1 for an unknown field
  std::vector<std::uint32_t> m_recnos;
  int m_suspended = 0;
  bool m_refreshPending = false;
  mutable std::uint32_t m_cachedRecno = 0;
  mutable std::string m_cachedImage;
};

}  // namespace ui
