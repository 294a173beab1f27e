// Tables for tests written from rows of {field name, text} (texts as Table::putFields takes them), with
// index files of one tag each beside them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dbf/index_files.h"
#include "tests/support/position_tables.h"

namespace testing_support {

using Row = std::vector<std::pair<std::string, std::string>>;

// A table of the rows (fields by name, as putFields takes text), with the index files {tag, key}.
inline void writeTable(const std::filesystem::path& path, const dbf::Structure& structure,
                       const std::vector<Row>& rows,
                       const std::vector<std::pair<std::string, std::string>>& indexes = {}) {
  auto table = createAndOpen(path, structure);
  ASSERT_TRUE(table);
  for (const Row& row : rows) {
    ASSERT_TRUE(table->appendBlank());
    std::vector<dbf::Table::FieldText> fields;
    for (const auto& [name, text] : row) fields.push_back({static_cast<std::size_t>(table->fieldIndex(name)), text});
    ASSERT_TRUE(table->putFields(fields)) << path;
  }
  ASSERT_TRUE(table->commit());
  for (const auto& [tag, key] : indexes)
    ASSERT_TRUE(dbf::createIndexFile(path.parent_path() / (tag + ".CDX"), key, *table, {}));
}

}  // namespace testing_support
