// The data folder is shared: a link planted where a table, memo or index file belongs is refused, and the
// file it names stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dbf/index_files.h"
#include "dbf/table.h"
#include "tests/dbf/index_test_support.h"
#include "tests/dbf/table_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const dbf::Structure kStructure{{"LPOSNR", 'C', 14, 0}, {"TEXT", 'M', 10, 0}};

TEST(PlantedLink, TablesMemosAndIndexesRefuseALinkAtTheirName) {
  struct Case {
    const char* what;
    const char* name;  // the planted link in the data folder
    std::function<dbf::Status(const fs::path& data)> act;
  };
  const Case cases[] = {
      {"open the table", "T.DBF",
       [](const fs::path& data) {
         std::unique_ptr<dbf::Table> table;
         return dbf::Table::open(data / "T.DBF", {}, table);
       }},
      {"open the table's memo", "M.FPT",
       [](const fs::path& data) {
         std::unique_ptr<dbf::Table> table;
         return dbf::Table::open(data / "M.DBF", {}, table);
       }},
      {"create a table", "T.DBF",
       [](const fs::path& data) { return dbf::Table::create(data / "T.DBF", kStructure, dbf::Driver::Cdx); }},
      {"build an index", "INPOS.CDX",
       [](const fs::path& data) {
         dbf_test::MemoryTable table({{"LPOSNR", 'C', 14, 0}});
         table.append({"01.01.0010"});
         return dbf::createIndexFile(data / "INPOS.CDX", "LPOSNR", table, [](uint32_t, uint32_t) { return true; });
       }},
      {"open an index", "INPOS.CDX",
       [](const fs::path& data) {
         dbf_test::MemoryTable table({{"LPOSNR", 'C', 14, 0}});
         std::unique_ptr<dbf::IndexFile> index;
         return dbf::openIndexFile(data / "INPOS.CDX", table, index);
       }},
  };
  for (const Case& c : cases) {
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dangling ? ", dangling link" : ", link to a file"));
      testing_support::TempDir dir;
      const fs::path data = dir / "daten", home = dir / "home";
      fs::create_directories(data);
      fs::create_directories(home);
      // The user's own table with its memo file outside the data folder, and a table in it whose memo is planted.
      ASSERT_OK(dbf::Table::create(home / "EIGEN.DBF", kStructure, dbf::Driver::Cdx));
      ASSERT_OK(dbf::Table::create(data / "M.DBF", kStructure, dbf::Driver::Cdx));
      fs::remove(data / "M.FPT");
      const fs::path pointed = dangling ? home / "neu" : home / (fs::path(c.name).extension() == ".FPT" ? "EIGEN.FPT" : "EIGEN.DBF");
      const std::string before = dbf_test::fileBytes(home / "EIGEN.DBF") + dbf_test::fileBytes(home / "EIGEN.FPT");
      fs::create_symlink(pointed, data / c.name);

      EXPECT_FALSE(c.act(data).isOk());
      EXPECT_EQ(dbf_test::fileBytes(home / "EIGEN.DBF") + dbf_test::fileBytes(home / "EIGEN.FPT"), before);
      EXPECT_FALSE(fs::exists(home / "neu"));
      EXPECT_TRUE(fs::is_symlink(data / c.name));
    }
  }
}

}  // namespace
