#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> readLines(platform::RecordFile& file, std::size_t max) {
  std::vector<std::string> lines;
  std::string line;
  while (file.readLine(max, line) == platform::RecordFile::LineStatus::Line) lines.push_back(line);
  return lines;
}

TEST(RecordFile, LinesEndAtCrLfOnly) {
  testing_support::TempDir dir;
  struct Case {
    std::string bytes;
    std::size_t max;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\n\r\nb\r\n", 100, {"a", "", "b"}},  // an empty line is a line
      {"a\nb\r\n", 100, {"a\nb"}},               // a lone LF stays
      {"a\rb\r\nc", 100, {"a\rb", "c"}},         // a lone CR stays; the last line needs no end
      {"x\r", 100, {"x\r"}},
      {"abcdef\r\n", 3, {"abc", "def"}},         // long lines come in pieces, nothing lost
      {"abcd\r\n", 3, {"abc", "d"}},
      {"", 100, {}},
      {"\r\n", 100, {""}},
  };
  for (const auto& c : cases) {
    writeFile(dir / "lines.txt", c.bytes);
    int error = 0;
    auto file = platform::RecordFile::open(dir / "lines.txt", false, false, error);
    ASSERT_TRUE(file);
    EXPECT_EQ(readLines(*file, c.max), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(RecordFile, ReadsAcrossBufferBoundaries) {
  testing_support::TempDir dir;
  // Lines of 129 bytes plus CR LF, so CR and LF fall on every side of the 256 KiB buffer edge.
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes += std::string(129, static_cast<char>('A' + i % 26)) + "\r\n";
  writeFile(dir / "big.txt", bytes);
  int error = 0;
  auto file = platform::RecordFile::open(dir / "big.txt", false, false, error);
  ASSERT_TRUE(file);
  const auto lines = readLines(*file, 300);
  ASSERT_EQ(lines.size(), 5000u);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(lines[i], std::string(129, static_cast<char>('A' + i % 26))) << i;

  file->seek(0);
  std::string record(131, ' ');
  std::size_t total = 0;
  while (std::size_t n = file->read(record.data(), record.size())) total += n;
  EXPECT_EQ(total, bytes.size());
  EXPECT_EQ(file->lastError(), 0);
}

TEST(RecordFile, WritesAtThePositionAfterReading) {
  testing_support::TempDir dir;
  writeFile(dir / "f.dat", "0123456789");
  int error = 0;
  auto file = platform::RecordFile::open(dir / "F.DAT", true, false, error);
  ASSERT_TRUE(file) << error;
  char two[2];
  EXPECT_EQ(file->read(two, 2), 2u);
  EXPECT_EQ(file->write("ab"), 2u);
  char rest[8];
  EXPECT_EQ(file->read(rest, 8), 6u);
  EXPECT_EQ(std::string(rest, 6), "456789");
  EXPECT_TRUE(file->seekToEnd());
  EXPECT_EQ(file->write("!"), 1u);
  EXPECT_EQ(file->size(), 11u);
  file.reset();
  std::ifstream in(dir / "f.dat");
  std::string all;
  std::getline(in, all);
  EXPECT_EQ(all, "01ab456789!");
}

TEST(RecordFile, OpenFailuresGiveTheErrno) {
  testing_support::TempDir dir;
  int error = 0;
  EXPECT_FALSE(platform::RecordFile::open(dir / "missing", false, false, error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(platform::RecordFile::open(dir.path(), false, false, error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_FALSE(platform::RecordFile::create(dir / "no" / "file", error));
  EXPECT_EQ(error, ENOENT);
}

// A write cut short by a full disk leaves part of its bytes on the disk: nothing may follow them, and
// above all no end mark at the old position, over the record that was cut.
TEST(RecordFile, AFailedWriteFailsTheFile) {
  testing_support::TempDir dir;
  int error = 0;
  auto file = platform::RecordFile::create(dir / "F.DAT", error);
  ASSERT_TRUE(file) << error;
  {
    const testing_support::FileSizeLimit full(100);
    EXPECT_EQ(file->write(std::string(60, 'a')), 60u);
    EXPECT_FALSE(file->failed());
    EXPECT_EQ(file->write(std::string(60, 'b')), 0u);
    EXPECT_EQ(file->lastError(), EFBIG);
  }
  EXPECT_TRUE(file->failed());
  EXPECT_EQ(file->write("\x1A"), 0u) << "refused once the disk has room again";
  EXPECT_EQ(file->lastError(), EFBIG);
  EXPECT_TRUE(file->seek(10));
  EXPECT_EQ(file->write("x"), 0u);
  EXPECT_EQ(file->size(), 100u);
  file.reset();
  std::ifstream in(dir / "F.DAT", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes, std::string(60, 'a') + std::string(40, 'b'));
}

}  // namespace
