// The full data-service import (PSHQOR) in a child process killed at a random moment, followed by the next
// start's recovery: afterwards every catalogue table holds what it held before the run or what a whole run
// leaves, never something between, and neither the run's marker nor its copy folder is left. Used by the
// test with a few kills and by the stress program with many.
#pragma once

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/dataservice/import/import_recovery.h"
#include "common/dataservice/import/import_run_marker.h"
#include "tests/common/dataservice/import/service_import_fixture.h"
#include "tests/dbf/crash_test_support.h"

namespace dataservice_test {

class KilledServiceImport : public ServiceImport {
 protected:
  // Pages of positions positions, two bill lines each and as many articles, in place of the fixture's.
  void writeLargePages(int positions) {
    std::vector<Members> texts, descriptions, bills, articles;
    for (int p = 0; p < positions; ++p) {
      const std::string number = "01." + std::to_string(10 + p / 1000) + "." + std::to_string(1000 + p % 1000);
      const std::string article = std::to_string(200000 + p);
      texts.push_back({{"id", text("VT" + std::to_string(p))}, {"text", text("Vortext " + number)}, kActiveMember});
      descriptions.push_back({{"number", text(number)}, {"info", text("Kabel " + number)},
                              {"work_time", "12.5"}, {"metavtnr", text("VT" + std::to_string(p))}, kActiveMember});
      for (int line = 0; line < 2; ++line) {
        bills.push_back({{"service_item_number", text(number)}, {"article_number", text(article)},
                         {"quantity", std::to_string(line + 1)}, kActiveMember});
      }
      articles.push_back({{"article_number", text(article)}, {"name", text("Artikel " + article)},
                          {"price", "12.34"}, {"price_unit", "100"}, kActiveMember});
    }
    writePage("service_item_predescription", texts);
    writePage("service_item_description", descriptions);
    writePage("service_item_material_list", bills);
    writePage("article", articles);
  }

  // Every record of each catalogue table, all fields, one text per table.
  std::map<std::string, std::vector<std::string>> catalogue() {
    std::map<std::string, std::vector<std::string>> tables;
    std::vector<std::string> names{"GHKZ.DBF", "VORLAUF.DBF"};
    for (const auto& table : kImportTables) names.emplace_back(table.file);
    for (const std::string& name : names) {
      auto table = catalog_test::openTable(file(name));
      if (!table) {
        tables[name] = {"<does not open>"};
        continue;
      }
      std::vector<std::string> fields;
      for (const dbf::FieldDescriptor& field : table->structure()) fields.push_back(field.name);
      tables[name] = rowsOf(table.get(), fields);
    }
    return tables;
  }

  // Kills runs at random moments of the time a whole run takes (a little beyond, so some end before), each
  // followed by the recovery. The problems, one line each; recovered counts the kills the recovery repaired.
  std::vector<std::string> killRuns(int kills, int& recovered) {
    const fs::path pristine = dir / "pristine";
    fs::copy(data(), pristine, fs::copy_options::recursive);
    const auto before = catalogue();
    prompter.answer(true);
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const auto after = catalogue();
    std::vector<std::string> problems;
    if (after == before) problems.push_back("the whole run changed nothing");

    std::mt19937 random(7);
    recovered = 0;
    for (int round = 1; round <= kills && problems.empty(); ++round) {
      const std::string at = "kill " + std::to_string(round) + ": ";
      fs::remove_all(data());
      fs::copy(pristine, data(), fs::copy_options::recursive);
      prompter.clear();
      const pid_t pid = dbf_test::forkChild([this] {
        prompter.answer(true);
        run();
        return 0;
      });
      dbf_test::killAfter(pid, std::chrono::microseconds(random() % (whole.count() * 11 / 10 + 1)));
      if (recoverCutOffImport(prompter, context)) ++recovered;
      const auto now = catalogue();
      for (const auto& [name, rows] : now) {
        if (rows != before.at(name) && rows != after.at(name)) problems.push_back(at + name + " between old and new");
      }
      if (fs::exists(file(kImportRunMarker))) problems.push_back(at + "marker left");
      for (const auto& entry : fs::directory_iterator(data())) {
        if (entry.path().filename().string().rfind("Import_Sicherung_", 0) == 0) problems.push_back(at + "copy left");
      }
    }
    return problems;
  }
};

}  // namespace dataservice_test
