/*
 * Reads and edits an INI file through a parsed document that lives for one call only. Getters go
 * through rawValue or GETSECTION, which load the file and look up Windows-1252 bytes, and then
 * convert the result to UTF-8 and to the wanted type. Setters turn their value into text and end
 * in writeRaw, which, like the two deletions, passes an edit to rewrite. The object itself keeps
 * just the path and the missing value, so nothing read earlier can go stale.
 */
#include "common/settings/ini_file.h"

#include <functional>
#include <optional>

#include "common/files/file_name_case.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "platform/codepage.h"
#include "platform/ini_document.h"
#include "platform/locked_rewrite.h"
#include "platform/utf8.h"

namespace common {

namespace {

using platform::CodePage;

// Both sizes count closing zero bytes: one for a value, which leaves 4095 bytes, and two for a
// list of names, which leaves 8190.
constexpr std::size_t kValueBuffer = 4096;
constexpr std::size_t kSectionBuffer = 8192;

// Section and key names need this too, since the document is searched by its raw bytes.
std::string ansi(std::string_view utf8) { return platform::fromUtf8(utf8, CodePage::Windows1252); }
std::string fromAnsi(std::string_view bytes) { return platform::toUtf8(bytes, CodePage::Windows1252); }

// The files lie in the shared data folder: a link planted at the name is neither read nor written through.
std::optional<platform::IniDocument> load(const std::filesystem::path& path) {
  // The error is dropped, so a file that cannot be read looks the same to callers as a missing
  // one.
  std::error_code error;
  const auto text = platform::readWholeFile(path, error, platform::LinkAtName::Refuse);
  if (!text) return std::nullopt;
  return platform::IniDocument::parse(*text);
}

// Rewrites the file with edit applied; edit returns false when it changes nothing.
void rewrite(const std::filesystem::path& path, const std::function<bool(platform::IniDocument&)>& edit) {
  std::error_code error;
  platform::rewriteFile(
      path,
      [&](const std::string& current) -> std::optional<std::string> {
        // The edit works on the content handed in by rewriteFile, not on an earlier load, so
        // changes made by another program in between are kept.
        platform::IniDocument doc = platform::IniDocument::parse(current);
        if (!edit(doc)) return std::nullopt;
        return doc.text();
      },
      error, platform::NewFileMode::Shared, platform::LinkAtName::Refuse);
}

// A character whose two cases are equal, such as a digit, is no letter; properCase therefore
// starts a new word after it: "a1b" becomes "A1B".
bool isLetter(char32_t c) { return upperChar(c) != lowerChar(c); }

}  // namespace

std::string properCase(std::string_view text) {
  std::string out;
  bool wordStart = true;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = platform::decodeUtf8(text, pos);
    const bool letter = isLetter(c);
    platform::appendUtf8(out, letter ? (wordStart ? upperChar(c) : lowerChar(c)) : c);
    // An apostrophe does not start a word: "o'NEIL" becomes "O'neil".
    wordStart = !letter && c != '\'';
  }
  return out;
}

INIFILE::INIFILE(std::string_view fileName, std::string missingValue) : m_missingValue(std::move(missingValue)) {
  std::string name(fileName);
  if (name.find('.') == std::string::npos) name += ".INI";
  std::error_code error;
  // Made absolute once, so a later change of the current folder does not move the file; if that
  // fails, the name stays as given.
  m_path = std::filesystem::absolute(name, error);
  if (error) m_path = name;
}

// Looked up at every call, because the file may appear or be replaced under another spelling while
// the object lives.
std::filesystem::path INIFILE::resolved() const { return findFileNoCase(m_path); }

bool INIFILE::exists() const {
  std::error_code error;
  // symlink_status does not follow a link, so a link to a regular file gives false here, in line
  // with load and rewrite.
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(resolved(), error));
}

std::optional<std::string> INIFILE::rawValue(std::string_view section, std::string_view key) const {
  const auto doc = load(resolved());
  if (!doc) return std::nullopt;
  auto value = doc->value(ansi(section), ansi(key));
  // Cut while still Windows-1252, where a character is one byte; cutting UTF-8 could split one.
  if (value && value->size() > kValueBuffer - 1) value->resize(kValueBuffer - 1);
  return value;
}

std::string INIFILE::GETSTRING(std::string_view section, std::string_view key) const {
  return fromAnsi(rawValue(section, key).value_or(m_missingValue));
}

std::string INIFILE::GETSTRINGOEM(std::string_view section, std::string_view key) const {
  // Two conversions in this order: OEM to Windows-1252, then to UTF-8. The missing value passes
  // through both.
  return fromAnsi(platform::oemToAnsi(rawValue(section, key).value_or(m_missingValue)));
}

std::string INIFILE::GETSTRINGPROPER(std::string_view section, std::string_view key) const {
  return properCase(GETSTRING(section, key));
}

std::string INIFILE::GETSTRINGUPPER(std::string_view section, std::string_view key) const {
  return upper(GETSTRING(section, key));
}

// Stops at the first character that is no digit: "12abc" gives 12, "abc" gives 0. Arithmetic is
// modulo 2^32, so "-5" gives 4294967291 and "4294967297" gives 1.
std::uint32_t INIFILE::GETINT(std::string_view section, std::string_view key) const {
  const auto value = rawValue(section, key);
  if (!value) return 0;
  std::size_t pos = 0;
  bool negative = false;
  if (pos < value->size() && (value->at(pos) == '-' || value->at(pos) == '+')) negative = value->at(pos++) == '-';
  std::uint32_t number = 0;
  for (; pos < value->size() && value->at(pos) >= '0' && value->at(pos) <= '9'; ++pos) {
    number = number * 10u + static_cast<std::uint32_t>(value->at(pos) - '0');
  }
  return negative ? 0u - number : number;
}

bool INIFILE::GETLOGIC(std::string_view section, std::string_view key) const {
  return USUAL2LOGIC(GETSTRING(section, key));
}

std::vector<std::string> INIFILE::GETSECTION(std::string_view section) const {
  const auto doc = load(resolved());
  if (!doc) return {};
  // The key names joined by zero bytes as the profile function hands them over, cut to its buffer.
  std::string buffer;
  for (const std::string& key : doc->keys(ansi(section))) {
    // Each name counts with its zero byte: after 8000 bytes a name of 189 still fits, one of 190
    // ends the list, and shorter names behind it are not tried.
    if (buffer.size() + key.size() + 1 > kSectionBuffer - 2) break;
    buffer += key;
    buffer += '\0';
  }
  std::vector<std::string> keys = PSZ2ARRAY(buffer);
  for (std::string& key : keys) key = fromAnsi(key);
  return keys;
}

std::string INIFILE::GETPATH(std::string_view section, std::string_view key) const {
  // The empty test must come first, as back() needs at least one character.
  std::string path = GETSTRINGUPPER(section, key);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

void INIFILE::writeRaw(std::string_view section, std::string_view key, const std::string& bytes) {
  // The result of set decides whether the file is replaced. The bytes go in unconverted, so
  // callers encode them first.
  rewrite(resolved(), [&](platform::IniDocument& doc) { return doc.set(ansi(section), ansi(key), bytes); });
}

INIFILE& INIFILE::WRITESTRING(std::string_view section, std::string_view key, std::string_view text) {
  writeRaw(section, key, ansi(text));
  return *this;
}

INIFILE& INIFILE::WRITESTRINGOEM(std::string_view section, std::string_view key, std::string_view text) {
  // Calls writeRaw directly, since WRITESTRING would take the OEM bytes for UTF-8 and convert them
  // again.
  writeRaw(section, key, platform::ansiToOem(ansi(text)));
  return *this;
}

INIFILE& INIFILE::WRITESTRINGPROPER(std::string_view section, std::string_view key, std::string_view text) {
  return WRITESTRING(section, key, properCase(text));
}

INIFILE& INIFILE::WRITESTRINGUPPER(std::string_view section, std::string_view key, std::string_view text) {
  return WRITESTRING(section, key, upper(text));
}

INIFILE& INIFILE::WRITEINT(std::string_view section, std::string_view key, long number) {
  return WRITESTRING(section, key, std::to_string(number));
}

INIFILE& INIFILE::WRITELOGIC(std::string_view section, std::string_view key, bool value) {
  return WRITESTRING(section, key, value ? "TRUE" : "FALSE");
}

INIFILE& INIFILE::DELETEENTRY(std::string_view section, std::string_view key) {
  rewrite(resolved(), [&](platform::IniDocument& doc) { return doc.remove(ansi(section), ansi(key)); });
  return *this;
}

INIFILE& INIFILE::DELETESECTION(std::string_view section) {
  rewrite(resolved(), [&](platform::IniDocument& doc) { return doc.removeSection(ansi(section)); });
  return *this;
}

}  // namespace common
