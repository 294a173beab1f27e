/*
 * Puts a new table where an old one may stand, either by erasing the old files and creating an
 * empty table or by renaming a finished one into place. Both ways first probe the old tables with
 * notHeld and change nothing while one of them is locked. Both also clear the memo files that
 * share the table's stem.
 */
#include "common/catalog/table_files.h"

#include <memory>
#include <system_error>
#include <vector>

#include "dbf/table.h"
#include "platform/file_lookup.h"

namespace common::catalog {

namespace fs = std::filesystem;

namespace {

// A table someone has open must not vanish under them: their writes would go nowhere. Locked then.
dbf::Status notHeld(const std::vector<fs::path>& tables) {
  // The exclusive open is the probe: it reports Locked while someone else has the table open. Any
  // other failure to open is passed over, so an old table that cannot be read does not prevent its
  // own replacement.
  for (const fs::path& old : tables) {
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.exclusive = true;
    const dbf::Status opened = dbf::Table::open(old, options, table);
    if (opened.kind() == dbf::StatusKind::Locked) return opened;
    if (table) table->close();
  }
  return dbf::Status::ok();
}

std::vector<fs::path> memoFiles(const fs::path& folder, const std::string& stem) {
  std::vector<fs::path> files;
  for (const char* extension : {".FPT", ".DBT"}) {
    for (const fs::path& memo : platform::listMatching(folder, stem + extension)) files.push_back(memo);
  }
  return files;
}

}  // namespace

dbf::Status createTable(const fs::path& path, const dbf::Structure& structure, dbf::Driver driver, bool durable) {
  const fs::path folder = platform::findPath(path.parent_path());
  const std::vector<fs::path> oldTables = platform::listMatching(folder, path.filename().string());
  if (dbf::Status s = notHeld(oldTables); !s) return s;

  std::vector<fs::path> oldFiles = oldTables;
  for (const fs::path& memo : memoFiles(folder, path.stem().string())) oldFiles.push_back(memo);
  // The lock probe has covered all old tables by now, so a locked one is found before the first
  // file is erased.
  for (const fs::path& old : oldFiles) {
    std::error_code ec;
    if (!platform::eraseFile(old, ec)) {
      return dbf::Status::error(dbf::StatusKind::IoError, old.string(), "cannot remove the old file: " + ec.message(),
                                ec.value());
    }
  }
  return dbf::Table::create(folder / path.filename(), structure, driver, durable);
}

dbf::Status replaceTable(const fs::path& work, const fs::path& path) {
  const fs::path folder = platform::findPath(path.parent_path());
  if (dbf::Status s = notHeld(platform::listMatching(folder, path.filename().string())); !s) return s;
  std::error_code ec;
  // The rename comes before the memo files are erased, so a failed rename leaves the old table
  // together with its memo.
  if (!platform::renameFile(work, folder / path.filename(), ec)) {
    return dbf::Status::error(dbf::StatusKind::IoError, work.string(), "cannot rename: " + ec.message(), ec.value());
  }
  // The old table's memo file would be read as the new one's.
  for (const fs::path& memo : memoFiles(folder, path.stem().string())) platform::eraseFile(memo, ec);
  return dbf::Status::ok();
}

}  // namespace common::catalog
