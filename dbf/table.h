// One open DBF table (FoxPro 2.x / dBASE III / dBASE IV, read also Visual FoxPro) with its memo file and the
// index files the caller adds. The byte layout is in dbf/dbf_format.md, the memo files in dbf/fpt_format.md
// and dbf/dbt_format.md.
//
// Text: the API speaks UTF-8; character and memo fields are stored in the table's code page (TableOptions),
// so widths count characters of that code page.
//
// Sharing: a table is opened shared (any number of openers, in this and other processes) or exclusive (no
// other opener at all). Conflicts are detected with open-file-description locks, so two Table objects on one
// file in one process conflict exactly as two processes do. Record and file locks are tried once; waiting and
// asking the user is the caller's. Without a lock a shared table may still be written: the layer does not
// enforce the locking discipline, it only provides it.
//
// Buffering: field writes change the current record in memory; it is written when the record pointer moves,
// on appendBlank, flush, commit, unlock and close. Appends under a file lock or in exclusive mode are
// collected and written in batches, at the latest before the file lock is released. An exclusive table also
// collects changed records, new memos and its index changes, and writes them together (at flush, commit,
// close, or when about a megabyte has gathered). A memo is always on disk before the record that points to
// it, and a record and its keys before the header count that covers it. A shared table's changed record gets
// its new keys before it is written and loses its old ones after, so a reader that sees either image finds the
// record by its key; a seek steps over an entry whose record has just left its key.
//
// Not thread-safe: one Table object belongs to one thread. Every failure is a Status with the file name; none
// throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/driver.h"
#include "dbf/field.h"
#include "dbf/field_name_index.h"
#include "dbf/index_file.h"
#include "dbf/index_hooks.h"
#include "dbf/status.h"
#include "platform/codepage.h"

namespace platform {
class FileHandle;
class FileMapping;
}

namespace dbf {

class MemoFile;
struct PackFiles;

struct TableOptions {
  // false: shared (the default); true: no one else may have the table open. (A read-only exclusive open of a
  // file without write permission can hold the share lock only as a shared opener does.)
  bool exclusive = false;
  // No writes through this object; locks are refused.
  bool readOnly = false;
  // The "deleted" setting: records marked deleted are skipped by goTop, goBottom, skip and seek. goTo still
  // reaches them.
  bool hideDeleted = true;
  // Code page of character and memo fields.
  platform::CodePage codePage = platform::CodePage::Windows1252;
  // The driver the caller names; it decides the lock offsets and the index extension. Empty: the driver
  // implied by the version byte (driverFromVersionByte), Cdx when the byte implies none.
  std::optional<Driver> driver;
};

class Table final : public RecordSource {
 public:
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Creates a new empty table (and its empty memo file when the structure has memo fields, named like the
  // table with memoExtension(driver) in the letter case of the table's extension). Version byte: Cdx 0xF5
  // with memo fields, Ntx 0x83, Mdx 0x8B; 0x03 without. Code-page byte 0, no ANSI mark.
  // Fails with Invalid for a bad structure (empty; a name empty, longer than 10 characters, not of letters,
  // digits and "_", or twice; type not C/N/D/L/M; C length 1..255; N length 1..20 with decimals 0..length-2
  // (0 for length 1); D 8; L 1; M 10; more fields than a 65,535-byte header holds) and when the file or its
  // memo file exists already; IoError when the file cannot be
  // written. Nothing is left behind on failure.
  // durable false skips the final flush to the disk: for temporary tables that are rebuilt all the time and
  // need not survive a crash of the machine (the flush costs milliseconds on a busy disk).
  static Status create(const std::filesystem::path& path, const Structure& structure, Driver driver,
                       bool durable = true);

  // Opens the table at exactly this path, first completing or undoing a pack that was cut off
  // (dbf/pack_files.h). NotFound: no such file, or its memo file is missing (Status::file names the memo
  // file); Locked: the share mode conflicts with another opener, or another opener is packing the table; Corrupt: the header or the
  // file size break the format (lengths that lie, a record count past the end, a field table without
  // terminator); IoError otherwise. On success out holds the table, positioned on the first visible record.
  static Status open(const std::filesystem::path& path, const TableOptions& options, std::unique_ptr<Table>& out);

  // Writes pending changes and closes the files; the locks go with them. The header gets today's date but
  // keeps the record count on disk, which other openers' appends may have raised. Later calls fail with Invalid,
  // except close, which is then a no-op. The destructor closes too, ignoring failures.
  Status close();
  bool isOpen() const;

  // --- Description -------------------------------------------------------------------------------------
  const std::filesystem::path& path() const { return m_path; }
  const std::filesystem::path& memoPath() const { return m_memoPath; }  // empty without memo file
  const Structure& structure() const override { return m_structure; }
  uint8_t versionByte() const { return m_versionByte; }
  Driver driver() const { return m_driver; }
  // True for the ANSI mark on a dBASE III version byte (0x07, 0x87); never set on tables this layer creates.
  bool hasAnsiMark() const;
  bool exclusive() const { return m_options.exclusive; }
  bool readOnly() const { return m_options.readOnly; }
  bool hideDeleted() const { return m_options.hideDeleted; }
  void setHideDeleted(bool hide) { m_options.hideDeleted = hide; }
  platform::CodePage codePage() const { return m_options.codePage; }

  // Index of the field of this name (ASCII letters compared without regard to case), -1 when there is none.
  int fieldIndex(std::string_view name) const;
  std::size_t fieldOffset(std::size_t fieldIndex) const override;
  // Bytes of one record, its delete flag included.
  std::size_t recordLength() const { return m_recordLength; }

  // Number of records, deleted ones included. On a shared table this re-reads the header, so appends of
  // other openers become visible.
  uint32_t recordCount() const override;
  // The raw image of record recno (1-based, up to recordCount()), including changes not yet written.
  Status readRecord(uint32_t recno, std::string& image) const override;
  // Records first .. first + count - 1 (all up to recordCount()) with one read of the file for those on disk.
  Status readRecords(uint32_t first, uint32_t count, std::string& images) const override;

  // --- Navigation --------------------------------------------------------------------------------------
  // The current record: 1..recordCount(), or recordCount() + 1 at the end of file. Past the end all fields
  // read blank.
  uint32_t recno() const { return m_recno; }
  bool eof() const { return m_eof; }
  bool bof() const { return m_bof; }
  bool deleted() const;

  // Moves to record recno whether deleted or not; out of range -> end of file (not an error).
  Status goTo(uint32_t recno);
  // First / last visible record in the controlling order; end of file when there is none (goBottom re-reads
  // the record count of a shared table first).
  Status goTop();
  Status goBottom();
  // Moves n visible records (negative: backwards). Past the last record: end of file; before the first:
  // bof() and the first visible record.
  Status skip(int64_t n = 1);

  // --- Fields (the current record; name or index) ------------------------------------------------------
  // C: the text, blank-padded to the width; N, F, D, L: the stored text; M: the memo text; others: the
  // stored bytes decoded.
  Status getString(std::string_view field, std::string& out) const;
  Status getString(std::size_t field, std::string& out) const;
  // N, F (stored text; blank or unreadable -> 0), I, Y, B (binary Visual FoxPro types).
  Status getNumber(std::string_view field, double& out) const;
  Status getNumber(std::size_t field, double& out) const;
  // D (and T: its date part): "YYYYMMDD", or "" for an empty date.
  Status getDate(std::string_view field, std::string& out) const;
  Status getDate(std::size_t field, std::string& out) const;
  // L: true for "T", "t", "Y", "y"; false for "F", "f", "N", "n", "?", " ".
  Status getLogical(std::string_view field, bool& out) const;
  Status getLogical(std::size_t field, bool& out) const;
  // M: the memo text ("" without a memo). Corrupt when the pointer lies past the end of the memo file.
  Status getMemo(std::string_view field, std::string& out) const;
  Status getMemo(std::size_t field, std::string& out) const;

  // C and M: the stored bytes in the table's code page, not decoded (C blank-padded to the width, M the memo
  // text, "" without a memo); Invalid for other types. For tests over many records that decode only hits.
  Status getBytes(std::size_t field, std::string& out) const;
  // The same without a copy where it can: out points into the current record or, inside a read scope, into
  // the view of the memo file, else into scratch. Valid until the next call on this table.
  Status getBytes(std::size_t field, std::string_view& out, std::string& scratch) const;

  // The writes fail with Invalid on an unknown field, a field of another type, read-only tables and at the
  // end of file; the record is then unchanged.
  // C: cut to the width (as xBase does), then blank-padded. M: written as memo text.
  Status putString(std::string_view field, std::string_view text);
  Status putString(std::size_t field, std::string_view text);
  // C: bytes already in the table's code page, cut to the width, then blank-padded.
  Status putBytes(std::size_t field, std::string_view bytes);
  // Several C fields at once, each as putString writes it, in this order: for loops that fill many appended
  // records. Stops at the first field that cannot take its text (as putString fails), the ones before written.
  struct FieldText {
    std::size_t field;
    std::string_view text;
  };
  Status putStrings(std::span<const FieldText> fields);
  Status putStrings(std::initializer_list<FieldText> fields) {
    return putStrings(std::span<const FieldText>(fields.begin(), fields.size()));
  }
  // N, F: rounded half away from zero to the field's decimals, right-aligned with "." as separator. A value
  // that does not fit the width (or is not finite) is refused with Invalid; nothing is ever cut.
  Status putNumber(std::string_view field, double value);
  Status putNumber(std::size_t field, double value);
  // N, F: the number a decimal text gives as parseNumber reads it ("." or "," as the point), stored as
  // putNumber stores that value, made from the digits without a double where they allow it.
  Status putDecimal(std::size_t field, std::string_view text);
  // Several fields of the current record at once, each as its own write takes text: C and M as putString,
  // N and F as putDecimal, D as putDate; other types are refused. A refused value leaves its field unchanged
  // and the later ones are still written; the first refusal is returned.
  Status putFields(std::span<const FieldText> values);
  // D: "YYYYMMDD" (a valid calendar date) or "" for an empty date; anything else is Invalid.
  Status putDate(std::string_view field, std::string_view yyyymmdd);
  Status putDate(std::size_t field, std::string_view yyyymmdd);
  // L: "T" or "F".
  Status putLogical(std::string_view field, bool value);
  Status putLogical(std::size_t field, bool value);
  // M: the text into blocks no record on disk names (a crash leaves the record its old or new memo) and the
  // pointer into the record; "" clears the pointer. Exclusive: old blocks are freed once the record is written.
  Status putMemo(std::string_view field, std::string_view text);
  Status putMemo(std::size_t field, std::string_view text);

  // --- Records -----------------------------------------------------------------------------------------
  // Appends a blank record and makes it current. On a shared table the file lock is taken for the append
  // when this object does not hold it (tried once: Locked when another holds it) and released afterwards;
  // the record count is re-read under the lock, so appends of several openers never overwrite each other.
  // Invalid when the table holds as many records as its header can count (65,535 for dBASE II).
  Status appendBlank();
  // Appends a record with this image (delete flag and fields as stored, the record length exactly; memo
  // fields must be blank) and makes it current, as appendBlank and a put of each field would. Invalid for an
  // image of another length.
  Status appendRecord(std::string_view image);
  // Sets / clears the delete flag of the current record.
  Status deleteRecord();
  Status recall();

  // --- Locks (shared tables; in exclusive mode they succeed without doing anything) -------------------
  // Locks the current record (releasing another record lock of this object), re-reads the record count and,
  // unless changed here, the record. Locked when another opener holds the record or the file; Invalid at
  // the end of file or on a read-only table.
  Status lockRecord();
  // Locks the whole table for appending; re-reads the record count and, unless changed here, the current
  // record, as lockRecord does. Locked when another opener holds it or (small tables) one of its records.
  Status lockFile();
  // Writes pending changes (ending a batch), then releases every lock of this object.
  Status unlock();
  bool hasFileLock() const { return m_fileLocked; }
  // The record this object holds locked, 0 for none.
  uint32_t lockedRecord() const { return m_lockedRecord; }

  // A batch on a shared table: many appends and changes under one file lock, written together. beginBatch
  // takes the file lock (tried once: Locked when another opener holds it or one of its records) and from then
  // on appended and changed records are collected as on an exclusive table, until unlock or close writes them
  // and releases the locks: memos first, then changed records, then appended ones with the count that covers
  // them, so other openers never see a count ahead of its records, nor any record of the batch before its
  // fields are complete. flush and commit write what is collected and keep the batch. A record whose index
  // keys change is written at once, with its index changes under the change mark, as outside a batch;
  // appended records reach the indexes when they are written. Record locks inside the file lock cost no
  // system call; any other record lock is kept until unlock, so no one changes a record whose change waits
  // here. Keep a batch short and never let it span a question to the user: other writers wait for it.
  // Nothing on an exclusive table, which always collects.
  Status beginBatch();
  bool batching() const { return m_batching; }

  // Writes pending changes (the current record, collected appends with the count that covers them, their
  // memos) to the files, without asking the system to put them on the disk. The index files of an exclusive
  // table keep their changes and their "being changed" mark until commit or close (a crash before has them
  // rebuilt).
  Status flush();
  // Writes pending changes and asks the system to put them on the disk.
  Status commit();

  // --- Whole-table operations (exclusive, read-write; Invalid otherwise) -------------------------------
  // Removes the records marked deleted and rewrites the memo file with only the memos still referred to.
  // Open orders are told to rebuild (tableRebuilt). Ends on the first record. Crash-safe: the packed files
  // are written under work names and switched in by renames (dbf/pack_files.h), so a process killed at any
  // moment, or a failed write, leaves the table and memo file either as they were or packed. A failure
  // before the switch leaves this object as it was; one during the switch closes it (the next open
  // completes the pack).
  Status pack();
  // Removes all records and empties the memo file. Open orders are told to rebuild.
  Status zap();
  // Appends every record of source (deleted ones too, with their flag) to this table, fields matched by name
  // without regard to case; fields without a partner stay blank. Conversions: C cut or padded; N re-rounded
  // to the target's decimals (Invalid when it does not fit: the records appended before stay); N <-> C as
  // text; D -> C "YYYYMMDD", C -> D when it holds a valid date; L <-> C "T"/"F"; M <-> C as text; memos
  // copied into this table's memo file. May be called on a shared table: each record is appended as
  // appendBlank does.
  Status appendFrom(Table& source);
  // Appends the records of source with these numbers, in this order (their delete flags too), matched and
  // converted as above. A record that cannot be converted (a value that does not fit its target field, a memo
  // pointer past the end of the memo file) is not appended: its number goes to notCopied and the rest are
  // still appended. Stops at any other failure (a number past the end of source: Invalid; I/O), keeping the
  // records appended before.
  Status appendFrom(Table& source, std::span<const uint32_t> records, std::vector<uint32_t>& notCopied);

  // --- Orders ------------------------------------------------------------------------------------------
  // Adds an open index file of this table; it is told of every append and change from now on, when the
  // record is written (at the latest before the next move, seek or unlock). Returns its order number
  // (1, 2, ...). It does not become the controlling order.
  std::size_t addOrder(std::unique_ptr<IndexFile> index);
  std::size_t orderCount() const { return m_orders.size(); }
  // The index file of order number n (1-based), nullptr when there is none.
  IndexFile* orderFile(std::size_t n) const;
  // Makes order n controlling (0: natural record order); the record pointer stays. Invalid for a number
  // without order.
  Status setOrder(std::size_t n);
  // The same by tag name, without regard to case.
  Status setOrder(std::string_view tagName);
  std::size_t order() const { return m_order; }
  // Closes every index file; natural order again.
  void clearOrders();
  // Positions on the first record of the controlling order whose key matches (SeekMode). key is UTF-8 text,
  // converted to the table's code page. When nothing matches: Exact and Partial go to the end of file, Soft
  // to the next larger key (or the end). found tells whether a matching key was reached: the record's own key,
  // not only the entry's (another program may have changed the record and not yet its entry). Invalid without
  // a controlling order.
  Status seek(std::string_view key, SeekMode mode, bool& found);

  // --- Bulk reads --------------------------------------------------------------------------------------
  // A read scope: while it lives, the index file of each order that is controlling in it (from the scope's
  // start or from the setOrder that makes it so) stays under its shared lock with its change counter checked
  // once when the lock is taken, and records and memos are read
  // through views of the files that share the system's page cache instead of system calls each. So a walk over
  // many keys costs about what a walk in memory does, and still sees every change another program finished
  // before the scope began, and every record change at once. Other programs' key changes wait until the
  // scope ends, as they wait for any index lock: keep it short (one list fill, one search run, one export
  // batch) and never let it span a question to the user. No pack or zap inside a scope. When the lock cannot
  // be had, the scope holds nothing and every operation inside goes as outside a scope (dbf/btree_index.h). Scopes
  // nest; they end at the latest with close or clearOrders.
  class ReadScope {
   public:
    explicit ReadScope(Table& table) : m_table(table) { m_table.beginRead(); }
    ~ReadScope() { m_table.endRead(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

   private:
    Table& m_table;
  };

 private:
  Table();

  // table_read_scope.cpp
  void beginRead();
  void endRead();
  // Takes the controlling order into the open read scopes unless it is there already.
  void scopeControllingOrder();
  // Copies size bytes at offset from the scope's view of the file; false outside a scope or beyond the view.
  bool readFromView(uint64_t offset, char* data, std::size_t size) const;

  // table.cpp
  // Inline, as it runs at the start of nearly every operation; the failure is made out of line.
  Status checkOpen() const { return m_file ? Status() : closedError(); }
  Status closedError() const;
  Status checkWritable() const;
  Status checkExclusive() const;  // exclusive and writable, for the whole-table operations
  Status ioError(int osError) const;
  Status corrupt(const std::string& message) const;
  Status fieldByName(std::string_view name, std::size_t& index) const;
  uint64_t recordOffset(uint32_t recno) const { return m_headerLength + uint64_t(recno - 1) * m_recordLength; }
  std::string blankRecord() const { return std::string(m_recordLength, ' '); }
  Status refreshCount() const;
  Status writeDateAndCount(uint32_t count);
  // The header's update date, under the file lock; the count stays as the appends wrote it.
  Status writeCloseDate();
  uint64_t recordLockOffset(uint32_t recno) const;
  uint64_t fileLockStart() const;
  uint64_t fileLockLength() const;
  bool insideFileLock(uint64_t offset) const;
  Status releaseFileLock();
  Status tryLockRecordByte(uint32_t recno);
  Status lockBatchRecord();
  // After a batch could not be written: forgets what it collected.
  void dropBatch();

  // table_maintenance.cpp, table_pack.cpp
  Status zapFiles();
  // Writes the packed table and memo file under their work names (dbf/pack_files.h) and puts them on the
  // disk; kept receives the number of records. Removes the work files on failure.
  Status writePackWork(const PackFiles& files, uint32_t& kept);
  // Switches to the work files and opens them in place of the old files.
  Status switchToPacked(const PackFiles& files);

  // table_records.cpp
  uint32_t maxRecords() const;
  Status tableFull() const;
  // Around every write of records whose keys change: the orders carry their "being changed" mark until
  // endOrderChanges, which passes status on (or the first failure of an order). beginOrderChanges leaves
  // no order begun when it fails. On an exclusive table the orders stay begun after a successful change
  // (their pages kept in memory under their lock) until releaseOrders, which ends them complete.
  Status beginOrderChanges();
  Status endOrderChanges(Status status);
  Status releaseOrders();
  Status readImage(uint32_t recno, std::string& image, bool useCache);
  Status load(uint32_t recno, bool useCache = false);
  void setEof();
  // Before the record pointer moves: the current record's changes leave the buffer. A shared table writes
  // them (and its collected appends) at once; an exclusive table collects changed records (m_unwritten) and
  // appends (m_batch), tells its orders at once, and writes them together at flush or when they grow large.
  // A shared table in a batch collects too, but tells its orders only when it writes.
  Status settle();
  Status writeUnwritten();
  Status flushCurrent();
  // The appended current record into m_batch; an exclusive table's orders learn of it at once.
  Status collectAppended();
  Status flushBatch();
  Status writeAppendedRecord(const std::string& image);

  // table_navigation.cpp
  bool visible(const std::string& image) const { return !(m_options.hideDeleted && !image.empty() && image[0] == '*'); }
  IndexFile* controlling() const { return m_order ? m_orders[m_order - 1].get() : nullptr; }
  Status skipNatural(int64_t n);
  Status skipOrdered(int64_t n);
  Status positionOrder();
  Status orderToVisible(uint32_t recno, bool forward);
  // Whether key matches the sought key as seek's mode asks (Exact: the rest of key is blanks).
  static bool keyMatches(std::string_view key, std::string_view sought, SeekMode mode);
  Status naturalTop();

  // table_fields.cpp
  Status readText(const std::string& image, std::size_t field, std::string& out) const;
  Status readNumber(const std::string& image, std::size_t field, double& out) const;
  Status readDate(const std::string& image, std::size_t field, std::string& out) const;
  Status readMemo(const std::string& image, std::size_t field, std::string& raw) const;
  Status checkPut(std::size_t field, std::initializer_list<char> types) const;
  Status storeField(std::size_t field, std::string_view stored);
  // A C field's bytes from UTF-8 text into the current record (field and record checked by the caller).
  void storeTextField(std::size_t field, std::string_view text);
  // An N or F field's bytes from a decimal text by decimalField; false, with the field unchanged, when the text
  // needs the way over the double.
  bool storeDecimalField(std::size_t field, std::string_view text);
  Status storeMemo(std::string& image, std::size_t field, std::string_view raw);
  Status convertField(Table& source, const std::string& sourceImage, std::size_t sourceField,
                      std::size_t field, std::string& image);
  Status prepareAppendFrom(Table& source, std::vector<int>& partner);
  Status appendConverted(Table& source, const std::vector<int>& partner, const std::string& sourceImage,
                         uint32_t recno);

  std::filesystem::path m_path;
  std::filesystem::path m_memoPath;
  TableOptions m_options;
  Structure m_structure;
  FieldNameIndex m_fieldNames;
  std::vector<std::size_t> m_offsets;  // field offsets in the record image
  uint8_t m_versionByte = 0;
  Driver m_driver = Driver::Cdx;
  uint32_t m_headerLength = 0;
  uint32_t m_recordLength = 0;
  bool m_binaryMemoPointers = false;  // Visual FoxPro

  std::unique_ptr<platform::FileHandle> m_file;
  std::unique_ptr<MemoFile> m_memo;

  mutable uint32_t m_diskCount = 0;  // records the header on disk counts
  mutable uint32_t m_count = 0;      // m_diskCount plus appended records not yet written
  uint32_t m_recno = 1;
  bool m_eof = true;
  bool m_bof = true;
  std::string m_image;      // current record
  std::string m_diskImage;  // current record as last read or written, for change notices (none while appended)
  bool m_dirty = false;     // m_image differs from the file
  bool m_appended = false;  // the current record is appended and not yet in m_batch or the file
  std::string m_batch;      // appended records waiting to be written, from record m_diskCount + 1
  std::map<uint32_t, std::string> m_unwritten;  // exclusive: changed records on disk, not yet written again
  bool m_changed = false;   // something was written since open: update the header date on close
  bool m_zapped = false;    // the files hold no record since the last zap: another zap only drops m_batch

  // Read-ahead for sequential moves: records m_cacheFirst .. m_cacheFirst + m_cacheCount - 1.
  std::string m_cache;
  uint32_t m_cacheFirst = 0;
  uint32_t m_cacheCount = 0;

  bool m_fileLocked = false;
  uint32_t m_lockedRecord = 0;
  bool m_batching = false;                  // a batch on a shared table (beginBatch) until unlock or close
  std::vector<uint32_t> m_batchLocks;       // record locks outside the file lock taken during the batch

  int m_readScopes = 0;
  std::vector<IndexFile*> m_scopedOrders;  // the orders whose shared locks the read scopes hold
  std::unique_ptr<platform::FileMapping> m_view;

  std::vector<std::unique_ptr<IndexFile>> m_orders;
  bool m_holdingOrders = false;  // exclusive: the orders are begun (beginOrderChanges) until releaseOrders
  std::size_t m_order = 0;
  bool m_orderPositioned = false;  // the controlling order's cursor stands on the current record
};

}  // namespace dbf
