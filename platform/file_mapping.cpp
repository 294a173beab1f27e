/*
 * Keeps one shared read-only mapping of a file and remembers its device, inode and size, so that
 * update can tell a stale view from a current one.
 */
#include "platform/file_mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>

namespace platform {

FileMapping::~FileMapping() { reset(); }

void FileMapping::reset() {
  if (m_data) ::munmap(const_cast<char*>(m_data), m_size);
  m_data = nullptr;
  m_size = 0;
}

bool FileMapping::update(const FileHandle& file) {
  struct stat st {};
  if (::fstat(file.m_fd, &st) != 0) {
    reset();
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  if (m_data && st.st_dev == m_device && st.st_ino == m_inode && size == m_size) return true;
  reset();
  // mmap refuses a length of zero, so an empty file ends here with the old view already dropped.
  if (size == 0) return false;
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file.m_fd, 0);
  if (data == MAP_FAILED) return false;
  m_data = static_cast<const char*>(data);
  m_size = size;
  m_device = st.st_dev;
  m_inode = st.st_ino;
  return true;
}

}  // namespace platform
