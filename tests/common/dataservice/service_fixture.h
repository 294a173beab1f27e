// A context on a temporary data folder with its "Struktur" folder, and helpers to fill and read the
// data-service tables there.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/catalog/data_service_tables.h"
#include "tests/common/catalog/catalog_fixture.h"

namespace dataservice_test {

namespace fs = std::filesystem;

// ZUPARAM.DBF of the structure folder with its nine rows.
inline void createTemplate(common::Prompter& owner, common::Context& context) {
  const fs::path folder = common::catalog::structureFolder(context);
  ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(owner, context, folder / "ZUPARAM.DBF"));
  ASSERT_TRUE(common::catalog::ZUPARAM(owner, context));
}

// ZUGRIFF.DBF as a copy of the nine rows, with access to the given record numbers.
inline void createAccessTable(common::Prompter& owner, common::Context& context,
                              const std::vector<uint32_t>& accessible = {}) {
  createTemplate(owner, context);
  const fs::path folder = common::catalog::structureFolder(context);
  ASSERT_TRUE(common::catalog::DAT_CREATECONNECT(owner, context, folder / "ZUGRIFF.DBF"));
  auto table = catalog_test::openTable(folder / "ZUGRIFF.DBF", true);
  auto source = catalog_test::openTable(folder / "ZUPARAM.DBF");
  ASSERT_TRUE(table->appendFrom(*source));
  for (uint32_t recno : accessible) {
    ASSERT_TRUE(table->goTo(recno));
    ASSERT_TRUE(table->putLogical("ZUGRIFF", true));
  }
  ASSERT_TRUE(table->close());
}

class ServiceTest : public catalog_test::CatalogTest {
 protected:
  ServiceTest() { fs::create_directories(struktur()); }

  // ZUPARAM.DBF with its nine rows.
  void createTemplate() { dataservice_test::createTemplate(prompter, context); }

  // ZUGRIFF.DBF as a copy of the nine rows, with access to the given record numbers.
  void createAccessTable(const std::vector<uint32_t>& accessible = {}) {
    dataservice_test::createAccessTable(prompter, context, accessible);
  }

  // Writes fields of one record of a structure-folder table (appended when recno is past the end).
  void put(const std::string& table, uint32_t recno, const std::map<std::string, std::string>& fields) {
    auto open = catalog_test::openTable(struktur() / table, true);
    while (open->recordCount() < recno) ASSERT_TRUE(open->appendBlank());
    ASSERT_TRUE(open->goTo(recno));
    for (const auto& [field, value] : fields) {
      if (open->structure()[open->fieldIndex(field)].type == 'L') {
        ASSERT_TRUE(open->putLogical(field, value == "T"));
      } else {
        ASSERT_TRUE(open->putString(field, value));
      }
    }
    ASSERT_TRUE(open->close());
  }

  // The named fields of every record, right-trimmed, joined by "|".
  std::vector<std::string> rows(const std::string& table, const std::vector<std::string>& fields) {
    std::vector<std::string> result;
    auto open = catalog_test::openTable(struktur() / table);
    if (!open) return result;
    for (uint32_t recno = 1; recno <= open->recordCount(); ++recno) {
      EXPECT_TRUE(open->goTo(recno));
      std::string row;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string value;
        EXPECT_TRUE(open->getString(fields[i], value)) << fields[i];
        while (!value.empty() && value.back() == ' ') value.pop_back();
        row += (i ? "|" : "") + value;
      }
      result.push_back(row);
    }
    return result;
  }

  // Every message as "caption: text".
  std::vector<std::string> boxes() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.caption + ": " + m.text);
    return result;
  }
};

}  // namespace dataservice_test
