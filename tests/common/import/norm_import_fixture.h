// A data folder with empty catalogue tables (and VORLAUF.DBF), a scripted import host and helpers to write
// norm files and read table rows, for the tests of the import runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/demo/catalogue_tables.h"
#include "common/norm/norm_file_writer.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/tables/table_objects.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_import_host.h"
#include "tests/support/test_context.h"

namespace testing_support {

class NormImportTest : public ::testing::Test {
 protected:
  void SetUp() override { freshFolder("data"); }

  // Empty catalogue tables in a new data folder of that name; the messages and the host start afresh.
  void freshFolder(const std::string& name) {
    context.folders.data = t.dir / name;
    ASSERT_TRUE(common::demo::createCatalogueTables(t.prompter, context));
    ASSERT_TRUE(common::catalog::DAT_CREATE(t.prompter, context, {}, context.folders.data / "VORLAUF", false));
    t.prompter.clear();
    host.reset();
  }

  // Writes the records as a norm file in the test folder and returns its path.
  std::filesystem::path write(const std::vector<common::StringList>& records, const std::string& name = "ZVEHNORM.001",
                              const common::norm::NormFileOptions& options = {}) {
    const std::filesystem::path file = t.dir / name;
    EXPECT_TRUE(common::norm::writeNormFile(t.prompter, file, records, options));
    return file;
  }

  // Imports a file of a full header and the records.
  bool importWithHeader(const std::vector<common::StringList>& records);

  // The trimmed values of the fields of every record of the data folder's table, deleted ones marked "*".
  std::vector<std::vector<std::string>> rows(const std::string& table, const std::vector<std::string>& fields) {
    std::vector<std::vector<std::string>> result;
    common::TableObject object = common::OPEN_SERVER(t.prompter, context, context.folders.data / table, true, true);
    EXPECT_TRUE(object) << table;
    if (!object) return result;
    for (uint32_t n = 1; n <= object->recordCount(); ++n) {
      EXPECT_TRUE(object->goTo(n));
      std::vector<std::string> row;
      if (object->deleted()) row.push_back("*");
      for (const std::string& field : fields) {
        std::string value;
        const int index = object->fieldIndex(field);
        EXPECT_GE(index, 0) << field;
        if (object->structure()[static_cast<std::size_t>(index)].type == 'M') {
          object->getMemo(field, value);
        } else {
          object->getString(field, value);
          value = value.substr(0, value.find_last_not_of(' ') + 1);
          value = value.substr(std::min(value.size(), value.find_first_not_of(' ')));
        }
        row.push_back(value);
      }
      result.push_back(row);
    }
    return result;
  }

  std::size_t count(const std::string& table) { return rows(table, {}).size(); }

  // The rows of the demo articles of GH01 that the demo catalogue references (the three products with a
  // reference number); fields begins with GH_KZ, EAN, HSN, GHN.
  std::vector<std::vector<std::string>> referencedDemoArticles(const std::vector<std::string>& fields) {
    std::vector<std::vector<std::string>> result;
    for (const auto& row : rows("ELDANORM.DBF", fields)) {
      if (row[0] == "GH01" && (row[3] == "N-00001" || row[3] == "N-00002" || row[3] == "N-00004")) {
        result.push_back(row);
      }
    }
    return result;
  }

  // The raw-material fields of Z_DATEN.DBF and the rows of GH01.
  const std::vector<std::string> kRawFields{"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2",
                                            "RB2",   "RA3",  "RG3",   "RB3", "RA4", "RG4", "RB4"};
  std::vector<std::vector<std::string>> demoRawMaterial() {
    std::vector<std::vector<std::string>> result;
    for (const auto& row : rows("Z_DATEN.DBF", kRawFields)) {
      if (row[0] == "GH01") result.push_back(row);
    }
    return result;
  }

  // The disk is full from the moment the run closes its tables: what they still hold cannot be written
  // (beyond bytes). The test ends it with fullDisk.reset().
  void diskFullAtTheEnd(rlim_t bytes = 1) {
    host.stopped = [this, bytes] { fullDisk.emplace(bytes); };
  }

  // The index file of tag in the data folder replaced by a folder, so that no build can write it.
  void blockIndex(const std::string& tag) {
    const std::filesystem::path file = context.folders.data / (tag + ".CDX");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "x");
  }

  // The captions of the messages so far.
  std::vector<std::string> captions() const {
    std::vector<std::string> result;
    for (const auto& message : t.prompter.messages()) result.push_back(message.caption);
    return result;
  }

  TestContext t;
  common::Context& context = t.context;
  ScriptedImportHost host{t.prompter};
  std::optional<FileSizeLimit> fullDisk;
};

// The folder of the norm fixtures we wrote.
inline const std::filesystem::path kNormFixtures = std::filesystem::path(QOR_SOURCE_DIR) / "tests/fixtures/norm";

// The bytes of a file.
inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Compares a fixture with the bytes our writer makes now; QOR_WRITE_FIXTURES=1 rewrites it.
inline void expectFixture(const std::filesystem::path& fixture, const std::string& bytes) {
  if (std::getenv("QOR_WRITE_FIXTURES")) std::ofstream(fixture, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(readFile(fixture), bytes) << "the fixture is written by QOR_WRITE_FIXTURES=1";
}

// A header of 19 fields declaring kinds.
inline common::StringList header(const std::string& kinds = "ICMNPSTXZ", const std::string& date = "20260115") {
  return {"V", "2000A", date, kinds, "EUR", "Katalog", "01", "2026", "Info", "Name",
          "4399901", "Hersteller", "", "", "", "", "", "", ""};
}

inline common::StringList position(const std::string& number, const std::string& unit = "13") {
  return {"I", "S", "L", number, "4399901", "001", unit};
}

inline bool NormImportTest::importWithHeader(const std::vector<common::StringList>& records) {
  std::vector<common::StringList> file{header()};
  file.insert(file.end(), records.begin(), records.end());
  return common::import::K_RIRE2000(context, host, write(file));
}

}  // namespace testing_support
