#include "common/catalog/table_files.h"

#include <memory>
#include <system_error>
#include <vector>

#include "dbf/table.h"
#include "platform/file_lookup.h"

namespace common::catalog {

namespace fs = std::filesystem;

dbf::Status createTable(const fs::path& path, const dbf::Structure& structure, dbf::Driver driver, bool durable) {
  const fs::path folder = platform::findPath(path.parent_path());
  const std::string stem = path.stem().string();

  const std::vector<fs::path> oldTables = platform::listMatching(folder, path.filename().string());
  // A table someone has open must not vanish under them: their writes would go nowhere.
  for (const fs::path& old : oldTables) {
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    const dbf::Status opened = dbf::Table::open(old, options, table);
    if (opened.kind() == dbf::StatusKind::Locked) return opened;
    if (table) table->close();
  }

  std::vector<fs::path> oldFiles = oldTables;
  for (const char* extension : {".FPT", ".DBT"}) {
    for (const fs::path& memo : platform::listMatching(folder, stem + extension)) oldFiles.push_back(memo);
  }
  for (const fs::path& old : oldFiles) {
    std::error_code ec;
    if (!platform::eraseFile(old, ec)) {
      return dbf::Status::error(dbf::StatusKind::IoError, old.string(), "cannot remove the old file: " + ec.message(),
                                ec.value());
    }
  }
  return dbf::Table::create(folder / path.filename(), structure, driver, durable);
}

}  // namespace common::catalog
