#include "dbf/cdx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "dbf/cdx_format.h"
#include "dbf/cdx_reader.h"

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

// Leaves built entry by entry for a rebuild: the builder takes a key exactly when the encoder can still write
// the page with it, writes the same bytes, and the full page reads back as its keys, for text keys (blank pad)
// and binary keys (zero pad).
TEST(CdxLeafBuilder, WritesTheBytesOfTheEncoder) {
  std::mt19937 random(11);
  for (const char pad : {' ', '\0'}) {
    for (const uint32_t maxRecno : {200u, 60000u, 4000000000u}) {
      for (const std::size_t keyLength : {4u, 18u, 60u}) {
        dbf::IndexNode leaf;
        leaf.keyLength = keyLength;
        leaf.left = 1024;
        leaf.right = 2048;
        leaf.root = pad == ' ';
        dbf::CdxLeafBuilder builder(keyLength, pad);
        std::string expected, page;
        builder.encode(leaf.left, leaf.right, leaf.root, page);
        ASSERT_TRUE(dbf::encodeCdxPage(leaf, pad, expected));
        EXPECT_EQ(page, expected);
        for (bool added = true; added;) {
          std::string key(keyLength, pad);
          const std::size_t filled = random() % (keyLength + 1);
          for (std::size_t i = 0; i < filled; ++i) key[i] = static_cast<char>('A' + random() % (i < keyLength / 2 ? 2 : 26));
          const uint32_t recno = random() % maxRecno + 1;
          leaf.insert(leaf.size(), key, recno);
          added = builder.add(key, recno);
          ASSERT_EQ(added, dbf::encodeCdxPage(leaf, pad, expected)) << keyLength << " " << maxRecno << " " << leaf.size();
          if (!added) break;
          builder.encode(leaf.left, leaf.right, leaf.root, page);
          ASSERT_EQ(page, expected) << keyLength << " " << maxRecno << " " << leaf.size();
          EXPECT_EQ(builder.lastKey(), key);
          EXPECT_EQ(builder.lastRecno(), recno);
        }
        EXPECT_GT(builder.size(), 1u);
        dbf::IndexNode read;
        builder.encode(leaf.left, leaf.right, leaf.root, page);
        ASSERT_TRUE(dbf::decodeCdxPage(page, 0, keyLength, pad, "test", read));
        leaf.erase(leaf.size() - 1);  // the key that did not fit
        EXPECT_EQ(read.keys, leaf.keys);
        EXPECT_EQ(read.recnos, leaf.recnos);
      }
    }
  }
}

}  // namespace
