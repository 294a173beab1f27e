// Helpers shared by the tests of the table layer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "dbf/table.h"

// Evaluates the expression once and prints the status on failure. The loop makes it a single
// statement, so it can follow an if without braces. A failure returns from the enclosing function,
// which must therefore return void.
#define ASSERT_OK(expr)                        \
  do {                                         \
    const ::dbf::Status qorStatus_ = (expr);   \
    ASSERT_TRUE(qorStatus_.isOk()) << qorStatus_.toString(); \
  } while (0)

// Records the failure and goes on, so it also works in functions that return a value.
#define EXPECT_OK(expr)                        \
  do {                                         \
    const ::dbf::Status qorStatus_ = (expr);   \
    EXPECT_TRUE(qorStatus_.isOk()) << qorStatus_.toString(); \
  } while (0)

namespace dbf_test {

// A real xBase file of another program under tests/fixtures/xbase; a missing file fails the calling test.
inline std::filesystem::path xbaseFixture(const std::filesystem::path& relative) {
  // QOR_FIXTURES_DIR must be defined by the build as a string.
  const std::filesystem::path path = std::filesystem::path(QOR_FIXTURES_DIR) / "xbase" / relative;
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "missing fixture " << path;
  return path;
}

inline std::string fileBytes(const std::filesystem::path& path) {
  // Binary mode keeps bytes such as 0x0D and 0x1A unchanged. A file that cannot be opened gives an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Replaces the previous content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::unique_ptr<dbf::Table> openTable(const std::filesystem::path& path, dbf::TableOptions options = {}) {
  std::unique_ptr<dbf::Table> table;
  const dbf::Status s = dbf::Table::open(path, options, table);
  // The helper returns a value, so a failure is recorded without ending the test.
  EXPECT_TRUE(s.isOk()) << s.toString();
  return table;
}

inline dbf::TableOptions exclusiveOptions() {
  dbf::TableOptions options;
  options.exclusive = true;
  return options;
}

// Reads from the current record and keeps the padding, so expected values must have the full field
// width.
inline std::string str(const dbf::Table& t, std::string_view field) {
  std::string out;
  const dbf::Status s = t.getString(field, out);
  EXPECT_TRUE(s.isOk()) << field << ": " << s.toString();
  return out;
}

inline double num(const dbf::Table& t, std::string_view field) {
  // Starts at -1, so a read that leaves it untouched cannot pass for a stored 0.
  double out = -1;
  const dbf::Status s = t.getNumber(field, out);
  EXPECT_TRUE(s.isOk()) << field << ": " << s.toString();
  return out;
}

// Memo texts carry no padding and are compared at their own length.
inline std::string memo(const dbf::Table& t, std::string_view field) {
  std::string out;
  const dbf::Status s = t.getMemo(field, out);
  EXPECT_TRUE(s.isOk()) << field << ": " << s.toString();
  return out;
}

}  // namespace dbf_test
