// The bytes of one index file as the index engines see them: positioned reads and writes, the size, and a
// lock that orders readers and writers across processes. IndexFileStorage keeps them in a file on disk with
// open-file-description locks; MemoryStorage keeps them in memory (fuzzing, tests).
// One storage object belongs to one index object and one thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "dbf/status.h"

namespace dbf {

class IndexStorage {
 public:
  virtual ~IndexStorage() = default;

  // The file name used in every Status.
  virtual const std::string& name() const = 0;
  // Reads exactly size bytes at offset; Corrupt when the file ends before.
  virtual Status read(uint64_t offset, void* data, std::size_t size) = 0;
  virtual Status write(uint64_t offset, const void* data, std::size_t size) = 0;
  virtual Status size(uint64_t& out) = 0;
  virtual Status truncate(uint64_t size) = 0;
  // Shared (readers) or exclusive (a writer) lock of the whole index. Waits a few seconds for another holder
  // and then fails with Locked. A waiting writer goes first: readers that come after it wait until it has had
  // its turn, so readers that lock one after another cannot keep it out; a reader that has waited a moment
  // takes its turn among the waiting writers, so writers that lock one after another cannot keep it out. Not reentrant: lock, then unlock,
  // then lock again; the one exception is a holder of the shared lock that asks for the exclusive one (it
  // keeps the shared lock while it waits, and keeps it when the wait fails) and then goes back with share().
  virtual Status lock(bool exclusive) = 0;
  // Turns the exclusive lock into the shared one without letting another writer in between.
  virtual void share() = 0;
  virtual void unlock() = 0;
  // The writers' slots: every writer whose change is under way holds one slot of its own; the lock ends with
  // its process, so a held slot always means a live writer. holdWriting takes a free slot (Locked when all
  // kWriterSlots are held) or gives this object's up; othersWriting counts the slots other objects hold, up
  // to atMost.
  static constexpr unsigned kWriterSlots = 255;
  virtual Status holdWriting(bool hold) = 0;
  virtual Status othersWriting(unsigned atMost, unsigned& count) = 0;
};

class MemoryStorage final : public IndexStorage {
 public:
  explicit MemoryStorage(std::string name, std::string bytes = {}) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

  const std::string& name() const override { return m_name; }
  Status read(uint64_t offset, void* data, std::size_t size) override;
  Status write(uint64_t offset, const void* data, std::size_t size) override;
  Status size(uint64_t& out) override {
    out = m_bytes.size();
    return Status::ok();
  }
  Status truncate(uint64_t size) override;
  Status lock(bool) override { return Status::ok(); }
  void share() override {}
  void unlock() override {}
  Status holdWriting(bool) override { return Status::ok(); }
  Status othersWriting(unsigned, unsigned& count) override {
    count = 0;
    return Status::ok();
  }

  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_name;
  std::string m_bytes;
};

// Opens (or with create, creates or empties) the index file at path for reading and writing. NotFound when it
// does not exist and create is false; IoError when the system refuses.
Status openIndexFileStorage(const std::filesystem::path& path, bool create, std::unique_ptr<IndexStorage>& out);

}  // namespace dbf
