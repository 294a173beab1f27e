// Opening the index files of a table object. Every index file holds one tag and is named like it, with the
// index extension of the table's driver (".CDX" or ".NTX"), in the table's folder; the name is found without
// regard to case. GUI thread only.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "common/prompter.h"
#include "dbf/table.h"

namespace common {

// The index file of tag for table: its folder + tag + the driver's index extension, as found on disk.
std::filesystem::path indexFilePath(const dbf::Table& table, std::string_view tag);

// Adds the index file of tag to the table's open orders and, when controlling, makes it the controlling
// order (the record pointer stays). A tag already open is not opened twice. A missing index file is
// skipped: false without a message, so the caller may build it. An index file that does not fit the table
// or is damaged: false after an error box.
bool openIndex(Prompter& owner, dbf::Table& table, std::string_view tag, bool controlling = false);

// openIndex for each tag, the first as the controlling order, for tables that cannot work without them.
// A missing index file is reported too ("Datenbankfehler !" / "Index-Datei <file>" / "konnte nicht gefunden
// werden"); false at the first tag that did not open, after its error box.
bool openOrders(Prompter& owner, dbf::Table& table, std::initializer_list<std::string_view> tags);

}  // namespace common
