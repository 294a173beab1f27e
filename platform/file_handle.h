// One open file with positioned reads and writes and open-file-description byte-range locks (F_OFD_SETLK).
// OFD locks belong to this open file, not to the process: two FileHandles on one file conflict even inside one
// process, and closing another descriptor of the same file never drops them. A forked child shares the
// parent's handles and so their locks; children that want their own locks open the file again.
// Failures return false with errno-style codes in error(); nothing throws. Not thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileAccess { ReadOnly, ReadWrite };

enum class LockKind { Read, Write };

enum class LockResult { Acquired, Busy, Failed };

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens an existing regular file. ENOENT in error() when it does not exist. A symbolic link at the name is
  // refused (ELOOP) unless followLink, which a read-only open alone may ask for: nothing is written through
  // a link.
  bool open(const std::filesystem::path& path, FileAccess access, bool followLink = false);
  // Creates a new file for reading and writing. With exclusive, fails (EEXIST) when anything, a link too,
  // has the name. Otherwise a new file is made under a name of its own in the folder (fresh_file.h) and
  // renamed over the name at once: an existing file or link there is replaced, never written through; a
  // replaced regular file's read and write permissions are kept, and one this user may not write is
  // refused (EACCES).
  bool create(const std::filesystem::path& path, bool exclusive);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  bool writable() const { return m_writable; }
  int error() const { return m_error; }

  // Reads up to size bytes at offset; returns the number read (short only at the end of the file), or -1.
  int64_t readAt(uint64_t offset, void* data, std::size_t size);
  // Reads exactly size bytes at offset; false (error() EIO... or 0 for a short read) otherwise.
  bool readExact(uint64_t offset, void* data, std::size_t size);
  // Writes all bytes at offset.
  bool writeAt(uint64_t offset, std::string_view data);
  // Writes bytes the file holds through a shared mapping of the whole file, which the handle makes at the
  // first call, makes again when a write lies beyond it in a file that has grown, and keeps until close or a
  // truncate below it: like writeAt the bytes reach the page cache, where every reader of the file sees
  // them, but without a system call. For many small writes into a file nobody else cuts while the handle is
  // open (an exclusive table's changed records and its header's record count). Bytes beyond the end of the
  // file, or a mapping the system refuses, are written by writeAt.
  bool writeMapped(uint64_t offset, std::string_view data);
  // Whether path still names this open file, not one put there since or nothing (the file was erased).
  bool isAt(const std::filesystem::path& path);
  // Current size in bytes, or -1.
  int64_t size();
  bool truncate(uint64_t size);
  // Puts written data on the disk (fdatasync).
  bool sync();

  // Tries once to lock [start, start + length). Busy when another open file holds a conflicting lock.
  // A Write lock needs a ReadWrite handle.
  LockResult tryLock(uint64_t start, uint64_t length, LockKind kind);
  // Waits for the lock; only for locks that are held for moments.
  bool lockWait(uint64_t start, uint64_t length, LockKind kind);
  bool unlock(uint64_t start, uint64_t length);
  // Whether another open file holds a lock on [start, start + length) that a lock of this kind would
  // conflict with; false when the system cannot tell.
  bool heldByOther(uint64_t start, uint64_t length, LockKind kind);

 private:
  friend class FileMapping;
  bool fail();

  void unmap();

  int m_fd = -1;
  bool m_writable = false;
  int m_error = 0;
  char* m_mapping = nullptr;      // the shared mapping of writeMapped
  std::size_t m_mappedBytes = 0;  // the file's bytes it covers
  bool m_mappingRefused = false;
};

// errno text of the system, for messages.
std::string systemErrorText(int error);

}  // namespace platform
