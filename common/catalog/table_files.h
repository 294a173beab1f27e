// Creating a table file in place of an old one. Data folders come from Windows, so an old table is found
// without regard to case; the new table gets the spelling its creator gives.
#pragma once

#include <filesystem>
#include <string>

#include "dbf/driver.h"
#include "dbf/field.h"
#include "dbf/status.h"

namespace common::catalog {

// Creates path (a .DBF file) as a new empty table with the structure and driver, without the ANSI mark.
// An old table of that name (in any letter case) and its memo files are removed first, unless someone has
// it open: then nothing changes and the result is Locked. Not safe against another process creating the
// same table at the same moment. durable false: the new file is not flushed to the disk (temporary tables).
dbf::Status createTable(const std::filesystem::path& path, const dbf::Structure& structure, dbf::Driver driver,
                        bool durable = true);

// Puts the complete, closed table work (without memo file) in place of path, one rename that replaces an
// old table of that name (in any letter case) and removes its memo files, unless someone has the old one
// open: then nothing changes and the result is Locked. IoError when the rename fails; work then stays.
dbf::Status replaceTable(const std::filesystem::path& work, const std::filesystem::path& path);

// The caption of the creators' error boxes.
inline const std::string kErrorCaption = "Fehler";

}  // namespace common::catalog
