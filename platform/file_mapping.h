// A read-only view of a whole open file through the page cache (mmap, MAP_SHARED): what any process writes
// into the file shows in the view at once, and reading it needs no system call. The view covers the file as
// it was at the last update(); bytes appended later lie outside it. Reading a part of the view that the file
// no longer covers (the file was cut since update()) kills the process with SIGBUS, so callers update the view
// before each run of reads and read only what the file holds. Not thread-safe.
#pragma once

#include <cstdint>
#include <string_view>
#include <sys/types.h>

#include "platform/file_handle.h"

namespace platform {

class FileMapping {
 public:
  FileMapping() = default;
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // Maps the file anew unless the view already shows this file (device and inode) at its current size.
  // false, and an empty view, when the file is empty or the system refuses.
  bool update(const FileHandle& file);
  // Marks the view as due for an update; updateIfDue updates it only then (once), so a run of reads that
  // reads nothing costs no system call. Returns whether there is a view.
  void expire() { m_due = true; }
  bool updateIfDue(const FileHandle& file) {
    if (m_due) {
      m_due = false;
      update(file);
    }
    return m_data != nullptr;
  }
  void reset();
  // The mapped bytes, empty without a view.
  std::string_view bytes() const { return {m_data, m_size}; }

 private:
  const char* m_data = nullptr;
  std::size_t m_size = 0;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  bool m_due = false;
};

}  // namespace platform
