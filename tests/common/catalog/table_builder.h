// Writing small tables of any structure for the start-up check and reorganisation tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/strings/number_text.h"
#include "dbf/table.h"

namespace catalog_test {

// One record: field name and value as text (N: a number with "."; D: yyyymmdd; L: "T" or "F"; M: the memo).
struct Row {
  std::vector<std::pair<std::string, std::string>> fields;
  bool deleted = false;
};

inline void writeTable(const std::filesystem::path& path, const dbf::Structure& structure, const std::vector<Row>& rows,
                       dbf::Driver driver = dbf::Driver::Cdx) {
  ASSERT_TRUE(dbf::Table::create(path, structure, driver)) << path;
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.exclusive = true;
  ASSERT_TRUE(dbf::Table::open(path, options, table));
  for (const Row& row : rows) {
    ASSERT_TRUE(table->appendBlank());
    for (const auto& [name, value] : row.fields) {
      const int index = table->fieldIndex(name);
      ASSERT_GE(index, 0) << name;
      const auto field = static_cast<std::size_t>(index);
      dbf::Status status;
      switch (structure[field].type) {
        case 'N':
          status = table->putNumber(field, common::val(value));
          break;
        case 'D':
          status = table->putDate(field, value);
          break;
        case 'L':
          status = table->putLogical(field, value == "T");
          break;
        default:
          status = table->putString(field, value);
      }
      ASSERT_TRUE(status) << name << ": " << status.toString();
    }
    if (row.deleted) {
      ASSERT_TRUE(table->deleteRecord());
    }
  }
  ASSERT_TRUE(table->close());
}

// The structure without the named field.
inline dbf::Structure without(dbf::Structure structure, const std::string& name) {
  std::erase_if(structure, [&](const dbf::FieldDescriptor& f) { return f.name == name; });
  return structure;
}

// The structure with the named field changed.
inline dbf::Structure changed(dbf::Structure structure, const std::string& name, int length, int decimals) {
  for (dbf::FieldDescriptor& f : structure) {
    if (f.name == name) {
      f.length = length;
      f.decimals = decimals;
    }
  }
  return structure;
}

// The value of one field in every record (deleted ones too), right-trimmed.
inline std::vector<std::string> column(const std::filesystem::path& path, const std::string& field) {
  std::vector<std::string> values;
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.hideDeleted = false;
  const dbf::Status opened = dbf::Table::open(path, options, table);
  EXPECT_TRUE(opened) << opened.toString();
  if (!opened) return values;
  for (uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
    EXPECT_TRUE(table->goTo(recno));
    std::string value;
    EXPECT_TRUE(table->getString(field, value)) << field;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    values.push_back(value);
  }
  return values;
}

}  // namespace catalog_test
