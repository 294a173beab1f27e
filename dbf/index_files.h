// Creating, opening and finding index files: picks the implementation (dbf/cdx_index.h, dbf/ntx_index.h)
// by the file's extension.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "dbf/index_file.h"

namespace dbf {

// Builds a new index file for the table (overwriting an old one) from the key expression. The file type
// follows the extension of path (.cdx or .ntx, without regard to case). Invalid for a bad expression (unknown
// field, memo field, key too long) or another extension. When progress answers false the build stops and
// fails with Invalid; on every failure the file is removed, so no half-built file passes for an index.
// The file is rewritten in place under its exclusive lock: other openers see a new change counter and read
// the new tree at their next operation.
Status createIndexFile(const std::filesystem::path& path, const std::string& expression, const RecordSource& table,
                       const BuildProgress& progress);

// Opens an existing index file for the table; fails with Corrupt when the file is not a valid index, its
// key does not fit the table's structure, or a change of it was cut off (dbf/btree_index.h): the file must
// then be rebuilt. A .CDX file of another program may hold several tags: the one named
// like the file is taken, or its only tag.
Status openIndexFile(const std::filesystem::path& path, const RecordSource& table, std::unique_ptr<IndexFile>& out);

// True when the index file carries the mark of a change that was cut off (dbf/btree_index.h): it must be
// rebuilt. False for a file that is fine, that another writer is changing, or that is no index at all.
bool indexChangeCutOff(const std::filesystem::path& path);

// The index file of a tag in folder by the extension actually present (".cdx" or ".ntx"; file names compared
// without regard to case). When both exist, the one of the preferred driver. Empty when there is none.
std::filesystem::path findIndexFile(const std::filesystem::path& folder, std::string_view tagName, Driver preferred);

}  // namespace dbf
