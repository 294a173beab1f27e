#include "common/tables/table_sort.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_lookup.h"

namespace common {

bool sortedRecords(const dbf::Table& table, std::string_view field, bool descending,
                   std::vector<std::uint32_t>& records) {
  const int index = table.fieldIndex(field);
  if (index < 0) return false;
  const std::size_t offset = table.fieldOffset(static_cast<std::size_t>(index));
  const auto width = static_cast<std::size_t>(table.structure()[static_cast<std::size_t>(index)].length);
  std::vector<std::pair<std::string, std::uint32_t>> keys;
  std::string image;
  for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (!table.readRecord(recno, image).isOk()) return false;
    keys.emplace_back(image.substr(offset, width), recno);
  }
  std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  records.clear();
  for (const auto& [key, recno] : keys) records.push_back(recno);
  return true;
}

bool sortIntoFile(dbf::Table& table, std::string_view field, bool descending, const std::filesystem::path& target) {
  std::vector<std::uint32_t> records;
  if (!sortedRecords(table, field, descending, records)) return false;
  table.commit();
  std::unique_ptr<dbf::Table> sorted;
  std::vector<std::uint32_t> notCopied;
  dbf::TableOptions options;
  options.exclusive = true;
  if (dbf::Table::create(target, table.structure(), table.driver(), false).isOk() &&
      dbf::Table::open(target, options, sorted).isOk() && sorted->appendFrom(table, records, notCopied).isOk() &&
      notCopied.empty() && sorted->close().isOk()) {
    return true;
  }
  sorted.reset();
  std::error_code ignored;
  platform::eraseFile(target, ignored);
  return false;
}

}  // namespace common
