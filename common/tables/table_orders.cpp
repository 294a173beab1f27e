/*
 * Attaches index files to an open table. openIndex brings in one tag, and openOrders runs it over
 * a list and stops at the first failure; tags added before that stay open. Both take the path from
 * indexFilePath, so an error box names the same file that was looked for.
 */
#include "common/tables/table_orders.h"

#include "dbf/driver.h"
#include "dbf/index_files.h"
#include "platform/file_lookup.h"

namespace common {

std::filesystem::path indexFilePath(const dbf::Table& table, std::string_view tag) {
  const std::string fileName = std::string(tag) + std::string(dbf::indexExtension(table.driver()));
  return platform::findPath(table.path().parent_path() / fileName);
}

bool openIndex(Prompter& owner, dbf::Table& table, std::string_view tag, bool controlling) {
  bool open = false;
  for (std::size_t n = 1; n <= table.orderCount() && !open; ++n) {
    open = platform::sameNameIgnoringCase(table.orderFile(n)->tagName(), tag);
  }
  if (!open) {
    const std::filesystem::path file = indexFilePath(table, tag);
    if (!platform::fileExists(file)) return false;
    std::unique_ptr<dbf::IndexFile> index;
    if (!dbf::openIndexFile(file, table, index)) {
      owner.error("Fehler", "Datenbankfehler !\r\nIndex-Datei " + file.string() + "\r\nkonnte nicht geöffnet werden");
      return false;
    }
    table.addOrder(std::move(index));
  }
  // Also reached when the tag was open already, so a repeated call can change the controlling
  // order without adding the file twice.
  return !controlling || table.setOrder(tag).isOk();
}

bool openOrders(Prompter& owner, dbf::Table& table, std::initializer_list<std::string_view> tags) {
  bool controlling = true;
  for (const std::string_view tag : tags) {
    if (!openIndex(owner, table, tag, controlling)) {
      // openIndex stays silent about a missing file but has shown its own box for one that did not
      // open, so only the missing file is told here.
      const std::filesystem::path file = indexFilePath(table, tag);
      if (!platform::fileExists(file)) {
        owner.error("Fehler", "Datenbankfehler !\r\nIndex-Datei " + file.string() + "\r\nkonnte nicht gefunden werden");
      }
      return false;
    }
    controlling = false;
  }
  return true;
}

}  // namespace common
