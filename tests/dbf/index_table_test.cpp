// Index files as orders of a real table, in one process and shared by two.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "dbf/btree_index.h"
#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/index_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::SeekMode;
using dbf_test::str;

// The key fields come first and in the order of kInpos, so the 26 key characters are bytes 1 to 26
// of a record's image, which expectPeerReadsTable relies on.
const dbf::Structure kPositions = {
    {"LPOSNR", 'C', 14, 0}, {"ILN", 'C', 7, 0}, {"LFDNR", 'C', 3, 0}, {"KATALOG", 'C', 2, 0}, {"AE", 'N', 11, 2}};
constexpr const char* kInpos = "LPOSNR+ILN+LFDNR+KATALOG";

// Gives a test an empty table in the driver that goes with the extension. The index file does not
// exist until the test creates it, so openWithOrder must come after createIndexFile.
class IndexTableTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    tablePath = dir / "QOR.DBF";
    indexPath = dir / (std::string("INPOS") + GetParam());
    ASSERT_OK(dbf::Table::create(tablePath, kPositions, std::string(GetParam()) == ".CDX" ? dbf::Driver::Cdx
                                                                                          : dbf::Driver::Ntx));
  }

  // Stops at the first step that fails and returns its status. LFDNR stays blank, so the key of
  // "03" is "03" and 12 blanks, "4012345", 3 blanks and "01".
  static dbf::Status appendPosition(dbf::Table& table, const std::string& number) {
    dbf::Status s = table.appendBlank();
    if (s) s = table.putString("LPOSNR", number);
    if (s) s = table.putString("ILN", "4012345");
    if (s) s = table.putString("KATALOG", "01");
    if (s) s = table.commit();
    return s;
  }

  // The table takes the index over with addOrder and is then set to it by name. Null comes back
  // when the table or the index cannot be opened, so callers must check before use.
  std::unique_ptr<dbf::Table> openWithOrder() {
    auto table = dbf_test::openTable(tablePath);
    if (!table) return table;
    std::unique_ptr<dbf::IndexFile> index;
    dbf::Status s = dbf::openIndexFile(indexPath, *table, index);
    EXPECT_TRUE(s.isOk()) << s.toString();
    if (!s) return nullptr;
    table->addOrder(std::move(index));
    EXPECT_OK(table->setOrder("INPOS"));
    return table;
  }

  // LPOSNR of every visible record in the controlling order.
  static std::vector<std::string> numbersInOrder(dbf::Table& table) {
    // Deleted records do not turn up, and the table is left at its end, so a caller has to seek or
    // move before it reads a record.
    std::vector<std::string> out;
    EXPECT_OK(table.goTop());
    while (!table.eof()) {
      std::string n = str(table, "LPOSNR");
      out.push_back(n.substr(0, n.find_last_not_of(' ') + 1));
      EXPECT_OK(table.skip());
    }
    return out;
  }

  // The index as XBase::Index reads it, compared with the keys of the table's records.
  void expectPeerReadsTable() {
    // Opens the table a second time, without an order, so the writer must have put its records on
    // disk before. Records are read by number, deleted ones too, since their keys stay in the
    // index.
    auto table = dbf_test::openTable(tablePath);
    ASSERT_TRUE(table);
    std::vector<std::pair<std::string, uint32_t>> expected;
    for (uint32_t r = 1; r <= table->recordCount(); ++r) {
      std::string image;
      ASSERT_OK(table->readRecord(r, image));
      std::string key = image.substr(1, 26);
      expected.emplace_back(key.substr(0, key.find_last_not_of(' ') + 1), r);
    }
    // Pairs sort by key and then by record number, the order the index keeps among equal keys.
    std::sort(expected.begin(), expected.end());
    std::ostringstream lines;
    for (const auto& [key, recno] : expected) lines << key << '|' << recno << '\n';
    EXPECT_EQ(dbf_test::readWithXBaseIndex(indexPath), lines.str());
  }

  testing_support::TempDir dir;
  std::filesystem::path tablePath;
  std::filesystem::path indexPath;
};

TEST_P(IndexTableTest, TableMovesAndSeeksInKeyOrder) {
  {
    auto table = dbf_test::openTable(tablePath);
    ASSERT_TRUE(table);
    for (const char* n : {"05.10.0010", "01.02.0030", "07.01.0010", "01.02.0030", "05.00.0020", "01.01.0010"})
      ASSERT_OK(appendPosition(*table, n));
    ASSERT_OK(table->goTo(3));
    ASSERT_OK(table->deleteRecord());
    int calls = 0;
    ASSERT_OK(dbf::createIndexFile(indexPath, kInpos, *table, [&](uint32_t, uint32_t) { return ++calls, true; }));
    EXPECT_EQ(calls, 6);
  }
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  EXPECT_EQ(numbersInOrder(*table),
            (std::vector<std::string>{"01.01.0010", "01.02.0030", "01.02.0030", "05.00.0020", "05.10.0010"}));

  bool found = false;
  ASSERT_OK(table->seek("01", SeekMode::Partial, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(table->recno(), 6u);
  ASSERT_OK(table->seek("03", SeekMode::Soft, found));
  EXPECT_FALSE(found);
  EXPECT_EQ(str(*table, "LPOSNR").substr(0, 10), "05.00.0020");
  ASSERT_OK(table->seek("07", SeekMode::Partial, found));  // only a deleted record has it
  EXPECT_FALSE(found);
  EXPECT_TRUE(table->eof());

  // A key written through the table moves its record in the order; an append comes in at its place.
  ASSERT_OK(table->seek("05.10", SeekMode::Partial, found));
  ASSERT_TRUE(found);
  ASSERT_OK(table->putString("LPOSNR", "00.00.0001"));
  ASSERT_OK(table->commit());
  ASSERT_OK(appendPosition(*table, "03.00.0010"));
  EXPECT_EQ(numbersInOrder(*table), (std::vector<std::string>{"00.00.0001", "01.01.0010", "01.02.0030", "01.02.0030",
                                                              "03.00.0010", "05.00.0020"}));
  ASSERT_OK(table->goBottom());
  // From the last visible record, 05.00.0020, two steps back pass 03.00.0010; the deleted
  // 07.01.0010 does not count.
  ASSERT_OK(table->skip(-2));
  EXPECT_EQ(str(*table, "LPOSNR").substr(0, 10), "01.02.0030");
  ASSERT_OK(table->close());
  expectPeerReadsTable();
}

TEST_P(IndexTableTest, PackRebuildsTheOrder) {
  auto table = dbf_test::openTable(tablePath, dbf_test::exclusiveOptions());
  ASSERT_TRUE(table);
  for (const char* n : {"03", "02", "01", "04"}) ASSERT_OK(appendPosition(*table, n));
  ASSERT_OK(dbf::createIndexFile(indexPath, kInpos, *table, {}));
  std::unique_ptr<dbf::IndexFile> index;
  ASSERT_OK(dbf::openIndexFile(indexPath, *table, index));
  table->addOrder(std::move(index));
  ASSERT_OK(table->setOrder(1));
  bool found = false;
  ASSERT_OK(table->seek("02", SeekMode::Partial, found));
  ASSERT_TRUE(found);
  ASSERT_OK(table->deleteRecord());
  // After the pack "03", "01" and "04" are records 1, 2 and 3. The order added to the table must
  // be rebuilt with these numbers, as the peer's lines compare them too.
  ASSERT_OK(table->pack());
  EXPECT_EQ(numbersInOrder(*table), (std::vector<std::string>{"01", "03", "04"}));
  ASSERT_OK(table->close());
  expectPeerReadsTable();
}

TEST_P(IndexTableTest, BuildReadsRecordsNotYetWritten) {
  auto table = dbf_test::openTable(tablePath, dbf_test::exclusiveOptions());
  ASSERT_TRUE(table);
  // The index is closed again on return, so the file can be built anew under the same name. An
  // index that failed to open gives an empty list, on which the size checks below fail.
  auto build = [&] {
    EXPECT_OK(dbf::createIndexFile(indexPath, kInpos, *table, {}));
    std::unique_ptr<dbf::IndexFile> index;
    EXPECT_OK(dbf::openIndexFile(indexPath, *table, index));
    return index ? dbf_test::walk(*index) : std::vector<uint32_t>{};
  };
  // In exclusive mode appends wait in memory, the last one as the current record.
  for (int i = 0; i < 2500; ++i) {
    ASSERT_OK(table->appendBlank());
    // Record numbers are i + 1: the current record 2500 has the lowest key and record 1201 the
    // next one. A build that read only the disk would miss the current one.
    ASSERT_OK(table->putString("LPOSNR", i == 1200 ? "00.00.0001" : i == 2499 ? "00.00.0000" : "50.00.0000"));
  }
  auto order = build();
  ASSERT_EQ(order.size(), 2500u);
  EXPECT_EQ(order[0], 2500u);
  EXPECT_EQ(order[1], 1201u);
  // A change of a record on disk waits in memory too.
  ASSERT_OK(table->goTo(2000));
  ASSERT_OK(table->putString("LPOSNR", "99.99.9999"));
  order = build();
  ASSERT_EQ(order.size(), 2500u);
  EXPECT_EQ(order.back(), 2000u);
}

// An exclusive table collects appends and changes; an index file opened on it meanwhile learns of them, and
// everything is on disk after flush, readable by another program.
TEST_P(IndexTableTest, AnOrderOpenedOnCollectedAppendsFindsThem) {
  {
    auto table = dbf_test::openTable(tablePath);
    ASSERT_OK(appendPosition(*table, "01.01.0010"));
    ASSERT_OK(dbf::createIndexFile(indexPath, kInpos, *table, {}));
  }
  auto table = dbf_test::openTable(tablePath, dbf_test::exclusiveOptions());
  for (const char* number : {"03.01.0010", "02.01.0010"}) {
    ASSERT_OK(table->appendBlank());
    ASSERT_OK(table->putString("LPOSNR", number));
  }
  ASSERT_OK(table->goTo(1));
  // The index file still knows only record 1 under 01.01.0010. Once opened it must have the keys
  // of records 2 and 3 and the new one of record 1, so the order becomes 3, 2, 1.
  ASSERT_OK(table->putString("LPOSNR", "04.01.0010"));
  std::unique_ptr<dbf::IndexFile> index;
  ASSERT_OK(dbf::openIndexFile(indexPath, *table, index));
  table->addOrder(std::move(index));
  ASSERT_OK(table->setOrder("INPOS"));
  EXPECT_EQ(numbersInOrder(*table), (std::vector<std::string>{"02.01.0010", "03.01.0010", "04.01.0010"}));
  bool found = false;
  ASSERT_OK(table->seek("03.01", SeekMode::Partial, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(table->recno(), 2u);
  ASSERT_OK(table->close());
  expectPeerReadsTable();
}

// Importers look each new record's key up before they append it: the index file comes out as plain appends
// make it, whether the key was there already, sought shorter, or another key was sought.
TEST_P(IndexTableTest, AppendsAfterTheirLookUpGiveTheFileOfPlainAppends) {
  std::filesystem::create_directory(dir / "plain");
  // The same file names in another folder: the index's tag name comes from its file name, and the
  // two index files are compared byte by byte.
  const std::filesystem::path plainTable = dir / "plain" / tablePath.filename();
  const std::filesystem::path plainIndex = dir / "plain" / indexPath.filename();
  ASSERT_OK(dbf::Table::create(plainTable, kPositions,
                               std::string(GetParam()) == ".CDX" ? dbf::Driver::Cdx : dbf::Driver::Ntx));
  // Both indexes are created on empty tables, so their keys come solely from the appends that
  // follow. addOrder returns the number of the order, which setOrder takes.
  auto open = [](const std::filesystem::path& table, const std::filesystem::path& index) {
    auto opened = dbf_test::openTable(table, dbf_test::exclusiveOptions());
    EXPECT_TRUE(opened);
    if (!opened) return opened;
    EXPECT_OK(dbf::createIndexFile(index, kInpos, *opened, {}));
    std::unique_ptr<dbf::IndexFile> order;
    EXPECT_OK(dbf::openIndexFile(index, *opened, order));
    EXPECT_OK(opened->setOrder(opened->addOrder(std::move(order))));
    return opened;
  };
  auto lookedUp = open(tablePath, indexPath);
  auto plain = open(plainTable, plainIndex);
  ASSERT_TRUE(lookedUp && plain);
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%02u.%02u.%04u", static_cast<unsigned>(rng() % 40),
                  static_cast<unsigned>(rng() % 20), static_cast<unsigned>(i % 500));
    const std::string key = (number + std::string(14, ' ')).substr(0, 14) + "4012345   01";
    bool found = false;
    // A fifth of the look-ups use a 10-character start, a fifth a key past all others, since
    // chapters end at 39, and the rest the very key to be appended. The file must not depend on
    // where such a seek left the cursor.
    switch (i % 5) {
      case 0: ASSERT_OK(lookedUp->seek(key.substr(0, 10), SeekMode::Partial, found)); break;
      case 1: ASSERT_OK(lookedUp->seek("99.99.9999", SeekMode::Exact, found)); break;
      default: ASSERT_OK(lookedUp->seek(key, SeekMode::Exact, found)); break;
    }
    for (dbf::Table* table : {lookedUp.get(), plain.get()}) {
      ASSERT_OK(table->appendBlank());
      ASSERT_OK(table->putStrings({{0, number}, {1, "4012345"}, {3, "01"}}));
    }
  }
  ASSERT_OK(lookedUp->close());
  ASSERT_OK(plain->close());
  EXPECT_EQ(dbf_test::fileBytes(indexPath), dbf_test::fileBytes(plainIndex));
  expectPeerReadsTable();
}

TEST_P(IndexTableTest, SecondProcessFindsEveryNewKeyAtOnce) {
  {
    auto table = dbf_test::openTable(tablePath);
    ASSERT_TRUE(table);
    for (int i = 0; i < 300; ++i) {
      char n[32];
      std::snprintf(n, sizeof n, "10.%02d.%04d", i % 7, i);
      ASSERT_OK(appendPosition(*table, n));
    }
    ASSERT_OK(dbf::createIndexFile(indexPath, kInpos, *table, {}));
  }
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int changes = 300;
  // The fork comes while neither process has the table open. Each opens its own afterwards, so
  // they share no open table file and meet through the files on disk and their locks.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: appends new keys and gives old records new keys, and reports each one once it is done.
    close(pipeFds[0]);
    auto table = openWithOrder();
    int failed = table ? 0 : 1;
    std::mt19937 rng(23);
    for (int i = 0; i < changes && !failed; ++i) {
      char key[32], line[80];
      std::string old;
      if (i % 2 == 0) {
        // Chapters 20 to 39: no old record has them.
        std::snprintf(key, sizeof key, "%02u.%02d.%04d", static_cast<unsigned>(20 + rng() % 20), i % 5, i);
        failed = !appendPosition(*table, key).isOk();
      } else {
        // i = 1 gives record 1 and i = 299 record 150. The 99 in the middle of the new key appears
        // in no key of the first 300 records.
        uint32_t recno = static_cast<uint32_t>(i / 2 + 1);  // each old record once
        std::snprintf(key, sizeof key, "%02u.99.%04d", static_cast<unsigned>(rng() % 20), i);
        dbf::Status s = table->goTo(recno);
        // Locked before the old key is read, so the key reported as gone is the one that is
        // replaced.
        if (s) s = table->lockRecord();
        if (s) s = table->getString("LPOSNR", old);
        if (s) s = table->putString("LPOSNR", key);
        if (s) s = table->unlock();
        failed = !s.isOk();
      }
      old.erase(old.find_last_not_of(' ') + 1);
      int n = std::snprintf(line, sizeof line, "%s|%s\n", key, old.c_str());
      // Sent only after the commit or the unlock: from here on the reader must find the new key
      // and no longer the old one.
      if (write(pipeFds[1], line, static_cast<std::size_t>(n)) != n) failed = 1;
    }
    close(pipeFds[1]);
    // _exit skips the destructors and the test framework's own ending, which belong to the parent;
    // the child would otherwise run them as well.
    _exit(failed);
  }

  // If the parent kept this write end open, fgets would never see the end of the pipe.
  close(pipeFds[0 + 1]);
  auto table = openWithOrder();
  ASSERT_TRUE(table);
  FILE* reports = fdopen(pipeFds[0], "r");
  ASSERT_TRUE(reports);
  char line[80];
  int seen = 0;
  while (std::fgets(line, sizeof line, reports)) {
    std::string text(line);
    text.pop_back();
    std::string key = text.substr(0, text.find('|')), old = text.substr(text.find('|') + 1);
    bool found = false;
    // The writer may be several changes ahead by now. The key must be found all the same, as a
    // reported key is not changed again: appended records are left alone and old ones change once.
    ASSERT_OK(table->seek(key, SeekMode::Partial, found));
    EXPECT_TRUE(found) << key;
    if (found) {
      EXPECT_EQ(str(*table, "LPOSNR").substr(0, key.size()), key);
    }
    if (!old.empty()) {
      // No other record can have the old key: the last part differs among the first 300 records,
      // and the new keys are in chapters 20 to 39 or have 99 in the middle.
      ASSERT_OK(table->seek(old, SeekMode::Partial, found));
      EXPECT_FALSE(found) << old << " still found after it changed to " << key;
    }
    ++seen;
  }
  std::fclose(reports);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(seen, changes);
  EXPECT_EQ(numbersInOrder(*table).size(), 300u + changes / 2);
  ASSERT_OK(table->close());
  expectPeerReadsTable();
}

INSTANTIATE_TEST_SUITE_P(Formats, IndexTableTest, ::testing::Values(".CDX", ".NTX"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
