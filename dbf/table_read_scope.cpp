// Read scopes of a Table: the shared locks of the orders used held across many reads, and records read
// through a view of the file.
#include <algorithm>

#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "platform/file_handle.h"
#include "platform/file_mapping.h"
#include "platform/mapped_copy.h"

namespace dbf {

void Table::beginRead() {
  if (m_readScopes++ > 0 || !m_file) return;
  scopeControllingOrder();
  // The view is brought up to date by the first record read from it: a scope that reads none costs no fstat.
  if (!m_view) m_view = std::make_unique<platform::FileMapping>();
  m_view->expire();
  if (m_memo) m_memo->beginRead();
}

void Table::endRead() {
  if (m_readScopes == 0 || --m_readScopes > 0) return;
  for (IndexFile* order : m_scopedOrders) order->endRead();
  m_scopedOrders.clear();
  if (m_memo) m_memo->endRead();
}

void Table::scopeControllingOrder() {
  IndexFile* order = controlling();
  if (!order || std::find(m_scopedOrders.begin(), m_scopedOrders.end(), order) != m_scopedOrders.end()) return;
  // An order without the lock is no error: the operations on it then lock for themselves.
  if (order->beginRead()) m_scopedOrders.push_back(order);
}

bool Table::readFromView(uint64_t offset, char* data, std::size_t size) const {
  if (m_readScopes == 0 || !m_view || !m_file || !m_view->updateIfDue(*m_file)) return false;
  const std::string_view bytes = m_view->bytes();
  if (offset > bytes.size() || size > bytes.size() - offset) return false;
  // A file cut by another program since the view was made is read, and found short, the ordinary way.
  return platform::copyMapped(data, bytes.data() + offset, size);
}

}  // namespace dbf
