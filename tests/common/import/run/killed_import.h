// A ZVEHNORM 2000 catalogue import run through the import dialog's run (PSHOK) in a child process that is
// killed at a random moment, followed by the start-up's index check: afterwards every standard index file
// equals its table. Used by the tests with a few kills and by the stress program with many.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/catalog/index_catalogue.h"
#include "common/catalog/index_run_marker.h"
#include "common/catalog/reindex.h"
#include "common/catalog/table_check.h"
#include "common/demo/catalogue_tables.h"
#include "common/norm/norm_file_writer.h"
#include "common/import/run/import_routing.h"
#include "common/strings/text.h"
#include "tests/dbf/crash_test_support.h"
#include "tests/support/test_context.h"

namespace testing_support {

// A catalogue file of positions, each with texts, book values, a group, eight bill lines and a reference.
inline std::filesystem::path writeKillCatalogue(const std::filesystem::path& file, int positions) {
  std::vector<common::StringList> records{
      {"V", "2000A", "20260115", "ICMNPSTZ", "EUR", "Katalog", "01", "2026", "Info", "Name"}, {"N", "01", "150"}};
  for (int p = 0; p < positions; ++p) {
    const std::string group = std::to_string(10 + p / 100 % 50);
    const std::string number = std::to_string(10 + p / 5000) + "." + group + "." + std::to_string(10000 + p % 100 * 10);
    const std::string reference = std::to_string(100000 + p);
    records.push_back({"I", "S", "L", number, "4399901", "001", "13"});
    if (p % 100 == 0) records.push_back({"S", "Gruppe " + group, "2"});
    records.push_back({"T", "0", "Mantelleitung NYM-J 3x1,5 mm²", "0"});
    records.push_back({"T", "1", "Position " + number + " liefern und verlegen", "0"});
    records.push_back({"P", "1", "2,8", "1,2"});
    records.push_back({"Z", "01", "43"});
    for (int m = 0; m < 8; ++m) {
      if (m < 4) {
        records.push_back({"M", "1", std::to_string(401234500000LL + p * 8 + m), "1,5", "", ""});
      } else {
        records.push_back({"M", "2", reference, "1,5", ""});
      }
    }
    records.push_back({"C", "", reference, "3", "N-" + reference, "0", "2,5"});
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << common::norm::normFileBytes(records);
  return file;
}

// The import dialog's run of one file in mode 105, with the shell's re-index at its end; the question after
// the file's header is answered Yes.
inline bool runImport(TestContext& t, const std::filesystem::path& file) {
  common::Context& context = t.context;
  t.prompter.answer(true);
  common::import::ImportDialogState state(context, nullptr);
  common::import::DialogImportHost host(context, state);
  state.buttonClicked(105);
  state.files = {{common::upper(file.string()), file}};
  common::import::RunWindow window;
  window.reindex = [&context] {
    return common::catalog::REINDEX(context.prompter(), context, false, {}, {}, {}, false);
  };
  window.status = [] {};
  return common::import::PSHOK(host, common::import::readerEntries(context, host), window);
}

// Every standard index file of the data folder against its table: empty when each agrees, else the problems.
inline std::vector<std::string> indexesAgainstTables(const std::filesystem::path& data) {
  std::vector<std::string> problems;
  for (const common::catalog::IndexTag& tag : common::catalog::kStandardTags) {
    std::string problem;
    const dbf_test::IndexState state = dbf_test::checkIndexAgainstTable(
        data / std::string(tag.table), data / (std::string(tag.tag) + ".CDX"), problem);
    if (state != dbf_test::IndexState::Agrees) {
      problems.push_back(std::string(tag.tag) + (state == dbf_test::IndexState::NeedsRebuild ? ": to be rebuilt" : ": " + problem));
    }
  }
  return problems;
}

// Empty catalogue tables (and VORLAUF.DBF) with their standard index files in folder.
inline bool createIndexedTables(TestContext& t, const std::filesystem::path& folder) {
  t.context.folders.data = folder;
  return common::demo::createCatalogueTables(t.prompter, t.context) &&
         common::catalog::DAT_CREATE(t.prompter, t.context, {}, folder / "VORLAUF", false) &&
         common::catalog::REINDEX(t.prompter, t.context, false, {}, {}, {}, false);
}

// kills imports of a catalogue of positions into an indexed data folder, each killed at a random moment of
// its run (or of the time a whole run takes, so some end before), each followed by the start-up's index
// check. cutOff counts the runs the check found the marker of. The problems, one line each.
inline std::vector<std::string> runKilledImports(int positions, int kills, int& cutOff) {
  namespace fs = std::filesystem;
  TestContext t;
  common::Context& context = t.context;
  const fs::path tables = t.dir / "tables";
  if (!createIndexedTables(t, tables)) return {"the tables were not made"};
  const fs::path file = writeKillCatalogue(t.dir / "ZVEHNORM.001", positions);
  context.folders.temp = t.dir / "TEMP";
  fs::create_directories(context.folders.temp);

  // A whole run first: it ends with the indexes equal to their tables and no marker; its time sets the pauses.
  context.folders.data = t.dir / "whole";
  fs::copy(tables, context.folders.data, fs::copy_options::recursive);
  const auto start = std::chrono::steady_clock::now();
  if (!runImport(t, file)) return {"the whole run failed"};
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::vector<std::string> problems = indexesAgainstTables(context.folders.data);
  if (fs::exists(context.folders.data / common::catalog::kIndexRunMarker)) problems.push_back("marker left");

  std::mt19937 random(5);
  cutOff = 0;
  for (int round = 1; round <= kills && problems.empty(); ++round) {
    const std::string at = "kill " + std::to_string(round) + ": ";
    context.folders.data = t.dir / ("kill" + std::to_string(round));
    fs::copy(tables, context.folders.data, fs::copy_options::recursive);
    const pid_t pid = dbf_test::forkChild([&] { return runImport(t, file) ? 0 : 1; });
    dbf_test::killAfter(pid, std::chrono::microseconds(random() % (whole.count() * 11 / 10 + 1)));
    if (common::catalog::repairAfterCutOffRun(t.prompter, context)) ++cutOff;
    common::catalog::INDEX_PRUEF(t.prompter, context);
    for (const std::string& problem : indexesAgainstTables(context.folders.data)) problems.push_back(at + problem);
    if (fs::exists(context.folders.data / common::catalog::kIndexRunMarker)) problems.push_back(at + "marker left");
    fs::remove_all(context.folders.data);
  }
  return problems;
}

}  // namespace testing_support
