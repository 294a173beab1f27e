/*
 * Empties the buffer whether or not BIN_W succeeds; m_failed then keeps later calls from writing.
 */
#include "common/files/pending_bytes.h"

namespace common {

bool PendingBytes::flush() {
  if (m_failed) return false;
  if (m_pending.empty()) return true;
  m_failed = !BIN_W(m_owner, m_context, m_file, m_pending, m_pending.size(), m_ansiToOem, m_extraText);
  m_pending.clear();
  return !m_failed;
}

}  // namespace common
