// Our .CDX and .NTX files as another implementation reads them: Debian's XBase::Index (libdbd-xbase-perl).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "dbf/index_files.h"
#include "tests/dbf/index_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using dbf_test::MemoryTable;

// One index file to build: its extension picks the format, its expression the key.
struct PeerCase {
  const char* file;
  const char* expression;
};

class IndexPeerTest : public ::testing::TestWithParam<PeerCase> {};

// Article rows with the fields of the INEAN key in front and the INPOS fields behind.
dbf::Structure peerStructure() {
  return {{"GH_KZ", 'C', 4, 0},  {"EAN", 'C', 14, 0}, {"LPOSNR", 'C', 14, 0},
          {"ILN", 'C', 7, 0},    {"LFDNR", 'C', 3, 0}, {"KATALOG", 'C', 2, 0}};
}

// The EAN is 40 and 11 digits, such as "4000000000042" for 42; its 13 characters fit the field of
// 14. LPOSNR and LFDNR together give 9 * 4 * 50 * 3 = 5400 possible INPOS keys for the 4000
// records the table ends with, so some are likely to repeat and the order among equal keys is
// compared as well.
std::vector<std::string> randomRow(std::mt19937& rng) {
  static const char* const kSuppliers[] = {"DXL", "RIRE", "ABC", "SON1"};
  char ean[16], pos[16];
  std::snprintf(ean, sizeof ean, "40%011u", static_cast<unsigned>(rng() % 3000));
  std::snprintf(pos, sizeof pos, "%02u.%02u.%04u", 1 + static_cast<unsigned>(rng() % 9),
                static_cast<unsigned>(rng() % 4), static_cast<unsigned>(rng() % 50) * 10);
  return {kSuppliers[rng() % 4], ean, pos, "4012345", std::to_string(rng() % 3), "01"};
}

TEST_P(IndexPeerTest, XBaseIndexReadsTheSameKeyOrder) {
  testing_support::TempDir dir;
  const auto path = dir / GetParam().file;
  MemoryTable table(peerStructure());
  std::mt19937 rng(3);
  for (int i = 0; i < 3000; ++i) table.append(randomRow(rng));
  ASSERT_OK(dbf::createIndexFile(path, GetParam().expression, table, {}));
  auto index = dbf_test::openIndex(path, table);
  ASSERT_TRUE(index);
  // Changes after the build: pages split, empty and merge.
  for (int op = 0; op < 3000; ++op) {
    // Every third operation appends, 1000 in all, so 3000 records grow to 4000 while the other
    // 2000 operations replace whole rows.
    if (op % 3 == 0) {
      uint32_t recno = table.append(randomRow(rng));
      ASSERT_OK(index->recordAppended(recno, table.images.back()));
    } else {
      uint32_t recno = 1 + rng() % table.recordCount();
      std::string old = table.images[recno - 1];
      table.images[recno - 1] = table.image(randomRow(rng));
      ASSERT_OK(index->recordChanged(recno, old, table.images[recno - 1]));
    }
  }

  std::ostringstream ours;
  uint32_t recno = 0;
  ASSERT_OK(index->first(recno));
  while (recno) {
    std::string key = static_cast<dbf::BTreeIndex&>(*index).currentKey();
    // The blanks that fill the key are cut off to match the "key|recno" lines that
    // readWithXBaseIndex gives. A blank key becomes empty, since npos + 1 is 0.
    key.erase(key.find_last_not_of(' ') + 1);
    ours << key << '|' << recno << '\n';
    ASSERT_OK(index->next(recno));
  }
  std::string peer = dbf_test::readWithXBaseIndex(path);
  EXPECT_EQ(std::count(peer.begin(), peer.end(), '\n'), static_cast<long>(table.recordCount()));
  // Compared with EXPECT_TRUE so that a mismatch prints at most 2000 characters and not both texts
  // of 4000 lines.
  EXPECT_TRUE(peer == ours.str()) << "XBase::Index read:\n" << peer.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Tags, IndexPeerTest,
                         ::testing::Values(PeerCase{"INPOS.CDX", "LPOSNR+ILN+LFDNR+KATALOG"},
                                           PeerCase{"INEAN.CDX", "GH_KZ+EAN"},
                                           PeerCase{"INPOS.NTX", "LPOSNR+ILN+LFDNR+KATALOG"},
                                           PeerCase{"INEAN.NTX", "GH_KZ+EAN"}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           // INPOS.CDX becomes INPOS_CDX, as a test name may not hold a dot.
                           name[name.find('.')] = '_';
                           return name;
                         });

}  // namespace
