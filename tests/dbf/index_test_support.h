// Helpers of the index tests: a table held in memory (record images and a structure) and a few checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbf/btree_index.h"
#include "dbf/index_files.h"
#include "dbf/index_hooks.h"

namespace dbf_test {

class MemoryTable final : public dbf::RecordSource {
 public:
  explicit MemoryTable(dbf::Structure structure) : m_structure(std::move(structure)) {
    std::size_t offset = 1;
    for (const auto& f : m_structure) {
      m_offsets.push_back(offset);
      offset += static_cast<std::size_t>(f.length);
    }
    m_recordLength = offset;
  }

  uint32_t recordCount() const override { return static_cast<uint32_t>(images.size()); }
  const dbf::Structure& structure() const override { return m_structure; }
  std::size_t fieldOffset(std::size_t i) const override { return m_offsets.at(i); }
  dbf::Status readRecord(uint32_t recno, std::string& image) const override {
    if (recno == 0 || recno > images.size()) return dbf::Status::error(dbf::StatusKind::Invalid, "memory", "no record");
    image = images[recno - 1];
    return dbf::Status::ok();
  }

  // A record image from one text per field: character fields left-aligned, others right-aligned.
  std::string image(const std::vector<std::string>& values) const {
    std::string out(m_recordLength, ' ');
    for (std::size_t i = 0; i < values.size() && i < m_structure.size(); ++i) {
      std::size_t width = static_cast<std::size_t>(m_structure[i].length);
      std::string v = values[i].substr(0, width);
      std::size_t at = m_structure[i].type == 'C' ? 0 : width - v.size();
      out.replace(m_offsets[i] + at, v.size(), v);
    }
    return out;
  }
  uint32_t append(const std::vector<std::string>& values) {
    images.push_back(image(values));
    return recordCount();
  }

  std::vector<std::string> images;

 private:
  dbf::Structure m_structure;
  std::vector<std::size_t> m_offsets;
  std::size_t m_recordLength = 1;
};

#ifndef ASSERT_OK
#define ASSERT_OK(expr)                                     \
  do {                                                      \
    const ::dbf::Status qorStatus_ = (expr);                \
    ASSERT_TRUE(qorStatus_.isOk()) << qorStatus_.toString(); \
  } while (0)
#endif

#ifndef EXPECT_OK
#define EXPECT_OK(expr)                                     \
  do {                                                      \
    const ::dbf::Status qorStatus_ = (expr);                \
    EXPECT_TRUE(qorStatus_.isOk()) << qorStatus_.toString(); \
  } while (0)
#endif

using Entries = std::vector<std::pair<std::string, uint32_t>>;

// The (key, record) pairs of every record of a table, sorted as an index keeps them.
inline Entries expectedEntries(const dbf::RecordSource& table, const dbf::IndexFile& index) {
  Entries out;
  std::string image;
  for (uint32_t r = 1; r <= table.recordCount(); ++r) {
    (void)table.readRecord(r, image);
    out.emplace_back(index.keyOf(image), r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The record numbers of the index from first to last with next(), and from last to first with prev().
inline std::vector<uint32_t> walk(dbf::IndexFile& index, bool backwards = false) {
  std::vector<uint32_t> out;
  uint32_t recno = 0;
  dbf::Status s = backwards ? index.last(recno) : index.first(recno);
  while (s && recno != 0) {
    out.push_back(recno);
    s = backwards ? index.prev(recno) : index.next(recno);
  }
  EXPECT_TRUE(s.isOk()) << s.toString();
  return out;
}

inline std::unique_ptr<dbf::IndexFile> openIndex(const std::filesystem::path& path, const dbf::RecordSource& table) {
  std::unique_ptr<dbf::IndexFile> index;
  dbf::Status s = dbf::openIndexFile(path, table, index);
  EXPECT_TRUE(s.isOk()) << s.toString();
  return index;
}

// A perl one-liner of Debian's XBase::Index reading an index file: its keys (right-trimmed) and record numbers
// in key order, one "key|recno" line each.
inline std::string readWithXBaseIndex(const std::filesystem::path& path, const std::string& tag = "") {
  std::string script =
      "use XBase::Index; my %o = (type => 'C'); $o{tag} = $ARGV[1] if $ARGV[1] ne ''; "
      "my $i = XBase::Index->new($ARGV[0], %o) or die XBase::Index->errstr; $i->prepare_select; "
      "while (my ($k, $v) = $i->fetch) { $k =~ s/[ \\0]+$//; print \"$k|$v\\n\"; }";
  std::string quoted;
  for (char c : script) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  std::string cmd = "perl -e '" + quoted + "' '" + path.string() + "' '" + tag + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace dbf_test
