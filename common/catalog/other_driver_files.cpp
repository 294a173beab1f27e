/*
 * Lists the index files of the kind the given driver does not use and erases them one by one; a
 * file that resists is left out of the result.
 */
#include "common/catalog/other_driver_files.h"

#include "platform/file_lookup.h"

namespace common::catalog {

std::vector<std::filesystem::path> eraseOtherDriverFiles(const std::filesystem::path& folder, dbf::Driver driver) {
  std::vector<std::filesystem::path> erased;
  for (const auto& index : platform::listMatching(folder, driver == dbf::Driver::Cdx ? "*.NTX" : "*.CDX")) {
    std::error_code error;
    if (platform::eraseFile(index, error)) erased.push_back(index);
  }
  return erased;
}

}  // namespace common::catalog
