/*
 * Checks two ways of entering a position number: typed digits that receive their dots from a
 * scheme, and scanned codes from which the digits are cut out. Both are plain string functions
 * without shared state.
 */
#include "common/position/position_entry.h"

#include <gtest/gtest.h>

namespace {

// Each scheme digit is a group length: with "225", 010200030 splits into 2, 2 and 5 digits. A dot
// appears only once a further character follows, so "01" stays bare, and a typed dot counts as
// such a character, hence "01..". An empty scheme or one like "3x" changes nothing.
TEST(PositionEntryTest, DotsOfTheSchemeGoIntoTheTypedNumber) {
  const struct {
    const char* typed;
    const char* scheme;
    const char* key;
  } cases[] = {
      {"0", "225", "0"},          {"01", "225", "01"},           {"010", "225", "01.0"},
      {"0102", "225", "01.02"},   {"01020", "225", "01.02.0"},   {"010200030", "225", "01.02.00030"},
      {"01.", "225", "01.."},     {"010203", "222", "01.02.03"}, {"12345", "", "12345"},
      {"1234567", "3x", "1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::insertPositionDots(c.typed, c.scheme), c.key) << c.typed;
}

// A long code is 255, nine digits and a check digit; a short one is a 9, six digits and one last
// digit. The length 11 admits only the long form and 8 only the short one.
TEST(PositionEntryTest, ScannedCodesDecodeByTheirRule) {
  const struct {
    const char* code;
    int standardLength;
    const char* digits;  // nullptr: not a GTIN of the catalogue
  } cases[] = {
      {"2550102000307", 11, "010200030"},  // the check digit is not tested
      {"2550102000300", 11, "010200030"},
      {"4006381333931", 11, nullptr},      // 13 digits without 255
      {"2550102000307", 8, nullptr},       // long GTIN in a catalogue of short numbers
      {"90102030", 8, "010203"},
      {"90102030", 11, nullptr},
      {"80102030", 8, nullptr},
      {"255010200030", 11, nullptr},  // 12 characters
  };
  for (const auto& c : cases) {
    const std::optional<std::string> digits = common::decodeScannedGtin(c.code, c.standardLength);
    if (c.digits) {
      ASSERT_TRUE(digits) << c.code;
      EXPECT_EQ(*digits, c.digits);
    } else {
      EXPECT_FALSE(digits) << c.code;
    }
  }
  // The text puts the code's length on a line above the code.
  EXPECT_EQ(common::undefinedGtinText("4006381333931"), "13\r\n4006381333931");
}

}  // namespace
