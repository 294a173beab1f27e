// Data-service page files as the downloader writes them: pretty-printed JSON, one member per line, CR LF,
// the pagination header, then the "results" array whose objects end with their "status" member.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dataservice_test {

// One member: its name (without quotes) and its value as JSON text ("\"abc\"", "12.5", "null").
using Member = std::pair<std::string, std::string>;
using Members = std::vector<Member>;

inline std::string memberLines(const Members& members, const std::string& indent) {
  std::string text;
  for (std::size_t i = 0; i < members.size(); ++i) {
    text += indent + "\"" + members[i].first + "\": " + members[i].second + (i + 1 < members.size() ? "," : "") +
            "\r\n";
  }
  return text;
}

inline std::string pageText(long long total, const std::vector<Members>& objects) {
  std::string text = "{\r\n  \"pagination\": {\r\n    \"limit\": 100,\r\n    \"total\": " + std::to_string(total) +
                     "\r\n  },\r\n  \"results\": [\r\n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    text += "    {\r\n" + memberLines(objects[i], "      ") + "    }" + (i + 1 < objects.size() ? "," : "") + "\r\n";
  }
  return text + "  ]\r\n}\r\n";
}

// An article object with its number, name and status.
inline Members article(int number, const std::string& status = "active") {
  return {{"id", "\"" + std::to_string(number) + "\""},
          {"name", "\"Artikel " + std::to_string(number) + "\""},
          {"status", "\"" + status + "\""}};
}

inline std::vector<Members> articles(int count, const std::string& status = "active") {
  std::vector<Members> objects;
  for (int i = 1; i <= count; ++i) objects.push_back(article(i, status));
  return objects;
}

}  // namespace dataservice_test
