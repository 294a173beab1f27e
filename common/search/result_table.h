// The result table of a search window: S_TEMP.DBF in the temp folder (LPOS, SUCH, VPTEXT, RECNO), opened
// exclusively by the window. The window that opens while another one holds S_TEMP.DBF (the process-wide
// S_Server) gets a file of its own, S_TEMP2.DBF, erased with the other temporary tables.
// LISTVIEWSORT's sort rewrites the file in the order of one field. GUI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "common/tables/table_objects.h"

namespace common::search {

inline constexpr const char* kResultFile = "S_TEMP.DBF";
inline constexpr const char* kSecondResultFile = "S_TEMP2.DBF";

// The file a new search window takes: S_TEMP.DBF unless S_Server holds it open.
std::string resultFileName(const Context& context);

// Creates the result table file anew and opens it exclusively into result (S_Server for S_TEMP.DBF). False
// when it does not open (OPEN_SERVER told the user); a failed creation is told by the creation.
bool openResultTable(Prompter& owner, Context& context, const std::string& fileName, TableObject& result);

// LISTVIEWSORT: sorts the records of the open result table by "LPOS", "LPOS/D", "SUCH" or "SUCH/D" (stable;
// "/D" descending) into TEMP.DBF of the temp folder, closes the result, copies TEMP.DBF over its file,
// erases TEMP.DBF and opens the file again. A failed sort leaves the table as it was (still open); a failed
// copy leaves TEMP.DBF and reopens the unsorted file. False when the result is not open afterwards.
bool sortResultTable(Prompter& owner, Context& context, TableObject& result, std::string_view sortKey);

}  // namespace common::search
