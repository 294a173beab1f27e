// A context on a fresh temporary data folder and temp folder, and readers for the tables the creators
// write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "dbf/table.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/temp_dir.h"

namespace catalog_test {

namespace fs = std::filesystem;

// The options of an exclusive opening, as another program holds a table.
inline dbf::TableOptions exclusiveOpening() {
  dbf::TableOptions options;
  options.exclusive = true;
  return options;
}

// Base for tests that create tables. Folders, recorders and context are built anew for each test,
// so no test sees another's files or messages.
class CatalogTest : public ::testing::Test {
 protected:
  CatalogTest() : context(prompter, progress) {
    context.folders.program = dir / "program/";
    context.folders.data = dir / "DATEN_2526/";
    context.folders.temp = dir / "temp/";
    fs::create_directories(context.folders.program);
    fs::create_directories(context.folders.data);
    fs::create_directories(context.folders.temp);
    context.setWaiter(waiter);
    // Settings that the creators save are caught in a map instead of being stored. A later value
    // for the same name replaces the earlier one.
    settings.saveSetting = [this](const std::string& name, const std::string& value) { saved[name] = value; };
  }

  const fs::path& data() const { return context.folders.data; }
  const fs::path& temp() const { return context.folders.temp; }
  fs::path struktur() const { return context.folders.data / "Struktur"; }

  // The text of every message so far.
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const auto& m : prompter.messages()) result.push_back(m.text);
    return result;
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The folder and the recorders therefore exist before the context that is given them,
  // and they outlast it.
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  testing_support::RecordingProgress progress;
  testing_support::RecordingWaiter waiter;
  common::Context context;
  common::catalog::CreationSettings settings;
  std::map<std::string, std::string> saved;
};

// A failed opening is reported as a test failure but does not stop the test, so the result can be
// null and callers have to check it.
inline std::unique_ptr<dbf::Table> openTable(const fs::path& path, bool exclusive = false) {
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.exclusive = exclusive;
  const dbf::Status status = dbf::Table::open(path, options, table);
  EXPECT_TRUE(status) << status.toString();
  return table;
}

// A table that cannot be opened gives an empty structure, after openTable has already reported the
// failure.
inline dbf::Structure structureOf(const fs::path& path) {
  std::unique_ptr<dbf::Table> table = openTable(path);
  return table ? table->structure() : dbf::Structure{};
}

// Every record's fields as text, right-trimmed, joined by "|".
inline std::vector<std::string> rowsOf(const fs::path& path) {
  std::vector<std::string> rows;
  std::unique_ptr<dbf::Table> table = openTable(path);
  if (!table) return rows;
  // Record numbers start at 1. Going by number gives the rows in the order they are stored,
  // whatever index may exist.
  for (uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
    EXPECT_TRUE(table->goTo(recno));
    std::string row;
    for (std::size_t i = 0; i < table->structure().size(); ++i) {
      std::string value;
      EXPECT_TRUE(table->getString(i, value));
      while (!value.empty() && value.back() == ' ') value.pop_back();
      // The separator comes before every field but the first, so a blank last field leaves a "|"
      // at the end. Leading blanks are kept: "A " and " b" become "A| b".
      row += (i ? "|" : "") + value;
    }
    rows.push_back(row);
  }
  return rows;
}

// The names of the entries of folder, sorted; recursive when asked.
inline std::vector<std::string> entriesOf(const fs::path& folder, bool recursive = false) {
  std::vector<std::string> names;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      // Names below subfolders keep their path relative to the folder, and the subfolders are
      // listed as entries themselves.
      names.push_back(fs::relative(e.path(), folder).string());
    }
  } else {
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  }
  // Directory iteration has no defined order, so only the sorted list can be compared with a fixed
  // expectation.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace catalog_test
