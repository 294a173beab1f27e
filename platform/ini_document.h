// One INI file in memory, read and changed by the rules of the Windows profile functions; the layout is
// described in platform/ini_format.md. Works on the file's bytes in whatever code page the caller uses;
// section and key names compare without regard to ASCII case. Lines the changes do not touch (comments,
// unknown lines, blank lines) are kept as they were. Not thread-safe; one object per caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
 public:
  // An empty document that writes lines ended by lineEnd.
  explicit IniDocument(std::string_view lineEnd = "\r\n") : m_lineEnd(lineEnd) {}

  // Parses text. Any bytes are accepted; lines that are neither a section nor "key=value" are kept and
  // otherwise ignored. The line ends of the text (CR LF or LF) and a leading UTF-8 byte-order mark (which
  // is not part of the first line) are kept for writing.
  static IniDocument parse(std::string_view text, std::string_view defaultLineEnd = "\r\n");

  // The text of the document: every line followed by the line end.
  std::string text() const;

  // The value of the first key of that name in the first section of that name, trimmed of blanks and tabs
  // and freed of one pair of enclosing quotes ('...' or "..."); nothing when section or key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // The key names of the first section of that name, in file order; empty when it is missing.
  std::vector<std::string> keys(std::string_view section) const;

  bool hasSection(std::string_view section) const;
  // The names of all sections, in file order.
  std::vector<std::string> sections() const;

  // Writes key=value into the section, creating section and key as needed; an existing key keeps its
  // spelling and place. False, and nothing changed, when a name or the value cannot be written as one line
  // (see isWritable).
  bool set(std::string_view section, std::string_view key, std::string_view value);

  // Adds an empty section unless it exists. False when the name cannot be written.
  bool addSection(std::string_view section);

  // Removes the first key of that name from the section; false when there was none.
  bool remove(std::string_view section, std::string_view key);

  // Removes the first section of that name with all its lines; false when there was none.
  bool removeSection(std::string_view section);

  // True when the three texts can be written as a section line and a key line that read back the same:
  // no line breaks or zero bytes anywhere, a section name without "]", a key that is not empty, has no
  // "=", does not start with "[" or ";" and has no blanks around it.
  static bool isWritable(std::string_view section, std::string_view key, std::string_view value);

  // ASCII case-insensitive equality of two names.
  static bool sameName(std::string_view a, std::string_view b);

 private:
  struct Range {
    std::size_t header;  // index of the section line
    std::size_t end;     // one past its last line
  };
  std::optional<Range> findSection(std::string_view section) const;
  std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

  std::vector<std::string> m_lines;
  std::string m_lineEnd;
  bool m_byteOrderMark = false;
};

}  // namespace platform
