#include "dbf/cdx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "dbf/cdx_format.h"

namespace {

// Leaves grown key by key until the page is full: the fit test agrees with the encoder at every size, for keys
// of shared prefixes, trailing blanks, and record numbers of 1 to 4 bytes.
TEST(CdxPageFits, AgreesWithTheEncoderWhileALeafFills) {
  std::mt19937 random(7);
  for (const uint32_t maxRecno : {200u, 60000u, 16000000u, 4000000000u}) {
    for (const std::size_t keyLength : {4u, 18u, 60u}) {
      dbf::IndexNode leaf;
      leaf.keyLength = keyLength;
      std::string page;
      bool fits = true;
      for (uint32_t n = 1; fits && n < 2000; ++n) {
        std::string key(keyLength, ' ');
        const std::size_t filled = random() % (keyLength + 1);
        for (std::size_t i = 0; i < filled; ++i) key[i] = static_cast<char>('A' + random() % (i < keyLength / 2 ? 2 : 26));
        leaf.insert(leaf.size(), key, random() % maxRecno + 1);
        fits = dbf::cdxPageFits(leaf, ' ');
        EXPECT_EQ(fits, dbf::encodeCdxPage(leaf, ' ', page)) << keyLength << " " << maxRecno << " " << n;
      }
      EXPECT_FALSE(fits);
    }
  }
  dbf::IndexNode interior;
  interior.leaf = false;
  interior.keyLength = 18;
  std::string page;
  for (std::size_t n = 1; n <= dbf::cdx::interiorCapacity(18) + 1; ++n) {
    interior.insert(interior.size(), std::string(18, 'K'), static_cast<uint32_t>(n));
    interior.children.push_back(512 * static_cast<uint32_t>(n));
    EXPECT_EQ(dbf::cdxPageFits(interior, ' '), dbf::encodeCdxPage(interior, ' ', page)) << n;
  }
  EXPECT_FALSE(dbf::cdxPageFits(interior, ' '));
}

// Keys inserted at any place of a leaf whose packed size is kept up entry by entry: the kept size decides as
// the whole page measured afresh, for pads, shared prefixes and record numbers of 1 to 4 bytes.
TEST(CdxLeafFits, KeptSizeAgreesWithTheWholePageAtEveryInsert) {
  std::mt19937 random(11);
  for (const uint32_t maxRecno : {200u, 60000u, 4000000000u}) {
    for (const std::size_t keyLength : {4u, 18u, 60u}) {
      dbf::IndexNode leaf;
      leaf.keyLength = keyLength;
      bool fits = true;
      for (uint32_t n = 1; fits && n < 2000; ++n) {
        std::string key(keyLength, ' ');
        const std::size_t filled = random() % (keyLength + 1);
        for (std::size_t i = 0; i < filled; ++i) key[i] = static_cast<char>('A' + random() % (i < keyLength / 2 ? 2 : 26));
        dbf::cdxLeafInsert(leaf, random() % (leaf.size() + 1), key, random() % maxRecno + 1, ' ');
        fits = dbf::cdxLeafFits(leaf, ' ');
        dbf::IndexNode fresh = leaf;
        fresh.packedKeys = dbf::IndexNode::kUnknown;
        ASSERT_EQ(fits, dbf::cdxPageFits(fresh, ' ')) << keyLength << " " << maxRecno << " " << n;
        ASSERT_EQ(leaf.packedKeys, (dbf::cdxLeafFits(fresh, ' '), fresh.packedKeys)) << keyLength << " " << n;
      }
      EXPECT_FALSE(fits);
    }
  }
}

}  // namespace
