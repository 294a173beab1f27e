/*
 * Holds an INI text as a list of lines without their line ends and answers each question by
 * scanning that list again. parse fills the list and text joins it back, so a line that nothing
 * changes keeps its bytes. headerName and entryOf decide what a line means; findSection and
 * findKey build on them to turn names into line indexes. Such an index holds only until a line is
 * inserted or erased, so the changing methods look it up anew on each call.
 */
#include "platform/ini_document.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The section name of a header line, or nothing for other lines.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // A header without "]" takes the rest of the line as its name, and text behind the first "]" is
  // dropped: "[a" and "[ a ] x" both name the section "a".
  const std::size_t close = line.find(']');
  if (close != std::string_view::npos) line = line.substr(0, close);
  return trim(line);
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

// The key and raw value of a "key=value" line; nothing for comments and lines without "=".
std::optional<Entry> entryOf(std::string_view line) {
  const std::string_view trimmed = trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  // The first "=" splits the line, so "a = b = c" has the key "a" and the value "b = c".
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = trim(trimmed.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return Entry{key, trim(trimmed.substr(equals + 1))};
}

std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The length 3 is given because a plain literal would end at its zero byte, and that byte would
// drop out of the search set.
bool hasLineBreakOrZero(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

}  // namespace

bool IniDocument::sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

IniDocument IniDocument::parse(std::string_view text, std::string_view defaultLineEnd) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool byteOrderMark = text.starts_with(kByteOrderMark);
  if (byteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // The first line feed settles the line end of the whole document, so a text with mixed ends is
  // written back with one kind.
  const std::size_t firstLf = text.find('\n');
  std::string_view lineEnd = defaultLineEnd;
  if (firstLf != std::string_view::npos) lineEnd = (firstLf > 0 && text[firstLf - 1] == '\r') ? "\r\n" : "\n";
  IniDocument doc(lineEnd);
  doc.m_byteOrderMark = byteOrderMark;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.m_lines.emplace_back(line);
    // A last line without a line feed ends the loop here. With one, the remaining text is empty
    // and the loop stops without adding a blank line, so both forms give the same list.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return doc;
}

std::string IniDocument::text() const {
  std::string out = m_byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : m_lines) {
    out += line;
    out += m_lineEnd;
  }
  return out;
}

// For the lines "[a]", "x=1", "" and "[b]", section "a" gives header 0 and end 3: blank lines
// before the next header belong to the section above. Of two sections with one name, the first is
// found.
std::optional<IniDocument::Range> IniDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = headerName(m_lines[i]);
    if (!name || !sameName(*name, trim(section))) continue;
    std::size_t end = i + 1;
    while (end < m_lines.size() && !headerName(m_lines[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto entry = entryOf(m_lines[i]);
    if (entry && sameName(entry->key, trim(key))) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  const auto range = findSection(section);
  if (!range) return std::nullopt;
  const auto line = findKey(*range, key);
  if (!line) return std::nullopt;
  return std::string(unquote(entryOf(m_lines[*line])->value));
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = findSection(section);
  if (!range) return names;
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    if (const auto entry = entryOf(m_lines[i])) names.emplace_back(entry->key);
  }
  return names;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section).has_value(); }

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const std::string& line : m_lines) {
    if (const auto name = headerName(line)) names.emplace_back(*name);
  }
  return names;
}

bool IniDocument::isWritable(std::string_view section, std::string_view key, std::string_view value) {
  if (hasLineBreakOrZero(section) || section.find(']') != section.npos || trim(section).empty()) return false;
  if (hasLineBreakOrZero(key) || key.empty() || trim(key) != key || key.find('=') != key.npos) return false;
  if (key.front() == '[' || key.front() == ';') return false;
  return !hasLineBreakOrZero(value);
}

bool IniDocument::addSection(std::string_view section) {
  // The key "k" and the empty value pass their own tests, so only the section name decides.
  if (!isWritable(section, "k", "")) return false;
  if (findSection(section)) return true;
  if (!m_lines.empty() && !trim(m_lines.back()).empty()) m_lines.emplace_back();
  m_lines.push_back("[" + std::string(trim(section)) + "]");
  return true;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // All three texts are tested before addSection runs, so a refused key or value leaves no new
  // empty section behind.
  if (!isWritable(section, key, value) || !addSection(section)) return false;
  const Range range = *findSection(section);
  if (const auto line = findKey(range, key)) {
    m_lines[*line] = std::string(entryOf(m_lines[*line])->key) + "=" + std::string(value);
    return true;
  }
  // A new key goes below the section's last line that is not blank, ahead of the gap before the
  // next header. For "[a]", "x=1", "" and "[b]" the index falls from 3 to 2; the lower bound keeps
  // it under the header when the section has no other lines.
  std::size_t insertAt = range.end;
  while (insertAt > range.header + 1 && trim(m_lines[insertAt - 1]).empty()) --insertAt;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::string(key) + "=" + std::string(value));
  return true;
}

bool IniDocument::remove(std::string_view section, std::string_view key) {
  const auto range = findSection(section);
  if (!range) return false;
  const auto line = findKey(*range, key);
  if (!line) return false;
  // Only the first match goes; a later line with the same key in this section then becomes the one
  // that value finds.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

bool IniDocument::removeSection(std::string_view section) {
  const auto range = findSection(section);
  if (!range) return false;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

}  // namespace platform
