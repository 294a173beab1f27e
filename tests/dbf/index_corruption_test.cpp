// Damaged index files: every one gives Corrupt (or at worst a wrong order), never a crash or an endless loop.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "dbf/btree_index.h"
#include "dbf/cdx_format.h"
#include "dbf/cdx_reader.h"
#include "dbf/index_bytes.h"
#include "dbf/index_files.h"
#include "dbf/ntx_format.h"
#include "tests/dbf/index_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf_test::MemoryTable;
namespace bytes = dbf::bytes;

// Damages index files byte by byte and checks that reading and appending end in a status. SetUp
// builds a sound index over 2000 records and keeps its bytes in good; the tests change a copy, and
// exercise writes that copy over the same path, opens it, walks it, seeks and appends. The
// parameter is the file extension, so the fixture's tests run for both CDX and NTX. The free-page
// test builds a smaller index of its own, and the last test decodes a single page without a file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation matters because the same path is rewritten with contents of different lengths; a
// shorter image must not keep the tail of the one before.
void writeFile(const std::filesystem::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

class IndexCorruptionTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    path = dir / (std::string("INPOS") + GetParam());
    // The fixed seed gives the same keys in every run, so a failing case can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) table.append({std::to_string(rng() % 100000)});
    ASSERT_OK(dbf::createIndexFile(path, "LPOSNR", table, {}));
    good = readFile(path);
  }
  bool cdx() const { return std::string(GetParam()) == ".CDX"; }
  // Reads from good and not from a damaged copy, so the offset stays right while a case is
  // changing its own bytes.
  uint32_t rootOffset() const {
    return cdx() ? bytes::le32(good, dbf::cdx::kTagHeaderOffset) : bytes::le32(good, dbf::ntx::kHeaderRoot);
  }
  // Offset of the field of the first child pointer in the root page.
  std::size_t firstChildField() const {
    // Relies on the root being an interior page, which 2000 keys ensure.
    uint32_t root = rootOffset();
    // An interior CDX entry is the key, the record number and then the child pointer: 14 bytes of
    // LPOSNR plus 4 lead to the child.
    if (cdx()) return root + dbf::cdx::kInteriorEntries + 14 + 4;
    // In NTX the first entry of the page's offset table leads to the first item, which begins with
    // its child pointer.
    return root + bytes::le16(good, root + dbf::ntx::kPageOffsets);
  }
  // Opens the damaged file and reads it every way; the status of the first failure.
  dbf::Status exercise(const std::string& damaged) {
    writeFile(path, damaged);
    std::unique_ptr<dbf::IndexFile> index;
    dbf::Status s = dbf::openIndexFile(path, table, index);
    if (!s) return s;
    uint32_t recno = 0;
    bool found = false;
    s = index->first(recno);
    // The index has 2000 entries, so 5000 steps are enough for a full walk and still end one that
    // runs in a circle. Reaching the limit is not counted as a failure.
    for (int steps = 0; s && recno && steps < 5000; ++steps) s = index->next(recno);
    if (s) s = index->last(recno);
    if (s) s = index->seek("5", dbf::SeekMode::Soft, recno, found);
    if (s) {
      uint32_t r = table.append({"12345"});
      s = index->recordAppended(r, table.images.back());
      // Taken back whether or not the append succeeded, so the next call finds the table with its
      // 2000 records again.
      table.images.pop_back();
    }
    return s;
  }

  testing_support::TempDir dir;
  MemoryTable table{{{"LPOSNR", 'C', 14, 0}}};
  std::filesystem::path path;
  std::string good;
};

TEST_P(IndexCorruptionTest, DamagedStructuresAreCorrupt) {
  ASSERT_GT(rootOffset(), 0u);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const std::vector<Case> cases = {
      {"truncated header", [](std::string& b) { b.resize(700); }},
      {"truncated pages", [](std::string& b) { b.resize(b.size() / 2); }},
      {"root pointer past the end",
       [&](std::string& b) { bytes::putLe32(b, cdx() ? dbf::cdx::kTagHeaderOffset : dbf::ntx::kHeaderRoot, 0x7FFFF000); }},
      {"root pointer inside a page",
       [&](std::string& b) { bytes::putLe32(b, cdx() ? dbf::cdx::kTagHeaderOffset : dbf::ntx::kHeaderRoot, rootOffset() + 7); }},
      {"loop of pages",
       [&](std::string& b) {
         // The root's first child becomes the root itself, so a descent to the first key would go
         // round forever. CDX stores this pointer big-endian, NTX little-endian.
         if (cdx())
           bytes::putBe32(b, firstChildField(), rootOffset());
         else
           bytes::putLe32(b, firstChildField(), rootOffset());
       }},
      {"key length not of the expression",
       [&](std::string& b) {
         if (cdx()) {
           bytes::putLe16(b, dbf::cdx::kTagHeaderOffset + dbf::cdx::kHeaderKeyLength, 15);
         } else {
           bytes::putLe16(b, dbf::ntx::kHeaderKeyLength, 15);
           // An NTX item is the key plus 8 bytes for child pointer and record number, so 15 goes
           // with 23. The header agrees with itself and only contradicts the 14-byte expression.
           bytes::putLe16(b, dbf::ntx::kHeaderItemSize, 23);
         }
       }},
      {"page of 0xFF", [&](std::string& b) { b.replace(rootOffset(), 512, std::string(512, '\xFF')); }},
      {"page of zeros", [&](std::string& b) { b.replace(rootOffset(), 512, std::string(512, '\0')); }},
      {"not an index", [](std::string& b) { b.replace(0, 16, "this is no index"); }},
  };
  for (const Case& c : cases) {
    std::string damaged = good;
    c.damage(damaged);
    dbf::Status s = exercise(damaged);
    EXPECT_EQ(s.kind(), dbf::StatusKind::Corrupt) << c.what << ": " << s.toString();
    // The status must also name the damaged file.
    EXPECT_EQ(s.file(), path.string()) << c.what;
  }
}

TEST_P(IndexCorruptionTest, AFreePageListNamingAPageInUseIsCorrupt) {
  // 100 records: a root over a few leaves. Every page from the first below the file's headers is named in
  // turn as the first free page; the file opens and walks as before, and the appends that split a page
  // must refuse the page instead of taking it from under the tree.
  MemoryTable small{{{"LPOSNR", 'C', 14, 0}}};
  for (int i = 0; i < 100; ++i) small.append({std::to_string(1000 + i * 7)});
  ASSERT_OK(dbf::createIndexFile(path, "LPOSNR", small, {}));
  const std::string file = readFile(path);
  const std::size_t freeField = cdx() ? dbf::cdx::kHeaderFreeList : dbf::ntx::kHeaderNextFree;
  const auto pageSize = static_cast<uint32_t>(cdx() ? dbf::cdx::kPageSize : dbf::ntx::kPageSize);
  // For CDX the tag header is named as a free page too; for NTX the naming starts right after the
  // header page.
  const uint32_t firstNamed = cdx() ? dbf::cdx::kTagHeaderOffset : pageSize;
  for (uint32_t page = firstNamed; page < file.size(); page += pageSize) {
    SCOPED_TRACE("free page " + std::to_string(page));
    std::string damaged = file;
    bytes::putLe32(damaged, freeField, page);
    writeFile(path, damaged);
    // A fresh copy for each page, so records appended in one round do not reach the next.
    MemoryTable records = small;
    std::unique_ptr<dbf::IndexFile> index;
    ASSERT_OK(dbf::openIndexFile(path, records, index));
    std::vector<std::pair<std::string, uint32_t>> entries;
    ASSERT_OK(dynamic_cast<dbf::BTreeIndex&>(*index).checkOrder(entries));
    // All 100 entries are still reached, so the false free page has not disturbed the tree itself.
    ASSERT_EQ(entries.size(), 100u);
    dbf::Status s;
    for (int i = 0; s && i < 300; ++i) {
      // These keys sort after "1000" and before "1007", so they crowd into one place of the tree
      // and force a page split there. The loop stops at the first failure.
      const uint32_t recno = records.append({"1000x" + std::to_string(i)});
      s = index->recordAppended(recno, records.images.back());
    }
    EXPECT_EQ(s.kind(), dbf::StatusKind::Corrupt) << s.toString();
  }
}

TEST_P(IndexCorruptionTest, RandomDamageNeverCrashesOrHangs) {
  std::mt19937 rng(17);
  int failures = 0;
  for (int round = 0; round < 60; ++round) {
    std::string damaged = good;
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      // Mostly the headers and the top of the tree, where a damaged byte reaches furthest.
      std::size_t limit = (rng() % 4 == 0) ? damaged.size() : std::min<std::size_t>(damaged.size(), rootOffset() + 1024);
      // The random byte may equal the old one, or an edit may hit the same place twice, so a round
      // can leave little or no damage.
      damaged[rng() % limit] = static_cast<char>(rng());
    }
    if (!exercise(damaged)) ++failures;
  }
  // A round may pass without an error, but if none failed, the edits would not be reaching
  // anything the reader checks.
  EXPECT_GT(failures, 0);
}

TEST(CdxPageTest, LeafParametersAreCheckedBeforeUse) {
  std::string page(dbf::cdx::kPageSize, '\0');
  bytes::putLe16(page, dbf::cdx::kNodeAttributes, 3);
  page[dbf::cdx::kLeafRecnoBits] = 127;  // nonsense, but an empty leaf reads nothing with it
  dbf::IndexNode node;
  EXPECT_OK(dbf::decodeCdxPage(page, 1024, 10, ' ', "X.CDX", node));
  EXPECT_EQ(node.size(), 0u);
  // With one entry the record number width is needed, so the value ignored above must now be
  // refused.
  bytes::putLe16(page, dbf::cdx::kNodeCount, 1);
  EXPECT_EQ(dbf::decodeCdxPage(page, 1024, 10, ' ', "X.CDX", node).kind(), dbf::StatusKind::Corrupt);
}

// The test name drops the dot of the extension because GoogleTest allows only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Formats, IndexCorruptionTest, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
