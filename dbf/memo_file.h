// One open memo file of a table: .FPT (FoxPro) or .DBT (dBASE III / IV). Reads through MemoReader, writes
// through MemoWriter. On a shared table several processes may write memos at once: each allocation runs
// under a short lock of the memo header, so no two writers get the same block. The one writer of an
// exclusive table collects new memos in memory and writes them together (flushPending), before the records
// that point to them. Not thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/memo_format.h"
#include "dbf/status.h"
#include "platform/file_handle.h"
#include "platform/file_mapping.h"

namespace dbf {

class MemoWriter;

class MemoFile {
 public:
  // Creates a new empty memo file. Invalid when a file of that name exists (it is left alone), IoError when
  // it cannot be written (nothing is left behind).
  static Status create(const std::filesystem::path& path, MemoKind kind);
  // Opens an existing memo file and reads its header. NotFound when it does not exist.
  static Status open(const std::filesystem::path& path, MemoKind kind, bool writable, std::unique_ptr<MemoFile>& out);

  const std::filesystem::path& path() const { return m_path; }
  MemoKind kind() const { return m_kind; }
  uint32_t blockSize() const { return m_blockSize; }

  // The memo at block as raw bytes; allocatedBlocks receives the blocks it occupies.
  Status read(uint32_t block, std::string& out, uint32_t* allocatedBlocks = nullptr);
  // The same without a copy where the read scope's view holds the memo (MemoReader::view); out stays valid
  // until the next call on this object.
  Status view(uint32_t block, std::string_view& out, std::string& scratch);
  // Writes a memo into blocks released here when it fits into some, else after the last memo; block
  // receives where it went. Invalid as MemoWriter::write. Never writes over a memo a record on disk names,
  // so a crash before the record that names the new memo is written leaves that record its old one.
  // With shared, the allocation is done under the memo file's lock; without, a new memo is collected until
  // flushPending (or a read, or about a megabyte of them).
  Status write(std::string_view data, bool shared, uint32_t& block);
  // Record recno names another memo now instead of the one at block: the blocks that are certainly that
  // memo's own (a damaged length or end mark never lets it run into the next memo) are free once the record
  // is written (recordsWritten), and later writes through this object may use them.
  void replaced(uint32_t recno, uint32_t block);
  // Records first .. first + count - 1 are on disk.
  void recordsWritten(uint32_t first, uint32_t count);
  // The records changed since they were last written were not written: the memos they replaced stay theirs.
  void forgetReplaced();
  // Writes the collected memos and the header's next free block.
  Status flushPending();
  // Empties the file.
  Status reset();
  // Puts what was written through this object on the disk (nothing to do when nothing was).
  Status sync();

  // From beginRead to the matching endRead (the table's read scope) memos are read through a view of the file
  // as it was at the scope's first read; memos written later beyond it are read from the file. No reset in
  // between.
  void beginRead();
  void endRead();

 private:
  MemoFile() = default;
  Status ioError() const;
  Status collect(MemoWriter& writer, std::string_view data, uint32_t& block);

  std::filesystem::path m_path;
  std::string m_name;  // m_path as text, for messages
  MemoKind m_kind = MemoKind::Fpt;
  uint32_t m_blockSize = 512;
  platform::FileHandle m_file;
  std::string m_pending;        // collected memos in whole blocks, from block m_pendingStart
  uint64_t m_pendingStart = 0;
  uint64_t m_end = 0;           // the block after the last memo, collected ones included; 0: not known
  // Runs of blocks (first, count): replaced in records not yet written, by record; free for this object.
  std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> m_replaced;
  std::vector<std::pair<uint32_t, uint32_t>> m_released;
  std::unique_ptr<platform::FileMapping> m_view;
  bool m_viewActive = false;
  bool m_written = false;  // something was written since open: sync puts it on the disk
};

}  // namespace dbf
