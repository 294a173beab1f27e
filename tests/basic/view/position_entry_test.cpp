/*
 * Checks how entryStep turns the content of the number field into a dotted position key, first for
 * typed digits and then for scanned codes.
 */
#include "basic/view/position_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionEntry, TypedDigitsGetTheDotsOfThePattern) {
  // Pattern "224" groups the digits by 2, 2 and 4, so "01020030" becomes "01.02.0030". A single
  // digit gives no key yet, and neither do digits that start with another catalogue than the given
  // one.
  const struct {
    const char* field;
    const char* katalog;
    const char* key;
  } cases[] = {{"0", "01", ""},          {"01", "01", "01"},       {"010", "01", "01.0"},
               {"0102", "01", "01.02"}, {"01020", "01", "01.02.0"}, {"01020030", "01", "01.02.0030"},
               {"0102", "02", ""}};
  for (const auto& c : cases) {
    const basic::EntryStep step = basic::entryStep(c.field, false, 10, "224", c.katalog);
    EXPECT_EQ(step.key, c.key) << c.field << " " << c.katalog;
    EXPECT_FALSE(step.waiting || step.scanned || step.undefinedGtin) << c.field;
  }
}

TEST(PositionEntry, ScannedCodes) {
  const struct {
    const char* field;
    int length;
    const char* pattern;
    bool waiting;
    bool scanned;
    const char* key;
    const char* undefined;
  } cases[] = {
      {"9010203", 8, "222", true, false, "", nullptr},
      {"90102035", 8, "222", false, true, "01.02.03", nullptr},
      {"2550102000302", 11, "225", false, true, "01.02.00030", nullptr},
      {"2550102000302", 8, "222", false, false, "25.50.102000302", "13\r\n2550102000302"},
      {"40102035", 8, "222", false, false, "40.10.2035", "8\r\n40102035"},
      {"12345678901", 11, "225", false, false, "12.34.5678901", "11\r\n12345678901"},
  };
  for (const auto& c : cases) {
    const basic::EntryStep step = basic::entryStep(c.field, true, c.length, c.pattern, "01");
    EXPECT_EQ(step.waiting, c.waiting) << c.field;
    EXPECT_EQ(step.scanned, c.scanned) << c.field;
    EXPECT_EQ(step.key, c.key) << c.field;
    EXPECT_EQ(step.undefinedGtin.value_or("-"), c.undefined ? c.undefined : "-") << c.field;
  }
}

}  // namespace
