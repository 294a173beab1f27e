// The table's side of the order plumbing, driven against a small in-memory index.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbf/index_file.h"
#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::SeekMode;
using dbf::Status;
using dbf::StatusKind;
using dbf::Table;
using dbf_test::exclusiveOptions;
using dbf_test::openTable;

// Keys are one field of the record; entries sorted by key, then record number.
class FakeIndex : public dbf::IndexFile {
 public:
  // The index keeps a reference to the table, so the table must outlive it. Filling the entries
  // goes through tableRebuilt, which also logs "rebuilt"; tests that compare the whole log clear
  // it after adding the index.
  FakeIndex(const dbf::RecordSource& table, std::size_t field, std::string tag)
      : m_table(table), m_field(field), m_tag(std::move(tag)) {
    tableRebuilt();
  }

  const std::filesystem::path& path() const override { return m_path; }
  const std::string& tagName() const override { return m_tag; }
  const std::string& expression() const override { return m_tag; }
  // A key is as wide as its field and keeps the blanks, so "alpha" in a field of six is stored as
  // "alpha ".
  std::size_t keyLength() const override { return static_cast<std::size_t>(m_table.structure()[m_field].length); }
  std::string keyOf(std::string_view image) const override {
    return std::string(image.substr(m_table.fieldOffset(m_field), keyLength()));
  }

  Status first(uint32_t& recno) override { return moveTo(0, recno); }
  // The size is made signed before 1 is taken off, so an empty index asks for position -1 and gets
  // record number 0 instead of a wrapped huge index.
  Status last(uint32_t& recno) override { return moveTo(static_cast<long>(m_entries.size()) - 1, recno); }
  Status next(uint32_t& recno) override { return moveTo(m_cursor + 1, recno); }
  Status prev(uint32_t& recno) override { return moveTo(m_cursor - 1, recno); }
  // Key and record number must both match an entry. If the image holds a key the index has not
  // heard of, the answer is Corrupt and the cursor stays where it was.
  Status positionAt(uint32_t recno, std::string_view image) override {
    const auto it = std::find(m_entries.begin(), m_entries.end(), Entry{keyOf(image), recno});
    if (it == m_entries.end()) return Status::error(StatusKind::Corrupt, "fake", "no entry for record");
    m_cursor = it - m_entries.begin();
    return Status::ok();
  }
  // Searching for record number 0 lands before all entries with the same key, since records count
  // from 1, so the lowest record number wins. A miss gives record number 0 unless the mode is
  // Soft, which keeps the next higher entry.
  Status seek(std::string_view key, SeekMode mode, uint32_t& recno, bool& found) override {
    std::string padded(key);
    // An exact key is filled with blanks: "alph" becomes "alph  " and so does not equal "alpha ".
    // The maximum keeps a key longer than the field from being cut into a false match.
    if (mode == SeekMode::Exact) padded.resize(std::max(padded.size(), keyLength()), ' ');
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{padded, 0});
    moveTo(it - m_entries.begin(), recno);
    // The test for 0 must come first: moveTo gives 0 when the bound is past the last entry, and
    // then the iterator must not be read.
    found = recno != 0 && (mode == SeekMode::Exact ? it->key == padded : it->key.compare(0, key.size(), key) == 0);
    if (!found && mode != SeekMode::Soft) recno = 0;
    return Status::ok();
  }
  Status beginRead() override { return Status::ok(); }
  void endRead() override {}

  Status recordAppended(uint32_t recno, std::string_view image) override {
    log.push_back("append " + std::to_string(recno) + " " + keyOf(image));
    insert(Entry{keyOf(image), recno});
    return Status::ok();
  }
  Status recordChanged(uint32_t recno, std::string_view oldImage, std::string_view newImage) override {
    log.push_back("change " + std::to_string(recno) + " " + keyOf(oldImage) + ">" + keyOf(newImage));
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), Entry{keyOf(oldImage), recno}), m_entries.end());
    insert(Entry{keyOf(newImage), recno});
    return Status::ok();
  }
  // Only an incomplete change is logged, so the expected logs of successful writes hold nothing
  // but the key operations.
  Status endChanges(bool complete) override {
    if (!complete) log.push_back("incomplete");
    return Status::ok();
  }
  // The line is logged before failAdd is looked at, so a refused key shows in the log though no
  // entry is made.
  Status keyAdded(uint32_t recno, std::string_view image) override {
    log.push_back("add " + std::to_string(recno) + " " + keyOf(image) + seenByReader(recno));
    if (failAdd) return Status::error(StatusKind::IoError, "fake", "disk full");
    insert(Entry{keyOf(image), recno});
    return Status::ok();
  }
  Status keyRemoved(uint32_t recno, std::string_view image) override {
    log.push_back("remove " + std::to_string(recno) + " " + keyOf(image) + seenByReader(recno));
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), Entry{keyOf(image), recno}), m_entries.end());
    return Status::ok();
  }
  // The result is a reference, so the empty key for a cursor before the first or after the last
  // entry has to be a static string.
  const std::string& currentKey() const override {
    static const std::string none;
    return m_cursor >= 0 && m_cursor < static_cast<long>(m_entries.size()) ? m_entries[m_cursor].key : none;
  }
  // An entry for recno with key, as an index another program has not brought up to date yet holds.
  void addStaleEntry(std::string key, uint32_t recno) { insert(Entry{std::move(key), recno}); }
  // Records are read by number and their deletion mark is not looked at, so deleted ones get
  // entries too. A failed read stops the loop and leaves the entries made so far.
  Status tableRebuilt() override {
    log.push_back("rebuilt");
    m_entries.clear();
    std::string image;
    for (uint32_t r = 1; r <= m_table.recordCount(); ++r) {
      if (Status s = m_table.readRecord(r, image); !s) return s;
      insert(Entry{keyOf(image), r});
    }
    return Status::ok();
  }

  std::vector<std::string> log;
  // When set, the log of keyAdded and keyRemoved tells the key of the record as another reader sees it then.
  Table* reader = nullptr;
  bool failAdd = false;

 private:
  // Without a reader, or when it cannot read the record, nothing is added to the log line. For a
  // blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the text ends right after
  // "sees ".
  std::string seenByReader(uint32_t recno) const {
    std::string name;
    if (!reader || !reader->goTo(recno) || !reader->getString("NAME", name)) return {};
    return " while a reader sees " + name.substr(0, name.find_last_not_of(' ') + 1);
  }

  // Equal keys are ordered by record number, which gives the two "alpha" records a fixed order, 2
  // before 5. Equality takes both members, so erasing one of them leaves the other.
  struct Entry {
    std::string key;
    uint32_t recno;
    bool operator==(const Entry&) const = default;
    bool operator<(const Entry& o) const { return key != o.key ? key < o.key : recno < o.recno; }
  };

  // The entries stay sorted, as lower_bound in seek requires. The cursor is a plain index and is
  // not moved along, so after an insert before it, it stands on another entry until the next
  // positioning.
  void insert(Entry e) { m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), e), std::move(e)); }
  // Positions run from -1 (before the first) to the size (after the last), and both give record
  // number 0. Clamping lets a later step come back: prev from the end reaches the last entry, next
  // from -1 the first.
  Status moveTo(long i, uint32_t& recno) {
    m_cursor = std::clamp(i, -1L, static_cast<long>(m_entries.size()));
    recno = m_cursor >= 0 && m_cursor < static_cast<long>(m_entries.size()) ? m_entries[m_cursor].recno : 0;
    return Status::ok();
  }

  const dbf::RecordSource& m_table;
  std::size_t m_field;
  std::string m_tag;
  std::filesystem::path m_path;
  std::vector<Entry> m_entries;
  long m_cursor = -1;
};

class TableOrderTest : public ::testing::Test {
 protected:
  // By key the records come as alpha 2, alpha 5, bravo 4, charly 6, delta 1, echo 3; the expected
  // walks in the tests follow from this. The table is closed when SetUp ends, so each test opens
  // it afresh.
  void SetUp() override {
    m_path = m_dir / "O.DBF";
    ASSERT_OK(Table::create(m_path, {{"NAME", 'C', 6, 0}, {"NR", 'N', 3, 0}}, dbf::Driver::Cdx));
    auto t = openTable(m_path);
    int nr = 1;
    for (const char* name : {"delta", "alpha", "echo", "bravo", "alpha", "charly"}) {
      ASSERT_OK(t->appendBlank());
      ASSERT_OK(t->putString("NAME", name));
      ASSERT_OK(t->putNumber("NR", nr++));
    }
  }

  // The table takes ownership, and the plain pointer is good only while the table keeps the order.
  // Orders count from 1; 0 stands for the plain record order.
  FakeIndex* addIndex(Table& t) {
    auto index = std::make_unique<FakeIndex>(t, 0, "INNAME");
    FakeIndex* raw = index.get();
    EXPECT_EQ(t.addOrder(std::move(index)), 1u);
    return raw;
  }

  static std::vector<uint32_t> walk(Table& t) {
    std::vector<uint32_t> seen;
    EXPECT_TRUE(t.goTop().isOk());
    for (; !t.eof(); t.skip()) seen.push_back(t.recno());
    return seen;
  }

  testing_support::TempDir m_dir;
  std::filesystem::path m_path;
};

TEST_F(TableOrderTest, MovesInKeyOrderAndHidesDeleted) {
  auto t = openTable(m_path);
  addIndex(*t);
  EXPECT_EQ(t->order(), 0u);
  EXPECT_EQ(walk(*t), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
  // The tag is INNAME, so this also checks that case does not matter when an order is chosen by
  // name.
  ASSERT_OK(t->setOrder("inname"));
  EXPECT_EQ(t->order(), 1u);
  EXPECT_EQ(walk(*t), (std::vector<uint32_t>{2, 5, 4, 6, 1, 3}));
  ASSERT_OK(t->goTo(5));
  ASSERT_OK(t->deleteRecord());
  EXPECT_EQ(walk(*t), (std::vector<uint32_t>{2, 4, 6, 1, 3}));
  ASSERT_OK(t->goBottom());
  EXPECT_EQ(t->recno(), 3u);
  // With record 5 hidden the order is 2, 4, 6, 1, 3, so two steps back from 3 pass 1 and reach 6.
  ASSERT_OK(t->skip(-2));
  EXPECT_EQ(t->recno(), 6u);
  // Two steps lead from 6 over 4 to 2; the third finds nothing before it, sets bof and leaves the
  // table on the first visible record.
  ASSERT_OK(t->skip(-3));
  EXPECT_TRUE(t->bof());
  EXPECT_EQ(t->recno(), 2u);
  // From a record reached by goTo the order continues at that record's key.
  ASSERT_OK(t->goTo(4));
  ASSERT_OK(t->skip());
  EXPECT_EQ(t->recno(), 6u);
  EXPECT_EQ(t->setOrder(2).kind(), StatusKind::Invalid);
  EXPECT_EQ(t->setOrder("FEHLT").kind(), StatusKind::Invalid);
  ASSERT_OK(t->setOrder(0));
  EXPECT_EQ(walk(*t), (std::vector<uint32_t>{1, 2, 3, 4, 6}));
}

TEST_F(TableOrderTest, SeekPositionsTheTable) {
  auto t = openTable(m_path);
  addIndex(*t);
  bool found = false;
  EXPECT_EQ(t->seek("alpha", SeekMode::Exact, found).kind(), StatusKind::Invalid) << "no controlling order";
  ASSERT_OK(t->setOrder(1));
  struct Case {
    const char* key;
    SeekMode mode;
    bool found;
    uint32_t recno;  // 0: end of file
  };
  // "cz" sorts after "charly" and before "delta", so Soft stops at record 1 without a match.
  // Nothing follows "zulu", so even Soft ends at the end of the file.
  const Case cases[] = {
      {"alpha", SeekMode::Exact, true, 2},  {"alph", SeekMode::Exact, false, 0},  {"alph", SeekMode::Partial, true, 2},
      {"c", SeekMode::Partial, true, 6},    {"cz", SeekMode::Partial, false, 0},  {"cz", SeekMode::Soft, false, 1},
      {"zulu", SeekMode::Soft, false, 0},   {"echo", SeekMode::Exact, true, 3},
  };
  for (const Case& c : cases) {
    ASSERT_OK(t->seek(c.key, c.mode, found));
    EXPECT_EQ(found, c.found) << c.key;
    EXPECT_EQ(t->eof() ? 0u : t->recno(), c.recno) << c.key;
  }
  ASSERT_OK(t->seek("alpha", SeekMode::Exact, found));
  ASSERT_OK(t->skip());
  EXPECT_EQ(t->recno(), 5u) << "the second alpha follows";

  // A hit on a deleted record moves on to the next visible one, which matches only if its key does.
  ASSERT_OK(t->goTo(6));
  ASSERT_OK(t->deleteRecord());
  // The next visible record after the deleted charly is delta, whose key differs, so the exact
  // seek ends at the end of the file.
  ASSERT_OK(t->seek("charly", SeekMode::Exact, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(t->eof());
  ASSERT_OK(t->goTo(2));
  ASSERT_OK(t->deleteRecord());
  ASSERT_OK(t->seek("alpha", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(t->recno(), 5u);
}

TEST_F(TableOrderTest, SeekStepsOverAnEntryWhoseRecordAnotherProgramChanged) {
  auto t = openTable(m_path);
  FakeIndex* index = addIndex(*t);
  ASSERT_OK(t->setOrder(1));
  // Another program gave record 2 ("alpha") a new key and has not yet taken its old entry out; record 5
  // still holds "alpha". Record 1 ("delta") got the key "bravo", its new entry is there already.
  auto other = openTable(m_path);
  // No order was added to this table, so the fake index hears nothing of its writes and keeps
  // "alpha " for record 2 and "delta " for record 1.
  ASSERT_OK(other->goTo(2));
  ASSERT_OK(other->putString("NAME", "kilo"));
  ASSERT_OK(other->goTo(1));
  ASSERT_OK(other->putString("NAME", "bravo"));
  ASSERT_OK(other->commit());
  // The key is given with its blank because entries hold the full field width. Now "bravo " stands
  // for records 1 and 4, and the lower number comes first.
  index->addStaleEntry("bravo ", 1);
  bool found = false;
  ASSERT_OK(t->seek("alpha", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(t->recno(), 5u);
  ASSERT_OK(t->seek("alph", SeekMode::Partial, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(t->recno(), 5u);
  ASSERT_OK(t->seek("bravo", SeekMode::Exact, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(t->recno(), 1u);
  // The only "delta " entry leads to record 1, which now holds "bravo"; the entry after it is
  // echo, so no match is left.
  ASSERT_OK(t->seek("delta", SeekMode::Exact, found));
  EXPECT_FALSE(found) << "record 1 left the key";
  EXPECT_TRUE(t->eof());
}

// A shared rewrite whose new key cannot be added leaves the record unwritten; one whose record cannot be
// written keeps the old key. Either way the call fails and the index hears that its change is incomplete (a
// real index keeps its "being changed" mark then, until it is rebuilt).
TEST_F(TableOrderTest, AFailedSharedRewriteLeavesTheOldRecordFindable) {
  auto reader = openTable(m_path);
  std::string name;
  {
    auto t = openTable(m_path);
    FakeIndex* index = addIndex(*t);
    index->log.clear();
    index->reader = reader.get();
    index->failAdd = true;
    ASSERT_OK(t->goTo(1));
    ASSERT_OK(t->putString("NAME", "kilo"));
    EXPECT_EQ(t->commit().kind(), StatusKind::IoError);
    // There is no "remove" line: once the add fails, the old key must stay, because the record on
    // disk still holds it. The key is padded to six, hence the blanks after "kilo".
    EXPECT_EQ(index->log, (std::vector<std::string>{"add 1 kilo   while a reader sees delta", "incomplete"}));
  }
  {
    // A second table and index are opened so that neither failAdd nor the unwritten "kilo" carries
    // over into this case.
    auto t = openTable(m_path);
    FakeIndex* index = addIndex(*t);
    index->log.clear();
    index->reader = reader.get();
    ASSERT_OK(t->goTo(6));
    ASSERT_OK(t->putString("NAME", "lima"));
    // The disk is full from record 6 on (records of 10 bytes, then the end mark).
    const testing_support::FileSizeLimit full(std::filesystem::file_size(m_path) - 11);
    EXPECT_EQ(t->commit().kind(), StatusKind::IoError);
    EXPECT_EQ(index->log, (std::vector<std::string>{"add 6 lima   while a reader sees charly", "incomplete"}));
    ASSERT_OK(reader->goTo(6));
    ASSERT_OK(reader->getString("NAME", name));
    EXPECT_EQ(name, "charly");
  }
  ASSERT_OK(reader->goTo(1));
  ASSERT_OK(reader->getString("NAME", name));
  EXPECT_EQ(name, "delta ");
}

TEST_F(TableOrderTest, IndexHearsOfEveryAppendAndChange) {
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    auto t = openTable(m_path, exclusive ? exclusiveOptions() : dbf::TableOptions{});
    FakeIndex* index = addIndex(*t);
    index->log.clear();
    // An exclusive table admits no second opener, so that round runs without a reader and its log
    // lines carry no reader's view.
    std::unique_ptr<Table> reader = exclusive ? nullptr : openTable(m_path);
    index->reader = reader.get();
    ASSERT_OK(t->setOrder(1));
    ASSERT_OK(t->appendBlank());
    const uint32_t recno = t->recno();
    ASSERT_OK(t->putString("NAME", "aaa"));
    // The move has to hand the pending "aaa" to the index first; otherwise the order would still
    // begin with "alpha".
    ASSERT_OK(t->goTop());
    EXPECT_EQ(t->recno(), recno) << "the new key is in the order before the next move";
    ASSERT_OK(t->putString("NAME", "zzz"));
    ASSERT_OK(t->commit());
    const std::string n = std::to_string(recno);
    if (exclusive) {
      // Appends are collected: the index hears of the finished record once.
      EXPECT_EQ(index->log, (std::vector<std::string>{"append " + n + " aaa   ", "change " + n + " aaa   >zzz   "}));
    } else {
      // Others read meanwhile: the new key comes before the record is written, the old one goes after.
      EXPECT_EQ(index->log, (std::vector<std::string>{
                                "append " + n + "       ",
                                "add " + n + " aaa    while a reader sees ",
                                "remove " + n + "        while a reader sees aaa",
                                "add " + n + " zzz    while a reader sees aaa",
                                "remove " + n + " aaa    while a reader sees zzz",
                            }));
    }
    ASSERT_OK(t->goBottom());
    EXPECT_EQ(t->recno(), recno);
    // The added record is deleted and packed away so that the second round starts from the same
    // six records.
    ASSERT_OK(t->deleteRecord());
    ASSERT_OK(t->close());
    // The reader has to be gone before the table can be opened exclusively for pack.
    reader.reset();
    auto all = openTable(m_path, exclusiveOptions());
    ASSERT_OK(all->pack());
  }
}

TEST_F(TableOrderTest, PackAndZapRebuildTheOrders) {
  auto t = openTable(m_path, exclusiveOptions());
  FakeIndex* index = addIndex(*t);
  ASSERT_OK(t->setOrder(1));
  ASSERT_OK(t->goTo(2));
  ASSERT_OK(t->deleteRecord());
  index->log.clear();
  ASSERT_OK(t->pack());
  EXPECT_EQ(index->log.back(), "rebuilt");
  // Deleted records are shown from here on, so the walk proves that pack took the record out and
  // did not merely leave it hidden.
  t->setHideDeleted(false);
  // Pack closes the gap left by record 2: delta 1, echo 2, bravo 3, alpha 4, charly 5. By key that
  // is 4, 3, 5, 1, 2.
  EXPECT_EQ(walk(*t), (std::vector<uint32_t>{4, 3, 5, 1, 2}));
  ASSERT_OK(t->zap());
  EXPECT_EQ(index->log.back(), "rebuilt");
  ASSERT_OK(t->goTop());
  EXPECT_TRUE(t->eof());
  t->clearOrders();
  EXPECT_EQ(t->orderCount(), 0u);
  EXPECT_EQ(t->order(), 0u);
}

}  // namespace
