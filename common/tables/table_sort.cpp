/*
 * Sorts a table without an index: sortedRecords reads the raw records in runs, cuts the key field
 * out of each image and sorts the keys together with their record numbers. sortIntoFile then
 * appends the records to a new table in that sequence. Keys are compared as stored text, not as
 * numbers or dates.
 */
#include "common/tables/table_sort.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_lookup.h"

namespace common {

namespace {

// The records are read in runs of about this many bytes.
constexpr std::size_t kReadBytes = 256 * 1024;

}  // namespace

bool sortedRecords(const dbf::Table& table, std::string_view field, bool descending,
                   std::vector<std::uint32_t>& records) {
  const int index = table.fieldIndex(field);
  if (index < 0) return false;
  const std::size_t offset = table.fieldOffset(static_cast<std::size_t>(index));
  const auto width = static_cast<std::size_t>(table.structure()[static_cast<std::size_t>(index)].length);
  const std::size_t length = table.recordLength();
  const std::uint32_t count = table.recordCount();
  // Records of 1000 bytes give runs of 262; a record longer than kReadBytes is still read, one at
  // a time.
  const std::uint32_t perRead = static_cast<std::uint32_t>(std::max<std::size_t>(1, kReadBytes / length));
  std::vector<std::pair<std::string, std::uint32_t>> keys;
  keys.reserve(count);
  std::string images;
  for (std::uint32_t first = 1; first <= count; first += perRead) {
    // The last run is cut to the rest: with 600 records and runs of 262, reading starts at 1, 263
    // and 525, and the last run takes 76.
    const std::uint32_t n = std::min(perRead, count - first + 1);
    if (!table.readRecords(first, n, images).isOk()) return false;
    for (std::uint32_t i = 0; i < n; ++i) keys.emplace_back(images.substr(i * length + offset, width), first + i);
  }
  std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
    // Descending swaps the operands instead of reversing the result, which would turn round the
    // records with equal keys.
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
  // Lets go of the target, if it was opened at all, before the file is erased.
  sorted.reset();
  std::error_code ignored;
  platform::eraseFile(target, ignored);
  return false;
}

}  // namespace common
