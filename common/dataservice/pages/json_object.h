// The object arrays of the data service's pages: a piece of pretty-printed JSON text, one member per line,
// parsed line by line into rows {key, value}. The parser is not a JSON parser: it knows one level of nesting
// and takes whatever lines it meets (lines without the expected shape add no rows). The line rules are in
// common/dataservice/pages/page_format.md. Pure apart from the boxes of JSON_HEADER and the header check it may
// run; GUI thread only when a prompter is involved.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/prompter.h"
#include "common/strings/string_list.h"

namespace common::dataservice {

// One row of an object array, in the order of the member lines.
struct ObjectRow {
  std::string key;              // the text left of the line's first colon, trimmed, quotes kept ("\"status\"")
  std::string value;            // a plain member's value, cleaned (trailing comma, then enclosing quotes)
  std::vector<ObjectRow> rows;  // the sub-rows of a member that opens an object or an array
  bool nested = false;          // the member opened an object or an array: rows is its value
  bool colonAfterKey = false;   // the member's line had its colon right after the key (no blank between)
};
using ObjectArray = std::vector<ObjectRow>;

// What mode 0 of JSON_HEADER needs to run the header check against the version page.
struct VersionCheck {
  Prompter* owner = nullptr;                            // owner of the box
  std::filesystem::path versionPage;                    // download folder + "version_json.txt"
  std::function<void(const std::string&)> clipboard;   // puts a text on the clipboard
};

// JSON_UNTEROBJECT: the row of one member line, cut at its first colon and cleaned as a plain value; nothing
// when the line has no colon.
std::optional<ObjectRow> JSON_UNTEROBJECT(std::string_view line);

// JSON_STARTOBJECT: the object array of the lines (without line ends). keepBrackets appends "{" or "[" to
// the key of a member that opens an object or an array.
ObjectArray JSON_STARTOBJECT(const StringList& lines, bool keepBrackets = false);

// JSON_HEADER in mode 0: the object array of text (lines split at CR, LFs removed, empty lines dropped).
// When check is given and pageFile is not empty, and the version page exists, the array's keys are checked
// against it first (HEADERVIAVERSION).
ObjectArray JSON_HEADER(std::string_view text, const VersionCheck* check = nullptr,
                        const std::filesystem::path& pageFile = {});

// JSON_HEADER in mode 1: the "total" of the page header's "pagination" object (its leading digits; 0 for a
// text that is no number). 0 after the box "Statusmeldung " / "\"limit\" wurde nicht im Info-Header
// gefunden." when "pagination" or its "limit" is missing, and after the same box for "\"total\"" when its
// "total" is missing.
long long paginationTotal(Prompter& owner, std::string_view headerText);

// The keys of every row, in order.
StringList keysOf(const ObjectArray& object);

}  // namespace common::dataservice
