// The ten import tables in a temporary data folder, opened exclusively into their globals with their
// temporary tags as the import prepares them, a writer context on them, and readers of what was written.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/writers/record_write_cycle.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_orders.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/table_rows.h"

namespace dataservice_test {

namespace fs = std::filesystem;
using common::dataservice::MappingRow;
using common::dataservice::ObjectArray;
using common::dataservice::ObjectStatus;

inline const ObjectStatus kActive{true, false, false};
inline const ObjectStatus kChanged{false, true, false};
inline const ObjectStatus kDeleted{false, false, true};

class WriterTest : public catalog_test::CatalogTest {
 protected:
  ~WriterTest() override { closeTables(); }

  fs::path file(std::string_view name) const { return data() / std::string(name); }

  // Records a table holds before the import tables are opened.
  void seed(std::string_view name, const std::vector<testing_support::Row>& rows) {
    testing_support::writeTable(file(name), structureOf(name), rows);
  }

  // Opens the ten tables (creating the missing ones empty), builds each temporary tag and makes it the
  // controlling order, and points the writer context at them with the mapping rows given.
  void openTables(common::dataservice::MappingRows rows) {
    for (const auto& table : common::dataservice::kImportTables) {
      if (!fs::exists(file(table.file))) {
        ASSERT_TRUE(dbf::Table::create(file(table.file), structureOf(table.file), dbf::Driver::Cdx));
      }
      auto& global = context.tables.*table.global;
      dbf::TableOptions options = catalog_test::exclusiveOpening();
      options.driver = context.tables.defaultDriver;
      ASSERT_TRUE(dbf::Table::open(file(table.file), options, global));
      if (table.tag.empty()) continue;
      ASSERT_TRUE(common::catalog::INDEX(prompter, context, *global, data() / std::string(table.tag), table.key,
                                         false));
      ASSERT_TRUE(common::openIndex(prompter, *global, table.tag, true));
    }
    mapping = common::dataservice::FieldMapping(std::move(rows));
    writer.tables = common::dataservice::importTablesOf(context.tables);
    writer.mapping = &mapping;
  }

  // A further tag on a table, made the controlling order (the bill of material on NUMMER).
  void orderBy(dbf::Table& table, const std::string& tag, const std::string& key) {
    ASSERT_TRUE(common::catalog::INDEX(prompter, context, table, data() / tag, key, false));
    ASSERT_TRUE(common::openIndex(prompter, table, tag, true));
  }

  void closeTables() {
    for (const auto& table : common::dataservice::kImportTables) {
      auto& global = context.tables.*table.global;
      if (global) {
        EXPECT_TRUE(global->close());
      }
      global.reset();
    }
  }

  // The named fields of every record of the open table (deleted ones marked "*"), trimmed, by "|".
  static std::vector<std::string> rowsOf(dbf::Table* table, const std::vector<std::string>& fields) {
    std::vector<std::string> result;
    for (uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
      EXPECT_TRUE(table->goTo(recno));
      std::string row = table->deleted() ? "*" : "";
      for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string value;
        const int field = table->fieldIndex(fields[i]);
        EXPECT_GE(field, 0) << fields[i];
        if (table->structure()[field].type == 'D') {
          EXPECT_TRUE(table->getDate(field, value));
        } else {
          EXPECT_TRUE(table->getString(field, value));
        }
        row += (i ? "|" : "") + common::alltrim(value);
      }
      result.push_back(row);
    }
    return result;
  }

  static dbf::Structure structureOf(std::string_view name) {
    return *common::catalog::comparedStructure(name.substr(0, name.find('.')));
  }

  common::dataservice::FieldMapping mapping;
  common::dataservice::WriterContext writer{prompter, context.cancel};
};

// A mapping row of table: member (without quotes) into field; pos for a key row.
inline MappingRow mapRow(const std::string& table, const std::string& member, const std::string& field,
                         const std::string& pos = "") {
  return {"", "\"" + member + "\"", "", table, field, pos};
}

// An object of {member (without quotes), value} rows.
inline ObjectArray objectOf(const std::vector<std::pair<std::string, std::string>>& members) {
  ObjectArray object;
  for (const auto& [key, value] : members) object.push_back({"\"" + key + "\"", value, {}, false, false});
  return object;
}

// The rows of resources/struktur/mapping.txt ("page;member key;table;field;POS").
inline common::dataservice::MappingRows shippedMapping() {
  std::ifstream in(fs::path(QOR_SOURCE_DIR) / "resources/struktur/mapping.txt");
  common::dataservice::MappingRows rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const common::StringList cells = common::STRING2ARRAY(line, ";");
    rows.push_back({cells.at(0), cells.at(1), "", cells.at(2), cells.at(3), cells.size() > 4 ? cells[4] : ""});
  }
  return rows;
}

}  // namespace dataservice_test
