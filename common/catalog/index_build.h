// INDEX: building one index file of an open table, with the progress display of the context, and the
// names of index files. Every index file holds one tag named like the file; the extension follows the
// context's default driver (".CDX" for DBFCDX, else ".NTX").
// GUI thread only. The build reads the table through the caller's table object; other openers may read
// the table meanwhile, but records they append during the build are not in the new file.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::catalog {

// The index file of fileWithoutExtension (folder + tag name) for the driver: an existing file of that
// name in any letter case, else the name with the extension as the driver spells it.
std::filesystem::path indexFilePath(const std::filesystem::path& fileWithoutExtension, dbf::Driver driver);

// The temporary index files the import readers leave in the data folder; they go when an import ends.
inline constexpr std::array<std::string_view, 3> kImportReaderTags = {"IREFIN", "INALTER", "INART"};

// Erases the index files of tags in folder, with the default driver's extension, in any letter case.
// False when one could not be erased (the others are still tried).
bool eraseIndexFiles(const Context& context, const std::filesystem::path& folder,
                     std::span<const std::string_view> tags);

// Builds indexFile (folder + tag, without extension) over all records of table from the key expression,
// replacing an old file of that name. With showProgress the context's progress shows the run (caption
// "Indiziere Datenbanken", no Cancel button; Esc stops it) and moves once every hundredth of the records;
// a stop counts as a failed build. A failure (a field the key names is missing, the file cannot be
// written, the build was stopped, the table is not open) shows the error box that names the table's alias
// and driver, the index file and the key, leaves no file behind and returns FALSE. The table stays open
// and positioned where it was.
bool INDEX(Prompter& owner, const Context& context, dbf::Table& table, const std::filesystem::path& indexFile,
           std::string_view key, bool showProgress = true);

}  // namespace common::catalog
