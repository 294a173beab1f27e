/*
 * Checks two lookups, from a message box answer to a reply code and from a kind letter to an icon
 * value, where an empty or unknown letter gives 0.
 */
#include "common/window/message_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageCodes, MapsAnswersToReplyCodes) {
  // The answers 11, 6 and 0 come back unchanged.
  const std::pair<int, int> cases[] = {{1, 4}, {2, 1}, {3, 0}, {4, 5}, {5, 2}, {6, 6}, {7, 3}, {11, 11}, {0, 0}};
  for (auto [answer, reply] : cases) EXPECT_EQ(common::replyCode(answer), reply) << answer;
}

TEST(MessageCodes, KindChoosesTheIcon) {
  EXPECT_EQ(common::iconForKind("F"), 0x20);
  EXPECT_EQ(common::iconForKind("W"), 0x30);
  EXPECT_EQ(common::iconForKind("I"), 0x40);
  EXPECT_EQ(common::iconForKind("E"), 0x10);
  EXPECT_EQ(common::iconForKind(""), 0);
  EXPECT_EQ(common::iconForKind("X"), 0);
}

}  // namespace
