/*
 * Turns pretty-printed page text into object arrays, one line at a time. memberOf cuts a line at
 * its first colon, plainRow cleans the value, and JSON_STARTOBJECT uses two flags and a list of
 * pending sub-rows to decide where the row goes. JSON_HEADER and paginationTotal both split their
 * text at CR and hand the lines to it; the first may then run the header check, the second looks
 * up one number by key.
 */
#include "common/dataservice/pages/json_object.h"

#include <utility>

#include "common/dataservice/pages/header_check.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

const char* const kStatusCaption = "Statusmeldung ";

// A plain value: one trailing comma, then one leading and one trailing double quote removed.
std::string cleanValue(std::string_view value) {
  // The comma has to go first, or the closing quote would not be the last character: "a,", becomes
  // "a," and then a, with its inner comma kept. The empty tests cover a value that is a lone
  // quote.
  if (!value.empty() && value.back() == ',') value.remove_suffix(1);
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  return std::string(value);
}

// The line cut at its first colon: key and value trimmed.
struct Member {
  // Both views point into the line given to memberOf, so a Member must not outlive that line;
  // plainRow makes the copies.
  std::string_view key;
  std::string_view value;
  bool colonAfterKey = false;
};

std::optional<Member> memberOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view left = line.substr(0, colon);
  Member member{alltrimView(left), alltrimView(line.substr(colon + 1))};
  member.colonAfterKey = !left.empty() && left.back() != ' ';
  return member;
}

ObjectRow plainRow(const Member& member) {
  ObjectRow row;
  row.key = std::string(member.key);
  row.value = cleanValue(member.value);
  row.colonAfterKey = member.colonAfterKey;
  return row;
}

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

const ObjectRow* findRow(const ObjectArray& rows, std::string_view key) {
  for (const ObjectRow& row : rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// Stops at the first character that is no digit: "120 x" gives 120, "-5" gives 0. Once the number
// exceeds 899999999999999 further digits are ignored, so the result stays below 9000000000000000
// and cannot overflow.
long long leadingNumber(std::string_view text) {
  text = alltrimView(text);
  long long number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    if (number > (9'000'000'000'000'000LL - 9) / 10) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::optional<ObjectRow> JSON_UNTEROBJECT(std::string_view line) {
  const std::optional<Member> member = memberOf(line);
  if (!member) return std::nullopt;
  return plainRow(*member);
}

// Members read while an object is open gather in subRows, the others go straight to result. An
// object or array still open when the lines end adds no row.
ObjectArray JSON_STARTOBJECT(const StringList& lines, bool keepBrackets) {
  ObjectArray result;
  ObjectArray subRows;
  bool inObject = false;
  bool inArray = false;
  ObjectRow objectKey;
  ObjectRow arrayKey;
  auto append = [&](ObjectRow& opening) {
    ObjectRow row;
    row.key = opening.key;
    row.colonAfterKey = opening.colonAfterKey;
    row.nested = true;
    row.rows = std::exchange(subRows, {});
    result.push_back(std::move(row));
  };
  for (const std::string& line : lines) {
    if (const std::optional<Member> member = memberOf(line)) {
      // Only a bare bracket opens a level. An empty pair on one line, such as "x": [], stays a
      // plain row with the value [].
      if (member->value == "{" || member->value == "[") {
        const bool object = member->value == "{";
        (object ? inObject : inArray) = true;
        ObjectRow& opening = object ? objectKey : arrayKey;
        opening.key = std::string(member->key);
        if (keepBrackets) opening.key += member->value;
        opening.colonAfterKey = member->colonAfterKey;
      } else if (inObject) {
        subRows.push_back(plainRow(*member));
      } else {
        result.push_back(plainRow(*member));
      }
      continue;
    }
    if (inObject) {
      if (contains(line, '}')) {
        // Inside an array "}" ends one element only and the sub-rows wait for the "]": two
        // elements of two members each become four sub-rows of one row.
        if (!inArray) append(objectKey);
        inObject = false;
      }
    } else if (inArray) {
      if (contains(line, '{')) inObject = true;
      if (contains(line, ']')) {
        append(arrayKey);
        inArray = false;
        inObject = false;
      }
    }
  }
  return result;
}

ObjectArray JSON_HEADER(std::string_view text, const VersionCheck* check, const std::filesystem::path& pageFile) {
  ObjectArray object = JSON_STARTOBJECT(STRING2ARRAY(text, "\r", true, true), false);
  // An empty pageFile switches the check off even when check is given. Its report is not used
  // here, so the object is returned unchanged whatever it finds.
  if (check && check->owner && !pageFile.empty() && platform::fileExists(check->versionPage)) {
    HEADERVIAVERSION(*check->owner, object, pageFile, check->versionPage, check->clipboard);
  }
  return object;
}

long long paginationTotal(Prompter& owner, std::string_view headerText) {
  const ObjectArray header = JSON_STARTOBJECT(STRING2ARRAY(headerText, "\r", true, true), true);
  // With keepBrackets on, the key carries its bracket, so a plain member or an array of the same
  // name does not match.
  const ObjectRow* pagination = findRow(header, "\"pagination\"{");
  if (!pagination || !findRow(pagination->rows, "\"limit\"")) {
    owner.information(kStatusCaption, "\"limit\" wurde nicht im Info-Header gefunden.");
    return 0;
  }
  const ObjectRow* total = findRow(pagination->rows, "\"total\"");
  if (!total) {
    owner.information(kStatusCaption, "\"total\" wurde nicht im Info-Header gefunden.");
    return 0;
  }
  return leadingNumber(total->value);
}

StringList keysOf(const ObjectArray& object) {
  StringList keys;
  keys.reserve(object.size());
  for (const ObjectRow& row : object) keys.push_back(row.key);
  return keys;
}

}  // namespace common::dataservice
