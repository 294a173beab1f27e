// The sample rows of the norm writers' tests and the golden files under tests/fixtures/norm/golden, which were
// written by hand from the column tables for these rows: three positions (texts, a repeated pre-text, none),
// their bill lines, seven rows of the article pool and two articles, one with raw material and one without a
// price date.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/norm/catalogue_rows.h"
#include "common/norm/norm_file_writer.h"

namespace norm_writer_test {

using namespace common::norm;

inline const PositionKey kKey1{"01.01.0010", "4399901", "001"}, kKey2{"01.01.0020", "4399901", "001"},
    kKey3{"01.02.0030", "4399901", "002"};

inline std::vector<CataloguePosition> positions() {
  return {{kKey1, "Mantelleitung NYM-J 3x1,5 unter Putz", 12.5, 3.456,
           {{{"CU", "85"}, {"PB", "12,5"}, {}, {"ZN", "4"}}}},
          {kKey2, "Abzweigdose", 0.5, 1234.005, {{{"AL", "7"}, {}, {}, {}}}},
          {kKey3, "", 1000, 0, {{{"ZN", "4"}, {}, {}, {}}}}};
}

inline const std::vector<std::string> kPreText{"Mantelleitung verlegen", "in Rohbauwänden",
                                               "einschließlich Befestigung"};
inline const std::vector<std::string> kLongText{"Leitung NYM-J 3x1,5", "Abrechnung nach Metern"};

inline std::vector<BillLine> billLines() {
  return {{"10001234", 2}, {"10005678", 0.5}, {"20000001", 12.25}, {"20000002", 1}, {"30000003", 3}};
}

inline std::vector<PoolRow> pool() {
  return {{"GH01", "10001234", "1", "4012345000008", 12.0}, {"GH01", "10005678", "1", "4012345000015", 0.3},
          {"GH01", "20000001", "3", "WN-0001", -1},         {"GH01", "20000002", "3", "WN-0002", 6},
          {"GH01", "30000003", "3", "WN-0003", 1.5},        {"GH01", "30000004", "3", "WN-0004", 0},
          {"GH01", "30000005", "3", "WN-0005", 60}};
}

inline Article cable() {
  Article a;
  a.ean = "4012345000008", a.hsn = "NYM315", a.ghn = "1234567", a.bz1 = "Mantelleitung NYM-J 3x1,5 mm Ring 100 m";
  a.bz2 = "grau", a.typ = "NYM-J", a.hname = "Kabelwerk", a.date = "20250301", a.weight = "12", a.packing = "100";
  a.unit = "13", a.priceUnit = "3", a.listPrice = "8950", a.netPrice = "6200", a.currency = "EUR", a.rawFlag = "1";
  a.supplier = "GH01";
  return a;
}

inline Article box() {
  Article a;
  a.hsn = "DOSE-80", a.ghn = "WN-0002", a.bz1 = "Abzweigdose", a.typ = "AP", a.hname = "Dosenbau", a.packing = "1";
  a.unit = "01", a.priceUnit = "1", a.listPrice = "250", a.currency = "EUR", a.supplier = "GH01";
  return a;
}

inline const std::array<ArticleRawMaterial, 4> kCableMetal{{{"01", "42", "150"}, {}, {}, {}}};

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::string golden(const std::string& name) {
  return fileBytes(std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden" / name);
}

// A file as the run writes it: the header file's lines, the records in code page 850 and the end mark.
inline std::string file(const std::string& header, const std::vector<std::string>& records) {
  std::string bytes = golden("header/" + header);
  for (const std::string& record : records) bytes += encodedLine(record, false);
  return bytes + kEndMark;
}

}  // namespace norm_writer_test
