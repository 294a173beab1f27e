// The start-up's clean-up of the index files another table driver left in the data folder.
#pragma once

#include <filesystem>
#include <vector>

#include "dbf/driver.h"

namespace common::catalog {

// With the driver Cdx every "*.NTX" of the folder is erased, otherwise every "*.CDX": index files can be
// built again. Memo files are never erased, whatever their kind: a table whose header names the other
// memo kind needs its memo file. Names match without regard to case; failures are silent. Returns the
// files erased. Nobody may have the folder's index files open.
std::vector<std::filesystem::path> eraseOtherDriverFiles(const std::filesystem::path& folder, dbf::Driver driver);

}  // namespace common::catalog
