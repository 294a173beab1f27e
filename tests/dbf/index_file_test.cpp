/*
 * Builds index files over in-memory tables in both formats and checks that they list the records
 * in key order, find keys by seek, and stay right as records are added, changed or packed. A
 * typical test appends rows to a MemoryTable, writes the file with createIndexFile, opens it with
 * openIndex and compares the record numbers that walk reads with expected ones. The index learns
 * of later changes only by being told: a test alters the table's images first, then calls
 * recordAppended, recordChanged or tableRebuilt. The last test looks only at how an index file is
 * chosen by name.
 */
#include "dbf/index_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "tests/dbf/index_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf::SeekMode;
using dbf_test::MemoryTable;
using dbf_test::openIndex;
using dbf_test::walk;

// The fields of the INPOS key of the catalogue table and one field outside the key.
dbf::Structure positionStructure() {
  return {{"LPOSNR", 'C', 14, 0}, {"ILN", 'C', 7, 0}, {"LFDNR", 'C', 3, 0},
          {"KATALOG", 'C', 2, 0}, {"AE", 'N', 11, 2}};
}
constexpr const char* kInpos = "LPOSNR+ILN+LFDNR+KATALOG";

std::vector<uint32_t> recnosOf(const dbf_test::Entries& entries) {
  std::vector<uint32_t> out;
  for (const auto& e : entries) out.push_back(e.second);
  return out;
}

class IndexFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::filesystem::path file(const std::string& stem) const { return dir / (stem + GetParam()); }

  testing_support::TempDir dir;
};

// Gives a number such as "03.02.0150": chapter 1 to chapters, then 0 to 4, then a multiple of 10
// up to 390. That is only chapters * 200 different numbers, so 12 chapters make 2400 and 4000
// records are bound to share keys.
std::string positionNumber(std::mt19937& rng, int chapters) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", 1 + static_cast<int>(rng() % chapters),
                static_cast<int>(rng() % 5), static_cast<int>(rng() % 40) * 10);
  return buffer;
}

TEST_P(IndexFileTest, BuildKeepsKeyOrderAndEveryEqualKey) {
  MemoryTable table(positionStructure());
  std::mt19937 rng(7);
  for (int i = 0; i < 4000; ++i) table.append({positionNumber(rng, 12), "4012345", "1", "01", "12.50"});
  table.images[17][0] = '*';  // deleted records keep their key
  std::vector<uint32_t> progress;
  // The callback gets the records done and the total, and returns true to let the build go on. It
  // is called once per hundredth of the table, here every 40 records, hence 100 calls ending at
  // 4000.
  ASSERT_OK(dbf::createIndexFile(file("INPOS"), kInpos, table, [&](uint32_t done, uint32_t total) {
    EXPECT_EQ(total, 4000u);
    progress.push_back(done);
    return true;
  }));
  EXPECT_EQ(progress.size(), 100u);
  EXPECT_EQ(progress.back(), 4000u);

  auto index = openIndex(file("INPOS"), table);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->tagName(), "INPOS");
  EXPECT_EQ(index->expression(), kInpos);
  EXPECT_EQ(index->keyLength(), 26u);
  auto expected = recnosOf(dbf_test::expectedEntries(table, *index));
  EXPECT_EQ(walk(*index), expected);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(walk(*index, true), expected);
}

// A table written in key order is built as it is read; one whose order breaks somewhere is read again and
// sorted, its progress told once per hundredth all the same.
TEST_P(IndexFileTest, BuildsTablesInKeyOrderAndTablesWhoseOrderBreaks) {
  const struct {
    const char* name;
    uint32_t breakAt;  // the record that comes before its predecessor, 0 for none
  } cases[] = {{"in order", 0}, {"second record", 2}, {"middle", 1500}, {"last record", 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTable table(positionStructure());
    for (uint32_t r = 1; r <= 3000; ++r) {
      char number[16];
      const uint32_t q = r / 2;  // two records per key
      std::snprintf(number, sizeof number, "%02u.%02u.%04u", q / 1000, q / 100 % 10, q % 100 * 10);
      // With breakAt 1500 the record before it has q = 749 and the key "00.07.0490"; "00.00.0000"
      // then sorts in front of it and the order breaks. Up to that point the keys only rise or
      // repeat.
      table.append({r == c.breakAt ? "00.00.0000" : number, "4012345", "1", "01"});
    }
    std::vector<uint32_t> progress;
    ASSERT_OK(dbf::createIndexFile(file("INPOS"), kInpos, table, [&](uint32_t done, uint32_t) {
      progress.push_back(done);
      return true;
    }));
    EXPECT_EQ(progress.size(), 100u);
    // Looks for a pair in which the later value is not greater; none means that the counts rise
    // strictly, so a second reading must not tell the same progress again.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<>()), progress.end());
    EXPECT_EQ(progress.back(), 3000u);
    auto index = openIndex(file("INPOS"), table);
    ASSERT_TRUE(index);
    EXPECT_EQ(walk(*index), recnosOf(dbf_test::expectedEntries(table, *index)));
    index.reset();
  }
}

TEST_P(IndexFileTest, ProgressEveryHundredthAndAnEmptyTable) {
  MemoryTable table(positionStructure());
  for (int i = 0; i < 150; ++i) table.append({"01.01.0010"});
  int calls = 0;
  uint32_t lastDone = 0;
  // 150 records do not divide into hundredths, so the step is rounded up to 2 records and 75 calls
  // remain.
  ASSERT_OK(dbf::createIndexFile(file("A"), "LPOSNR", table, [&](uint32_t done, uint32_t) {
    ++calls;
    lastDone = done;
    return true;
  }));
  EXPECT_EQ(calls, 75);  // every 2 records
  EXPECT_EQ(lastDone, 150u);

  MemoryTable empty(positionStructure());
  calls = 0;
  ASSERT_OK(dbf::createIndexFile(file("B"), "LPOSNR", empty, [&](uint32_t, uint32_t) { return ++calls, true; }));
  EXPECT_EQ(calls, 0);
  auto index = openIndex(file("B"), empty);
  ASSERT_TRUE(index);
  EXPECT_TRUE(walk(*index).empty());
  // Both start with values the seek must not leave behind: in an empty index it has to set record
  // 0 and not found, and still return Ok.
  uint32_t recno = 9;
  bool found = true;
  EXPECT_OK(index->seek("01", SeekMode::Soft, recno, found));
  EXPECT_EQ(recno, 0u);
  EXPECT_FALSE(found);
  // The first key goes into the empty file.
  empty.append({"02.00.0010"});
  ASSERT_OK(index->recordAppended(1, empty.images[0]));
  EXPECT_EQ(walk(*index), std::vector<uint32_t>{1});
}

TEST_P(IndexFileTest, StoppedBuildLeavesNoFile) {
  MemoryTable table(positionStructure());
  for (int i = 0; i < 500; ++i) table.append({"01.01.0010"});
  int calls = 0;
  // The tenth call returns false, which ends the build: no further call follows and the status is
  // not Ok.
  dbf::Status s = dbf::createIndexFile(file("INPOS"), kInpos, table, [&](uint32_t, uint32_t) { return ++calls < 10; });
  EXPECT_FALSE(s.isOk());
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(std::filesystem::exists(file("INPOS")));
}

TEST_P(IndexFileTest, ExpressionErrorsAreInvalid) {
  MemoryTable table({{"NAME", 'C', 10, 0}, {"TEXT", 'M', 10, 0}, {"AMOUNT", 'N', 8, 2}});
  // In turn: nothing at all, a + without a second field, an unknown field, a memo field, and a
  // character field joined to a numeric one.
  for (const char* expression : {"", "NAME+", "NOSUCH", "TEXT", "NAME+AMOUNT"}) {
    dbf::Status s = dbf::createIndexFile(file("X"), expression, table, {});
    EXPECT_EQ(s.kind(), dbf::StatusKind::Invalid) << expression;
  }
  EXPECT_EQ(dbf::createIndexFile(dir / "X.IDX", "NAME", table, {}).kind(), dbf::StatusKind::Invalid);
}

TEST_P(IndexFileTest, SeeksExactPartialAndSoft) {
  MemoryTable table(positionStructure());
  const std::vector<std::string> numbers = {"05.10.0010", "01.02.0030", "01.02.0030", "07.01.0010",
                                            "01.02.0031", "05.00.0020", "01.01.0010"};
  // The rows become records 1 to 7; by key they stand 7, 2, 3, 5, 6, 1, 4, which explains the
  // record numbers expected below.
  for (const auto& n : numbers) table.append({n, "4012345", "1", "01"});
  ASSERT_OK(dbf::createIndexFile(file("INPOS"), kInpos, table, {}));
  auto index = openIndex(file("INPOS"), table);
  ASSERT_TRUE(index);

  struct Case {
    const char* key;
    SeekMode mode;
    uint32_t recno;
    bool found;
  };
  // Partial matches the start of a key, Exact compares the text padded with blanks to 26
  // characters, and Soft falls back to the next greater key, or to record 0 past the end. Soft
  // still reports found when the key it lands on starts with the sought text, as with "05.00" and
  // record 6; the empty text starts any key, so it gives the first.
  const Case cases[] = {
      {"01.02", SeekMode::Partial, 2, true},        // the first of the equal keys
      {"01", SeekMode::Partial, 7, true},           // "01.01.0010"
      {"03", SeekMode::Partial, 0, false},
      {"03", SeekMode::Soft, 6, false},             // the first "05..." key
      {"05.00", SeekMode::Soft, 6, true},
      {"09", SeekMode::Soft, 0, false},             // past the last key
      {"", SeekMode::Soft, 7, true},
      {"01.02.0031    40123451  01", SeekMode::Exact, 5, true},
      {"01.02.0031    4012345", SeekMode::Exact, 0, false},  // padded with blanks: no such key
      {"01.02.0031", SeekMode::Partial, 5, true},
      {"01.02.0031    40123451  01XYZ", SeekMode::Exact, 0, false},
      {"01.02.0031    40123451  01XYZ", SeekMode::Soft, 6, false},  // longer than any key
  };
  for (const Case& c : cases) {
    uint32_t recno = 99;
    bool found = !c.found;
    ASSERT_OK(index->seek(c.key, c.mode, recno, found));
    EXPECT_EQ(recno, c.recno) << '"' << c.key << '"';
    EXPECT_EQ(found, c.found) << '"' << c.key << '"';
  }
  // The cursor goes on from the sought key; equal keys in record order.
  uint32_t recno = 0;
  bool found = false;
  ASSERT_OK(index->seek("01.02", SeekMode::Partial, recno, found));
  std::vector<uint32_t> after{recno};
  while (index->next(recno).isOk() && recno) after.push_back(recno);
  EXPECT_EQ(after, (std::vector<uint32_t>{2, 3, 5, 6, 1, 4}));
}

TEST_P(IndexFileTest, FollowsAppendsChangesAndMovesOfTheCursor) {
  MemoryTable table(positionStructure());
  std::mt19937 rng(11);
  for (int i = 0; i < 1500; ++i) table.append({positionNumber(rng, 6), "4012345", "1", "01"});
  ASSERT_OK(dbf::createIndexFile(file("INPOS"), kInpos, table, {}));
  auto index = openIndex(file("INPOS"), table);
  ASSERT_TRUE(index);

  for (int op = 0; op < 6000; ++op) {
    // About 3 in 10 operations append, 5 in 10 give a record a new number, and 2 in 10 keep the
    // number and alter only AE, so recordChanged also sees changes that leave the key as it was.
    int what = static_cast<int>(rng() % 10);
    if (what < 3) {
      uint32_t recno = table.append({positionNumber(rng, 6), "4012345", "1", "01"});
      ASSERT_OK(index->recordAppended(recno, table.images.back()));
    } else {
      uint32_t recno = 1 + rng() % table.recordCount();
      std::string old = table.images[recno - 1];
      // Keys crowd into few chapters and then spread again, so pages split and empty.
      int chapters = (op / 1500) % 2 ? 1 : 9;
      // Byte 0 of an image is the deletion mark, so the old LPOSNR is the 14 characters from
      // offset 1.
      table.images[recno - 1] = table.image({what < 8 ? positionNumber(rng, chapters) : old.substr(1, 14), "4012345",
                                             "1", "01", std::to_string(op)});
      ASSERT_OK(index->recordChanged(recno, old, table.images[recno - 1]));
    }
  }
  auto expected = recnosOf(dbf_test::expectedEntries(table, *index));
  EXPECT_EQ(walk(*index), expected);
  std::vector<std::pair<std::string, uint32_t>> entries;
  ASSERT_OK(static_cast<dbf::BTreeIndex&>(*index).checkOrder(entries));
  EXPECT_EQ(entries.size(), table.recordCount());

  // What was written is what a fresh opener reads.
  index.reset();
  auto reopened = openIndex(file("INPOS"), table);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(walk(*reopened), expected);
}

TEST_P(IndexFileTest, CursorKeepsItsPlaceWhenKeysMove) {
  MemoryTable table(positionStructure());
  for (const char* n : {"01", "02", "03", "04", "05"}) table.append({n});
  ASSERT_OK(dbf::createIndexFile(file("A"), "LPOSNR", table, {}));
  auto index = openIndex(file("A"), table);
  ASSERT_TRUE(index);
  uint32_t recno = 0;
  ASSERT_OK(index->positionAt(3, table.images[2]));
  // The record after the cursor moves in front of it, and the cursor's own record goes away.
  auto change = [&](uint32_t r, const char* key) {
    std::string old = table.images[r - 1];
    table.images[r - 1] = table.image({key});
    ASSERT_OK(index->recordChanged(r, old, table.images[r - 1]));
  };
  // By key the records now stand 4, 1, 2, 3, 5. The cursor on 3 must go on to 5, not to 4, which
  // was its successor before.
  change(4, "00");
  ASSERT_OK(index->next(recno));
  EXPECT_EQ(recno, 5u);
  change(5, "99");
  ASSERT_OK(index->prev(recno));
  EXPECT_EQ(recno, 3u);
  ASSERT_OK(index->prev(recno));
  EXPECT_EQ(recno, 2u);
  ASSERT_OK(index->prev(recno));
  ASSERT_OK(index->prev(recno));
  EXPECT_EQ(recno, 4u);  // "00" is first now
  ASSERT_OK(index->prev(recno));
  EXPECT_EQ(recno, 0u);
}

TEST_P(IndexFileTest, RebuildsWhenTheTableWasPacked) {
  MemoryTable table(positionStructure());
  for (const char* n : {"05", "04", "03", "02", "01"}) table.append({n});
  ASSERT_OK(dbf::createIndexFile(file("A"), "LPOSNR", table, {}));
  auto index = openIndex(file("A"), table);
  ASSERT_TRUE(index);
  // Three records stay and are renumbered: "05" is 1, "02" is 2, "01" is 3. The file still has
  // "02" and "01" under 4 and 5, so tableRebuilt has to make the index anew.
  table.images.erase(table.images.begin() + 1, table.images.begin() + 3);  // "04" and "03" packed away
  ASSERT_OK(index->tableRebuilt());
  EXPECT_EQ(walk(*index), (std::vector<uint32_t>{3, 2, 1}));
}

TEST_P(IndexFileTest, RefusesAnIndexThatDoesNotFitTheTable) {
  MemoryTable table(positionStructure());
  table.append({"01"});
  ASSERT_OK(dbf::createIndexFile(file("A"), kInpos, table, {}));
  // The expression still fits this table but gives keys of 27 characters, where the file has 26.
  MemoryTable wider({{"LPOSNR", 'C', 15, 0}, {"ILN", 'C', 7, 0}, {"LFDNR", 'C', 3, 0}, {"KATALOG", 'C', 2, 0}});
  std::unique_ptr<dbf::IndexFile> index;
  EXPECT_EQ(dbf::openIndexFile(file("A"), wider, index).kind(), dbf::StatusKind::Corrupt);
  MemoryTable other({{"NAME", 'C', 26, 0}});
  EXPECT_EQ(dbf::openIndexFile(file("A"), other, index).kind(), dbf::StatusKind::Corrupt);
  EXPECT_EQ(dbf::openIndexFile(file("MISSING"), table, index).kind(), dbf::StatusKind::NotFound);
}

TEST_P(IndexFileTest, NumberDateAndLogicalKeysSortByValue) {
  MemoryTable table({{"AMOUNT", 'N', 8, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}});
  const std::vector<std::vector<std::string>> rows = {
      {"12.50", "20240301", "T"}, {"-3.00", "19991231", "F"}, {"", "", "?"}, {"-12.75", "20240229", "T"},
      {"0.99", "20000101", "F"}, {"100.00", "19000101", "Y"}};
  for (const auto& r : rows) table.append(r);
  // Blank values have a place too: the blank number of record 3 stands between -3.00 and 0.99, as
  // zero would, and the blank date comes before 1900. For OK, ? sorts with F and Y with T; records
  // with equal keys keep their number order.
  for (auto [expression, order] : std::vector<std::pair<std::string, std::vector<uint32_t>>>{
           {"AMOUNT", {4, 2, 3, 5, 1, 6}}, {"DAY", {3, 6, 2, 5, 4, 1}}, {"OK", {2, 3, 5, 1, 4, 6}}}) {
    ASSERT_OK(dbf::createIndexFile(file("INTEMP"), expression, table, {}));
    auto index = openIndex(file("INTEMP"), table);
    ASSERT_TRUE(index);
    EXPECT_EQ(walk(*index), order) << expression;
  }
}

// The dot is cut off because a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, IndexFileTest, ::testing::Values(".CDX", ".ntx"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace

namespace {

// The driver's own extension is preferred; the other one is taken when it is the only one there.
// The stem is compared without regard to case but as a whole, so INPO does not find INPOS.
TEST(FindIndexFile, TakesTheExtensionPresent) {
  testing_support::TempDir dir;
  auto touch = [&](const char* name) { std::ofstream(dir / name) << "x"; };
  EXPECT_TRUE(dbf::findIndexFile(dir.path(), "INPOS", dbf::Driver::Cdx).empty());
  touch("inpos.ntx");
  EXPECT_EQ(dbf::findIndexFile(dir.path(), "INPOS", dbf::Driver::Cdx), dir / "inpos.ntx");
  touch("INPOS.CDX");
  EXPECT_EQ(dbf::findIndexFile(dir.path(), "INPOS", dbf::Driver::Cdx), dir / "INPOS.CDX");
  EXPECT_EQ(dbf::findIndexFile(dir.path(), "inpos", dbf::Driver::Ntx), dir / "inpos.ntx");
  EXPECT_TRUE(dbf::findIndexFile(dir.path(), "INPO", dbf::Driver::Cdx).empty());
}

}  // namespace
