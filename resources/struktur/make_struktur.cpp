// Writes the program folder's mapping tables STRUK_L.DBF and STRUK_K.DBF from the text table mapping.txt
// (its format is described at its top). Run by the build:
//   make_struktur <mapping.txt> <output folder>
// Exits with 1 and a message on stderr when the text has a bad row or a table cannot be written; a table is
// written under a temporary name and renamed into place only when complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/catalog/structures.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

struct Row {
  std::string page, lfdnr, member, table, field, pos;
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts(1);
  for (char c : line) {
    if (c == ';') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

bool readRows(const fs::path& text, std::vector<Row>& rows) {
  std::ifstream in(text, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", text.c_str());
    return false;
  }
  std::map<std::string, int> perPage;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string> parts = split(line);
    if (parts.size() != 5 || parts[0].empty() || parts[1].empty() || parts[2].empty() || parts[3].empty()) {
      std::fprintf(stderr, "%s:%d: not page;member;table;field;POS\n", text.c_str(), number);
      return false;
    }
    rows.push_back({parts[0], std::to_string(++perPage[parts[0]]), parts[1], parts[2], parts[3], parts[4]});
  }
  return true;
}

bool writeTable(const fs::path& file, const std::vector<Row>& rows) {
  const fs::path temporary = fs::path(file).replace_extension(".TMP");
  dbf::Status status = dbf::Table::create(temporary, common::catalog::fieldMapStructure(), dbf::Driver::Cdx);
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.exclusive = true;
  if (status) status = dbf::Table::open(temporary, options, table);
  for (const Row& row : rows) {
    if (!status) break;
    status = table->appendBlank();
    const std::pair<const char*, const std::string*> values[] = {{"JSON", &row.page}, {"LFDNR", &row.lfdnr},
                                                                 {"EBENE1", &row.member}, {"DBF", &row.table},
                                                                 {"FELD", &row.field}, {"POS", &row.pos}};
    for (const auto& [name, value] : values) {
      if (status) status = table->putString(name, *value);
    }
  }
  if (status) status = table->close();
  std::error_code error;
  if (status) fs::rename(temporary, file, error);
  if (!status || error) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), status ? error.message().c_str() : status.toString().c_str());
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_struktur <mapping.txt> <output folder>\n");
    return 2;
  }
  std::vector<Row> rows;
  if (!readRows(argv[1], rows)) return 1;
  std::error_code error;
  fs::create_directories(argv[2], error);
  for (const char* name : {"STRUK_L.DBF", "STRUK_K.DBF"}) {
    if (!writeTable(fs::path(argv[2]) / name, rows)) return 1;
  }
  return 0;
}
