/*
 * Holds a file's bytes in memory: reads must stay within the current size, while a write past the
 * end makes it grow and truncate sets it, new bytes being NUL.
 */
#include <cstring>

#include "dbf/index_storage.h"

namespace dbf {

Status MemoryStorage::read(uint64_t offset, void* data, std::size_t size) {
  // The second test subtracts, so a huge size cannot wrap around.
  if (offset > m_bytes.size() || size > m_bytes.size() - offset)
    return Status::error(StatusKind::Corrupt, m_name, "read past the end of the file at " + std::to_string(offset));
  if (size > 0) std::memcpy(data, m_bytes.data() + offset, size);
  return Status::ok();
}

Status MemoryStorage::write(uint64_t offset, const void* data, std::size_t size) {
  if (offset + size > m_bytes.size()) m_bytes.resize(offset + size, '\0');
  if (size > 0) std::memcpy(m_bytes.data() + offset, data, size);
  return Status::ok();
}

Status MemoryStorage::truncate(uint64_t size) {
  m_bytes.resize(size, '\0');
  return Status::ok();
}

}  // namespace dbf
