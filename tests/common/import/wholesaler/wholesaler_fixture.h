// The base of the wholesaler import tests: the publisher's ("DXL ") articles first in ELDANORM.DBF, VUZE
// articles under "ABC ", their catalogue references (by GTIN, by number with the GTIN in ALTERNATE, by VUZE
// number) and an unrelated reference with a use count.
#pragma once

#include "common/demo/catalogue_tables.h"
#include "common/import/wholesaler/wholesaler_import.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {

using Rows = std::vector<std::vector<std::string>>;

inline const common::Date kWholesalerToday = common::Date::fromYmd(2026, 3, 2);

class WholesalerImportTest : public NormImportTest {
 protected:
  void SetUp() override {
    NormImportTest::SetUp();
    base();
  }

  // A fresh data folder of that name with the base.
  void freshBase(const std::string& name) {
    freshFolder(name);
    base();
  }

  void base() {
    host.importMode = common::import::ImportMode::LinkOriginal;
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
      table.add({{"GH_KZ", "DXL "}, {"EAN", "4006381333931"}, {"GHN", "D-1"}, {"HIT", 3.0}});
      table.add({{"GH_KZ", "DXL "}, {"EAN", "96385074"}, {"GHN", "D-2"}});
      table.add({{"GH_KZ", "DXL "}, {"EAN", "4012345000016"}, {"GHN", "D-3"}});
      table.add({{"GH_KZ", "ABC "}, {"GHN", "V-100"}});
      table.add({{"GH_KZ", "ABC "}, {"GHN", "V-200"}});
    }));
    ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "REFERENZ", [](common::demo::Appender& table) {
      const auto add = [&](const char* number, const char* supplier, const char* kind, const char* article,
                           const char* alternate, double hit) {
        table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", number}, {"KATALOG", "01"}, {"GH_KZ", supplier},
                   {"SCHALTER", kind}, {"ART_NUM", article}, {"ALTERNATE", alternate}, {"HIT", hit}});
      };
      add("1000001", "DXL ", "1", "4006381333931", "", 0);
      add("1000002", "DXL ", "1", "96385074", "", 0);
      add("1000003", "DXL ", "3", "D-3", "4012345000016", 0);
      add("1000005", "ABC ", "3", "V-100", "", 0);
      add("1000009", "XYZ ", "3", "X-1", "", 5);
    }));
    ASSERT_TRUE(common::demo::buildCatalogueIndexes(t.prompter, context));
    host.supplier = "GH01 <> Elektro-Großhandel Nord";
  }

  bool import(const std::vector<common::StringList>& records, const std::string& name = "ELDANORM.001",
              const common::norm::NormFileOptions& options = {}) {
    return common::import::GH_IMPORT(context, host, write(records, name, options), kWholesalerToday);
  }

  // The rows of the supplier's articles.
  Rows articles(const std::vector<std::string>& fields, const std::string& supplier = "GH01") {
    std::vector<std::string> all{"GH_KZ"};
    all.insert(all.end(), fields.begin(), fields.end());
    Rows result;
    for (auto row : rows("ELDANORM.DBF", all)) {
      if (row[0] != supplier) continue;
      row.erase(row.begin());
      result.push_back(row);
    }
    return result;
  }

  // The log lines counted as errors.
  std::vector<std::string> errorLines() const {
    std::vector<std::string> lines;
    for (const LogLine& line : host.log) {
      if (line.kind != 2) lines.push_back(line.text);
    }
    return lines;
  }
};

inline common::StringList eldanorm2000Header() {
  return {"V", "2000A", "20260115", "IHPRSZ", "Artikeldaten des Großhandels zur Verknüpfung", "Elektro-Großhandel Nord"};
}

}  // namespace testing_support
