/*
 * Checks how a key expression is parsed against a table's structure and turned into index keys,
 * and when two record images count as having the same key. Each test builds a MemoryTable for its
 * field layout alone, parses an expression in Cdx or Ntx style, and feeds the key images made by
 * the table. No index file is written, so the expected keys are compared directly.
 */
#include "dbf/key_expression.h"

#include <gtest/gtest.h>

#include "tests/dbf/index_test_support.h"

namespace {

using dbf::KeyExpression;
using dbf::KeyStyle;
using dbf_test::MemoryTable;

TEST(KeyExpression, JoinsCharacterFieldsAtFullWidth) {
  MemoryTable table({{"GH_KZ", 'C', 4, 0}, {"EAN", 'C', 14, 0}, {"MENGE", 'N', 8, 2}});
  KeyExpression key;
  ASSERT_OK(KeyExpression::parse(" gh_kz +EAN ", table, KeyStyle::Cdx, 240, key));
  EXPECT_EQ(key.length(), 18u);
  EXPECT_TRUE(key.isCharacter());
  EXPECT_EQ(key.keyOf(table.image({"DXL", "4012345678901", "1"})), "DXL 4012345678901 ");
  // A short image reads as blanks.
  EXPECT_EQ(key.keyOf(std::string(" DX")), "DX" + std::string(16, ' '));
  // The joined key needs 4 + 14 = 18 bytes, so a limit of 10 refuses the expression.
  EXPECT_EQ(KeyExpression::parse("GH_KZ+EAN", table, KeyStyle::Ntx, 10, key).kind(), dbf::StatusKind::Invalid);
}

TEST(KeyExpression, SingleFieldsOfOtherTypesSortByValue) {
  MemoryTable table({{"AMOUNT", 'N', 8, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}});
  KeyExpression cdx, ntx;
  ASSERT_OK(KeyExpression::parse("AMOUNT", table, KeyStyle::Cdx, 240, cdx));
  ASSERT_OK(KeyExpression::parse("AMOUNT", table, KeyStyle::Ntx, 256, ntx));
  EXPECT_EQ(cdx.length(), 8u);
  EXPECT_FALSE(cdx.isCharacter());
  EXPECT_EQ(ntx.length(), 8u);
  EXPECT_EQ(ntx.decimals(), 2);
  // Right-aligned text alone would put "-3" before "-12.75", since its blanks reach further; the
  // empty text must sort as zero.
  const char* ascending[] = {"-999.99", "-12.75", "-3", "-0.01", "", "0.01", "2.5", "12.50", "99999.99"};
  for (std::size_t i = 1; i < std::size(ascending); ++i) {
    auto a = table.image({ascending[i - 1]}), b = table.image({ascending[i]});
    EXPECT_LT(cdx.keyOf(a), cdx.keyOf(b)) << ascending[i - 1] << " < " << ascending[i];
    EXPECT_LT(ntx.keyOf(a), ntx.keyOf(b)) << ascending[i - 1] << " < " << ascending[i];
  }
  EXPECT_EQ(ntx.keyOf(table.image({"12.5"})), "00012.50");
  // In a negative key each digit c becomes 0x5C - c, so "00003.00" turns into ",,,,).,,": larger
  // magnitudes sort lower, and all of them sort below '0'.
  EXPECT_EQ(ntx.keyOf(table.image({"-3"})), ",,,,).,,");
  EXPECT_EQ(cdx.keyOf(table.image({"-0"})), cdx.keyOf(table.image({""})));

  EXPECT_EQ(dbf::julianDay("20000101"), 2451545);
  EXPECT_EQ(dbf::julianDay("19000301") - dbf::julianDay("19000228"), 1);  // 1900 had no 29 February
  EXPECT_EQ(dbf::julianDay("        "), 0);
  ASSERT_OK(KeyExpression::parse("DAY", table, KeyStyle::Ntx, 256, ntx));
  // DAY is the second field, so an empty AMOUNT comes first.
  EXPECT_EQ(ntx.keyOf(table.image({"", "20240229"})), "20240229");
  ASSERT_OK(KeyExpression::parse("OK", table, KeyStyle::Cdx, 240, cdx));
  EXPECT_EQ(cdx.keyOf(table.image({"", "", "y"})), "T");
  EXPECT_EQ(cdx.keyOf(table.image({"", "", "?"})), "F");
}

TEST(KeyExpression, SameKeyLooksAtTheKeysFieldsAndTheirValues) {
  MemoryTable table({{"GH_KZ", 'C', 4, 0}, {"TEXT", 'C', 10, 0}, {"MENGE", 'N', 8, 2}});
  KeyExpression characters, number;
  ASSERT_OK(KeyExpression::parse("GH_KZ", table, KeyStyle::Cdx, 240, characters));
  ASSERT_OK(KeyExpression::parse("MENGE", table, KeyStyle::Cdx, 240, number));
  const auto before = table.image({"DXL", "alt", "1.5"});
  EXPECT_TRUE(characters.sameKey(before, table.image({"DXL", "neu", "2"})));
  EXPECT_FALSE(characters.sameKey(before, table.image({"ABC", "alt", "1.5"})));
  // The images hold "1.5" and "1.50", so comparing the field's bytes would report a change.
  EXPECT_TRUE(number.sameKey(before, table.image({"DXL", "alt", "1.50"}))) << "other text, same value";
  EXPECT_FALSE(number.sameKey(before, table.image({"DXL", "alt", "1.25"})));
  EXPECT_TRUE(characters.sameKey(std::string(" DX"), table.image({"DX", "", ""}))) << "a short image reads as blanks";
}

}  // namespace
