// Catalogue tables with a few rows for the index and delete tests, and a reader of an index file's keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace catalog_test {

namespace fs = std::filesystem;

// Character fields of one record: {field, text} pairs.
using Row = std::vector<std::pair<std::string, std::string>>;

// Creates the table file, then opens it exclusively and appends one record per row. The ASSERT
// macros return only from this helper, so after a failure the calling test runs on with a table
// that may be missing or partly filled; the failure itself stays recorded.
inline void writeTable(const fs::path& path, const dbf::Structure& structure, const std::vector<Row>& rows,
                       dbf::Driver driver = dbf::Driver::Cdx) {
  const dbf::Status created = common::catalog::createTable(path, structure, driver);
  ASSERT_TRUE(created) << created.toString();
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.exclusive = true;
  ASSERT_TRUE(dbf::Table::open(path, options, table));
  for (const Row& row : rows) {
    // Each row gets its own blank record, and the puts that follow fill it. Fields the row does
    // not name keep what the blank record holds.
    ASSERT_TRUE(table->appendBlank());
    for (const auto& [field, text] : row) ASSERT_TRUE(table->putString(field, text)) << field;
  }
  ASSERT_TRUE(table->close());
}

// A table that does not open gives 0 and a recorded failure, so an expected count of 0 cannot pass
// unnoticed on a broken file.
inline std::size_t recordsOf(const fs::path& path) {
  std::unique_ptr<dbf::Table> table;
  const dbf::Status status = dbf::Table::open(path, {}, table);
  EXPECT_TRUE(status) << status.toString();
  return table ? table->recordCount() : 0;
}

// The keys of an index file of the table, in index order, right-trimmed.
inline std::vector<std::string> indexKeys(const fs::path& table, const fs::path& index) {
  std::vector<std::string> keys;
  std::unique_ptr<dbf::Table> opened;
  // Open errors come back as a one-element list, so that a comparison with the expected keys
  // prints the reason.
  if (!dbf::Table::open(table, {}, opened)) return {"table does not open"};
  std::unique_ptr<dbf::IndexFile> file;
  const dbf::Status status = dbf::openIndexFile(index, *opened, file);
  if (!status) return {status.toString()};
  uint32_t recno = 0;
  // The walk follows the index, not the record numbers; record number 0 marks its end, which for
  // an empty index comes at once.
  dbf::Status step = file->first(recno);
  std::string image;
  while (step && recno != 0) {
    // The key is worked out from the bytes of the record itself, so the table must stay open for
    // the whole walk.
    if (!opened->readRecord(recno, image)) break;
    std::string key = file->keyOf(image);
    // Cuts the padding: in "01.01   " the last non-blank is at 4 and the erase starts at 5. For a
    // key of blanks only, npos + 1 wraps to 0 and the key becomes empty.
    key.erase(key.find_last_not_of(' ') + 1);
    keys.push_back(key);
    step = file->next(recno);
  }
  return keys;
}

// The eight tables of the re-index, two records each (keys chosen so that the second sorts first), in the
// data folder.
inline void writeReindexTables(const fs::path& data, dbf::Driver driver = dbf::Driver::Cdx) {
  using namespace common::catalog;
  // Both rows share ILN, so LPOSNR alone decides their order: record 2 (01.01) comes before record
  // 1 (02.01).
  writeTable(data / "QOR.DBF", DBSTRUC_QOR(),
             {{{"LPOSNR", "02.01"}, {"ILN", "4000001"}}, {{"LPOSNR", "01.01"}, {"ILN", "4000001"}}}, driver);
  writeTable(data / "VORTEXT.DBF", DBSTRUC_VORTEXT(), {{{"VT_ID", "V2"}}, {{"VT_ID", "V1"}}}, driver);
  writeTable(data / "MATERIAL.DBF", DBSTRUC_MATERIAL(),
             {{{"LPOSNR", "02.01"}, {"LIST_ID", "1"}, {"NUMMER", "A2"}},
              {{"LPOSNR", "01.01"}, {"LIST_ID", "1"}, {"NUMMER", "A1"}}},
             driver);
  writeTable(data / "BAUZEIT.DBF", DBSTRUC_BAUZEIT(), {{{"NUMMER", "B2"}}, {{"NUMMER", "B1"}}}, driver);
  // NUMMER, ART_NUM and GH_KZ each sort the second row first, while GH_KZ1 is the same in both and
  // decides nothing.
  writeTable(data / "REFERENZ.DBF", DBSTRUC_REFERENZ(),
             {{{"GH_KZ1", "DXL"}, {"NUMMER", "R2"}, {"ART_NUM", "X2"}, {"GH_KZ", "SON1"}},
              {{"GH_KZ1", "DXL"}, {"NUMMER", "R1"}, {"ART_NUM", "X1"}, {"GH_KZ", "ABC"}}},
             driver);
  writeTable(data / "GRUPPEN.DBF", DBSTRUC_GRUPPEN(), {{{"GR", "02"}}, {{"GR", "01"}}}, driver);
  writeTable(data / "ELDANORM.DBF", DBSTRUC_ELDANORM(),
             {{{"GH_KZ", "DXL"}, {"EAN", "4002"}, {"HSN", "H2"}, {"GHN", "G2"}},
              {{"GH_KZ", "DXL"}, {"EAN", "4001"}, {"HSN", "H1"}, {"GHN", "G1"}}},
             driver);
  writeTable(data / "Z_DATEN.DBF", DBSTRUC_Z_DATEN(),
             {{{"GH_KZ", "DXL"}, {"KP_Z", "Z2"}}, {{"GH_KZ", "DXL"}, {"KP_Z", "Z1"}}}, driver);
}

}  // namespace catalog_test
