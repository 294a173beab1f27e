/*
 * Checks that a mapped view is refreshed only on its first use after expire(), and otherwise keeps
 * the bytes it had.
 */
#include "platform/file_mapping.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

TEST(FileMapping, AnExpiredViewIsUpdatedOnceByItsNextUseOnly) {
  testing_support::TempDir dir;
  const auto path = dir / "data.bin";
  std::ofstream(path, std::ios::binary) << "abc";
  platform::FileHandle file;
  ASSERT_TRUE(file.open(path, platform::FileAccess::ReadOnly));
  platform::FileMapping view;
  EXPECT_FALSE(view.updateIfDue(file)) << "never updated: no view";
  view.expire();
  ASSERT_TRUE(view.updateIfDue(file));
  EXPECT_EQ(view.bytes(), "abc");

  std::ofstream(path, std::ios::binary | std::ios::app) << "def";
  // True here means that a view is available, not that it was renewed; the appended bytes appear
  // only after the next expire().
  EXPECT_TRUE(view.updateIfDue(file));
  EXPECT_EQ(view.bytes(), "abc") << "not expired: the view stays as it was";
  view.expire();
  EXPECT_TRUE(view.updateIfDue(file));
  EXPECT_EQ(view.bytes(), "abcdef");
}

}  // namespace
