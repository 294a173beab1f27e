/*
 * Gathers facts about the system from two sources: the uname call, and os-release text that is
 * read whole and then searched line by line for one key. Reading and searching are separate, so
 * one text can serve several lookups. Failures give empty strings.
 */
#include "platform/system_info.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

namespace platform {

KernelInfo kernelInfo() {
  utsname name{};
  if (uname(&name) != 0) return {};
  return {name.sysname, name.release, name.version, name.machine};
}

std::string readOsRelease(const std::filesystem::path& file, const std::filesystem::path& fallback) {
  for (const auto& path : {file, fallback}) {
    std::ifstream in(path, std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return {};
}

std::string osReleaseValue(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The "=" must follow the key directly, so NAME matches neither "NAME_X=" nor "PRETTY_NAME=".
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
    std::string_view raw = line.substr(key.size() + 1);
    std::string value;
    char quote = 0;
    if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
      quote = raw.front();
      raw.remove_prefix(1);
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quote && c == quote) break;
      // Inside single quotes a backslash is an ordinary character. Elsewhere it makes the next one
      // literal, so "a\"b" gives a"b; a backslash at the very end is kept.
      if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
        value += raw[++i];
        continue;
      }
      value += c;
    }
    return value;
  }
  return {};
}

}  // namespace platform
