#include "common/search/result_table.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/catalog/work_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::search {
namespace {

namespace fs = std::filesystem;

// The records of table in the order of field, descending when asked; false when the field is unknown.
bool sortedRecords(const dbf::Table& table, const std::string& field, bool descending,
                   std::vector<std::uint32_t>& records) {
  const int index = table.fieldIndex(field);
  if (index < 0) return false;
  std::vector<std::pair<std::string, std::uint32_t>> keys;
  std::string image;
  for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (!table.readRecord(recno, image).isOk()) return false;
    const std::size_t offset = table.fieldOffset(static_cast<std::size_t>(index));
    const auto width = static_cast<std::size_t>(table.structure()[static_cast<std::size_t>(index)].length);
    keys.emplace_back(image.substr(offset, width), recno);
  }
  std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  records.clear();
  for (const auto& [key, recno] : keys) records.push_back(recno);
  return true;
}

}  // namespace

std::string resultFileName(const Context& context) {
  return SERVER_OK(context.tables.S_Server) ? kSecondResultFile : kResultFile;
}

bool openResultTable(Prompter& owner, Context& context, const std::string& fileName, TableObject& result) {
  if (SERVER_OK(result)) CLOSE_SERVER(owner, result);
  catalog::CREATESUCH(owner, context, fileName);
  result = OPEN_SERVER(owner, context, context.folders.temp / fileName, false);
  return SERVER_OK(result);
}

bool sortResultTable(Prompter& owner, Context& context, TableObject& result, std::string_view sortKey) {
  if (!SERVER_OK(result)) return false;
  const std::string key = upper(sortKey);
  const bool descending = key.ends_with("/D");
  const std::string field = descending ? key.substr(0, key.size() - 2) : key;
  dbf::Table& table = *result;
  const fs::path file = table.path();
  const fs::path sorted = context.folders.temp / "TEMP.DBF";

  std::vector<std::uint32_t> records;
  std::vector<std::uint32_t> notCopied;
  if (!sortedRecords(table, field, descending, records)) return true;
  table.commit();
  {
    std::unique_ptr<dbf::Table> target;
    dbf::TableOptions options;
    options.exclusive = true;
    if (!dbf::Table::create(sorted, table.structure(), table.driver(), false).isOk() ||
        !dbf::Table::open(sorted, options, target).isOk() ||
        !target->appendFrom(table, records, notCopied).isOk() || !notCopied.empty() || !target->close().isOk()) {
      std::error_code ignored;
      platform::eraseFile(sorted, ignored);
      return true;
    }
  }
  CLOSE_SERVER(owner, result);
  std::error_code error;
  if (platform::copyFileReplacing(sorted, file, error)) platform::eraseFile(sorted, error);
  result = OPEN_SERVER(owner, context, file, false);
  return SERVER_OK(result);
}

}  // namespace common::search
