/*
 * Names, creates and sorts the DBF file that takes a search's hits. openResultTable and
 * sortResultTable both put a newly opened table into result, so a pointer to the earlier table
 * must be fetched again after either call.
 */
#include "common/search/result_table.h"

#include "common/catalog/work_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_sort.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::search {

namespace fs = std::filesystem;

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
  // The key was upper-cased above, so "lpos/d" gives the field LPOS, descending.
  const std::string field = descending ? key.substr(0, key.size() - 2) : key;
  dbf::Table& table = *result;
  const fs::path file = table.path();
  const fs::path sorted = context.folders.temp / "TEMP.DBF";

  if (!sortIntoFile(table, field, descending, sorted)) return true;
  // Closed before the copy replaces its file. From here on table is not to be used; file holds its
  // own copy of the path.
  CLOSE_SERVER(owner, result);
  std::error_code error;
  if (platform::copyFileReplacing(sorted, file, error)) platform::eraseFile(sorted, error);
  result = OPEN_SERVER(owner, context, file, false);
  return SERVER_OK(result);
}

}  // namespace common::search
