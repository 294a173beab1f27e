// HEADERVIAVERSION: the member keys of a page's first object checked against the page's entry in the version
// page "version_json.txt", which the data service leaves in the download folder (layout in
// common/dataservice/pages/page_format.md). Every finding goes into a report for the user; nothing is stopped or
// changed. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/dataservice/pages/json_object.h"
#include "common/prompter.h"

namespace common::dataservice {

// The page's name in the version page: the file name in lower case, cut before "_json.txt"; a name holding
// "supplier_shortcut" is cut once more before its last "_" (the supplier code).
std::string versionPageName(const std::filesystem::path& pageFile);

// Looks up the page's entry in versionPage (read whole; a page that does not read counts as empty, after
// READ_STREAM's box) and reports every key of object that the entry's "results" does not hold. A non-empty
// report goes onto the clipboard, followed by CR LF, twenty "*", CR LF and the part of the version page
// searched, and into the box "Header-Info in version_json prüfen". Returns the report ("" when all is well).
std::string HEADERVIAVERSION(Prompter& owner, const ObjectArray& object, const std::filesystem::path& pageFile,
                             const std::filesystem::path& versionPage,
                             const std::function<void(const std::string&)>& clipboard);

}  // namespace common::dataservice
