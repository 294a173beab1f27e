#include "platform/file_handle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileHandle, WritesInTheFirstPageReachTheFileAtOnceAndBytesBeyondItAsWritten) {
  testing_support::TempDir dir;
  const auto path = dir / "table.bin";
  std::ofstream(path, std::ios::binary) << "0123456789";
  platform::FileHandle file;
  ASSERT_TRUE(file.open(path, platform::FileAccess::ReadWrite));
  ASSERT_TRUE(file.writeInFirstPage(2, "ab"));
  EXPECT_EQ(contents(path), "01ab456789") << "another reader sees the mapped write before any close";
  ASSERT_TRUE(file.writeInFirstPage(3, "XY"));
  EXPECT_EQ(contents(path), "01aXY56789");
  // Bytes the file did not hold when the page was mapped are written as writeAt writes them.
  ASSERT_TRUE(file.writeInFirstPage(9, "yz"));
  EXPECT_EQ(contents(path), "01aXY5678yz");
  file.close();
  EXPECT_EQ(contents(path), "01aXY5678yz");

  platform::FileHandle readOnly;
  ASSERT_TRUE(readOnly.open(path, platform::FileAccess::ReadOnly));
  EXPECT_FALSE(readOnly.writeInFirstPage(0, "!")) << "a read-only handle refuses, as writeAt does";
  EXPECT_EQ(contents(path), "01aXY5678yz");
}

TEST(FileHandle, AMovedHandleKeepsWritingIntoItsFile) {
  testing_support::TempDir dir;
  const auto path = dir / "table.bin";
  std::ofstream(path, std::ios::binary) << "abcdef";
  platform::FileHandle first;
  ASSERT_TRUE(first.open(path, platform::FileAccess::ReadWrite));
  ASSERT_TRUE(first.writeInFirstPage(0, "A"));
  platform::FileHandle second = std::move(first);
  ASSERT_TRUE(second.writeInFirstPage(1, "B"));
  EXPECT_EQ(contents(path), "ABcdef");
}

}  // namespace
