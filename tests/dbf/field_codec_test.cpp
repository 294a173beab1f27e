// The stored form of memo pointers: digits with blanks (or NULs) around them, or four bytes little-endian.
#include <gtest/gtest.h>

#include <string>

#include "dbf/field_codec.h"

namespace {

TEST(MemoPointer, TextPointersAreReadAsTheirDigitsAndRefusedWhenBroken) {
  struct Case {
    std::string stored;
    bool ok;
    uint32_t block;
  };
  const Case cases[] = {
      {"         5", true, 5},
      {"                7", true, 7},
      {"        7x", false, 0},
      {"5         ", true, 5},
      {"0000000012", true, 12},
      {"          ", true, 0},
      {std::string(10, '\0'), true, 0},
      {std::string("\0\0  42\0\0\0\0", 10), true, 42},
      {"   12 x   ", true, 12},  // what follows the blank after the digits is not read
      {"4294967295", true, 4294967295u},
      {"4294967296", false, 0},
      {"   12x    ", false, 0},
      {"   x12    ", false, 0},
      {"  -12     ", false, 0},
      {"", true, 0},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    const uint32_t block = dbf::decodeMemoPointer(c.stored, false, ok);
    EXPECT_EQ(ok, c.ok) << '"' << c.stored << '"';
    if (c.ok) {
      EXPECT_EQ(block, c.block) << '"' << c.stored << '"';
    }
  }
}

TEST(MemoPointer, BinaryPointersAreFourBytesLittleEndian) {
  bool ok = false;
  EXPECT_EQ(dbf::decodeMemoPointer(std::string("\x01\x02\x00\x80", 4), true, ok), 0x80000201u);
  EXPECT_TRUE(ok);
  dbf::decodeMemoPointer("\x01\x02", true, ok);
  EXPECT_FALSE(ok);
}

}  // namespace
