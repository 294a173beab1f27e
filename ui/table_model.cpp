/*
 * Shows the records of a table as rows without copying them all: reload collects the record
 * numbers to show, and cell texts are read from the table when a view asks. One cached record
 * image serves the cells of a row. Changes reach the views by refresh, which rebuilds the list, or
 * by recordChanged, which repaints one row. Between suspendNotify and resumeNotify both are put
 * off and end in a single rebuild.
 */
#include "ui/table_model.h"

#include <algorithm>

#include "common/strings/text.h"
#include "dbf/table.h"
#include "platform/codepage.h"
#include "ui/column_header.h"

namespace ui {
// table may be null, which empties the list; otherwise it has to stay alive while it is set, as
// cells are read through the pointer later. The list is rebuilt at once, even while notices are
// suspended.
void TableModel::setTable(dbf::Table* table, std::vector<ListColumn> columns) {
  m_table = table;
  m_columns = std::move(columns);
  if (m_table && m_columns.empty()) {
    for (const dbf::FieldDescriptor& field : m_table->structure()) {
      const QString name = QString::fromStdString(field.name);
      m_columns.push_back({name, name, field.length, field.type == 'N' ? 1 : 0});
    }
  }
  reload();
}

void TableModel::suspendNotify() { ++m_suspended; }

void TableModel::resumeNotify() {
  // Calls nest: after two suspends the first resume only lowers the count to 1, and the second
  // refreshes if something was put off. A resume too many is ignored.
  if (m_suspended == 0 || --m_suspended > 0 || !m_refreshPending) return;
  m_refreshPending = false;
  refresh();
}

void TableModel::refresh() {
  if (m_suspended > 0) {
    m_refreshPending = true;
    return;
  }
  reload();
}

void TableModel::reload() {
  beginResetModel();
  m_recnos.clear();
  m_fieldIndexes.clear();
  m_cachedRecno = 0;
  if (m_table && m_table->isOpen()) {
    // Kept parallel to m_columns; for a negative index fieldText returns an empty text.
    for (const ListColumn& column : m_columns) m_fieldIndexes.push_back(m_table->fieldIndex(column.name.toStdString()));
    const dbf::Table::ReadScope scope(*m_table);
    const std::uint32_t count = m_table->recordCount();
    std::string image;
    for (std::uint32_t recno = 1; recno <= count; ++recno) {
      // The first record that cannot be read ends the list.
      if (!m_table->readRecord(recno, image)) break;
      if (m_table->hideDeleted() && !image.empty() && image[0] == '*') continue;
      m_recnos.push_back(recno);
    }
  }
  endResetModel();
}

void TableModel::recordChanged(std::uint32_t recno) {
  // The cached image is out of date now and has to go even when the repaint is put off.
  if (m_cachedRecno == recno) m_cachedRecno = 0;
  if (m_suspended > 0) {
    m_refreshPending = true;
    return;
  }
  const int row = rowOf(recno);
  if (row >= 0 && columnCount() > 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

std::uint32_t TableModel::recnoOf(int row) const {
  // 0 can stand for "no record" because record numbers start at 1.
  if (row < 0 || row >= static_cast<int>(m_recnos.size())) return 0;
  return m_recnos[static_cast<std::size_t>(row)];
}

int TableModel::rowOf(std::uint32_t recno) const {
  // The search relies on reload adding the numbers in ascending order: with 1, 2 and 4 listed, 4
  // gives row 2 and 3 gives -1.
  const auto it = std::lower_bound(m_recnos.begin(), m_recnos.end(), recno);
  if (it == m_recnos.end() || *it != recno) return -1;
  return static_cast<int>(it - m_recnos.begin());
}

QString TableModel::text(int row, const QString& field) const {
  const std::uint32_t recno = recnoOf(row);
  if (!recno || !m_table) return {};
  return fieldText(recno, m_table->fieldIndex(field.toStdString()));
}

QString TableModel::fieldText(std::uint32_t recno, int fieldIndex) const {
  if (!m_table || !m_table->isOpen() || fieldIndex < 0) return {};
  if (m_cachedRecno != recno) {
    if (!m_table->readRecord(recno, m_cachedImage)) return {};
    m_cachedRecno = recno;
  }
  const auto index = static_cast<std::size_t>(fieldIndex);
  const dbf::FieldDescriptor& field = m_table->structure()[index];
  if (field.type == 'M') return "Memo";
  const std::size_t offset = m_table->fieldOffset(index);
  if (offset >= m_cachedImage.size()) return {};
  const std::string raw = m_cachedImage.substr(offset, static_cast<std::size_t>(field.length));
  if (field.type == 'D') {
    if (common::alltrim(raw).empty()) return {};
    // Stored as year, month, day: "20240315" becomes "15.03.2024".
    return QString::fromStdString(raw.substr(6, 2) + "." + raw.substr(4, 2) + "." + raw.substr(0, 4));
  }
  if (field.type == 'N' || field.type == 'F') {
    return QString::fromStdString(common::strtran(common::alltrim(raw), ".", ","));  // shown with the decimal comma
  }
  if (field.type == 'L') return QString::fromStdString(common::alltrim(raw));
  return QString::fromStdString(common::rtrim(platform::toUtf8(raw, m_table->codePage())));
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_recnos.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) return fieldText(recnoOf(index.row()), m_fieldIndexes[column]);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(m_columns[column].alignment));
  return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return columnHeader(m_columns, section, orientation, role);
}

}  // namespace ui
