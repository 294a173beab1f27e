// Reads a table with Debian's python3-dbfread (tests/dbf/dbfread_dump.py) and compares what it sees with what
// the table layer reads, record by record and field by field.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "dbf/table.h"
#include "tests/dbf/table_test_support.h"

namespace dbf_test {

// The peer's view of the table; a null json when the peer failed.
inline nlohmann::json dbfreadDump(const std::filesystem::path& table) {
  const std::string command = "/usr/bin/python3 '" QOR_SOURCE_DIR "/tests/dbf/dbfread_dump.py' '" + table.string() +
                              "' cp1252 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return nullptr;
  std::string output;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int rc = pclose(pipe);
  EXPECT_EQ(rc, 0) << output;
  if (rc != 0) return nullptr;
  return nlohmann::json::parse(output, nullptr, false);
}

inline std::string rtrim(std::string text) {
  const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Every visible record of the table equals the peer's record, field by field.
inline void expectSameAsDbfread(const std::filesystem::path& path) {
  SCOPED_TRACE(path.string());
  const nlohmann::json peer = dbfreadDump(path);
  ASSERT_TRUE(peer.is_object());
  dbf::TableOptions options;
  options.readOnly = true;
  auto table = openTable(path, options);
  ASSERT_TRUE(table);
  const dbf::Structure& structure = table->structure();
  ASSERT_EQ(structure.size(), peer["fields"].size());
  EXPECT_EQ(table->versionByte(), peer["version"].get<int>());
  for (std::size_t f = 0; f < structure.size(); ++f) {
    const auto& pf = peer["fields"][f];
    EXPECT_EQ(structure[f].name, pf[0].get<std::string>());
    EXPECT_EQ(std::string(1, structure[f].type), pf[1].get<std::string>());
    EXPECT_EQ(structure[f].length, pf[2].get<int>());
    EXPECT_EQ(structure[f].decimals, pf[3].get<int>());
  }
  std::size_t r = 0;
  ASSERT_OK(table->goTop());
  for (; !table->eof(); table->skip(), ++r) {
    ASSERT_LT(r, peer["records"].size()) << "more visible records than the peer sees";
    const auto& record = peer["records"][r];
    for (std::size_t f = 0; f < structure.size(); ++f) {
      const auto& expected = record[f];
      const char type = structure[f].type;
      SCOPED_TRACE("record " + std::to_string(table->recno()) + " field " + structure[f].name);
      std::string text;
      if (type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B') {
        ASSERT_OK(table->getString(f, text));
        double value = 0;
        ASSERT_OK(table->getNumber(f, value));
        if (expected.is_null()) {
          EXPECT_EQ(rtrim(text).find_first_not_of(' '), std::string::npos) << text;
        } else {
          EXPECT_NEAR(value, expected.get<double>(), 1e-9 * std::max(1.0, std::fabs(value)));
        }
      } else if (type == 'D' || type == 'T') {
        ASSERT_OK(table->getDate(f, text));
        EXPECT_EQ(text, expected.is_null() ? "" : expected.get<std::string>());
      } else if (type == 'L') {
        bool value = false;
        ASSERT_OK(table->getLogical(f, value));
        if (!expected.is_null()) {
          EXPECT_EQ(value, expected.get<bool>());
        }
      } else if (type == 'M') {
        ASSERT_OK(table->getMemo(f, text));
        const std::string want = expected.is_null() ? "" : expected.get<std::string>();
        if (table->versionByte() == 0x8B) {
          // dbfread reads a dBASE IV memo 8 bytes too long (its length counts the block header), up to the
          // next 0x1F; the memo itself is the start of that.
          EXPECT_EQ(want.substr(0, text.size()), text);
        } else {
          EXPECT_EQ(text, want);
        }
      } else if (type == 'C') {
        ASSERT_OK(table->getString(f, text));
        EXPECT_EQ(rtrim(text), expected.get<std::string>());
      }
    }
  }
  EXPECT_EQ(r, peer["records"].size());
}

}  // namespace dbf_test
