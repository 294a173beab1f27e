/*
 * Passes a table's list model through and adds editable cells to it. A row is turned into a record
 * number by the source model, while the column serves directly as the field index, so source and
 * table must belong together. setData() relies on flags() to refuse read-only tables and memo
 * fields.
 */
#include "viewer/tools/record_edit_model.h"

#include "common/tables/raw_table_edit.h"
#include "dbf/table.h"

namespace viewer {

RecordEditModel::RecordEditModel(common::Context& context, QObject* parent)
    : QIdentityProxyModel(parent), m_context(context) {}

void RecordEditModel::setTable(ui::TableModel* source, dbf::Table* table, bool readOnly) {
  m_source = source;
  m_table = table;
  m_readOnly = readOnly;
  // Comes last, because a change of source resets the model and views may then ask flags() and
  // data() at once.
  setSourceModel(source);
}

Qt::ItemFlags RecordEditModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
  if (!index.isValid() || m_readOnly || !m_table) return flags;
  const auto field = static_cast<std::size_t>(index.column());
  if (field < m_table->structure().size() && m_table->structure()[field].type != 'M') flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant RecordEditModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::EditRole || !m_table || !m_source) return QIdentityProxyModel::data(index, role);
  const std::uint32_t recno = m_source->recnoOf(index.row());
  if (!recno) return {};
  return QString::fromStdString(common::editableText(*m_table, recno, static_cast<std::size_t>(index.column())));
}

bool RecordEditModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const std::uint32_t recno = m_source->recnoOf(index.row());
  const auto field = static_cast<std::size_t>(index.column());
  const std::string text = value.toString().toStdString();
  if (!recno) return false;
  // Leaving a cell with its text unchanged counts as success and writes nothing.
  if (text == common::editableText(*m_table, recno, field)) return true;
  const bool written = common::putFieldText(m_context.prompter(), m_context, *m_table, recno, field, text);
  // The source is told after a failed write too.
  m_source->recordChanged(recno);
  return written;
}

}  // namespace viewer
