// A generation run's tables for its record writers: the calculation fixture's empty catalogue tables, the
// run's work tables, a project on D_Server, the bill collection (its reports kept), the run's log and one
// output file in the temp folder. Box numbers as the window's state counts them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/export/run/bill_collection.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/export_writer.h"
#include "common/files/record_io.h"
#include "tests/common/calc/calc_fixture.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/file_text.h"

namespace export_test {

using common::demo::FieldValue;

// A GTIN of its own for k = 1 to 9, its first eight digits (the pool's article number) too.
inline std::string gtin(int k) { return "4" + std::to_string(k) + "00000000011"; }

class ExportRunTest : public calc_test::CalcTest {
 protected:
  ExportRunTest() {
    state.CCMB2TEXT = "DXL  Großhandel";
    state.CBAUFAKTOR = "1";
    state.LCHECKBOX.assign(26, false);
    EXPECT_TRUE(common::exports::prepareWorkTables(prompter, context, state));
    file = common::BIN_CREATE(prompter, output());
  }
  ~ExportRunTest() override {
    file.reset();
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
  }

  void tick(std::initializer_list<int> boxes) {
    for (const int box : boxes) state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
  }

  // A catalogue position of catalogue "01" with the fields.
  void addPosition(const std::string& number, std::initializer_list<FieldValue> fields = {}) {
    calc_test::CalcTest::addPosition(number);
    ASSERT_TRUE(common::demo::putFields(*tables().H_Server, fields));
    ASSERT_TRUE(tables().H_Server->unlock());
  }
  // A bill line of the position on the article of supplier "DXL " with the GTIN, its construction time
  // (minutes per unit in 100 to the hour) and the article.
  void addBillLine(const std::string& position, const std::string& gtin, double quantity, double ae100,
                   std::initializer_list<FieldValue> article = {}) {
    addLine(position, "001", "1", gtin, quantity);
    add(tables().E_Server, {{"NUMMER", gtin}, {"KATALOG", "01"}, {"AE100", ae100}});
    addArticle(gtin, article);
  }

  // The project of the numbers on D_Server, standing on its first row.
  void project(const std::vector<std::string>& numbers) {
    std::vector<testing_support::ProjectRow> rows;
    for (const std::string& number : numbers) rows.push_back({.lposnr = number, .menge = 1});
    testing_support::writeProject(prompter, context, "EXPORT", rows);
    tables().D_Server = common::OPEN_SERVER(prompter, context, common::calc::projectTablePath(context, "EXPORT"));
    ASSERT_TRUE(common::SERVER_OK(tables().D_Server));
    ASSERT_TRUE(tables().D_Server->goTop());
  }
  void nextRow() { ASSERT_TRUE(tables().D_Server->skip(1)); }

  std::filesystem::path output() const { return context.folders.temp / "OUT.001"; }
  // The bytes written so far; the file is closed.
  std::string written() {
    file.reset();
    return testing_support::fileText(output());
  }

  common::exports::ConverterState state;
  std::vector<std::pair<std::string, std::string>> reports;
  common::exports::GenerationLog log{prompter, context};
  common::exports::BillCollection bill{prompter, context, state,
                                       [this](std::span<const common::exports::Finding> findings) {
                                         for (const auto& f : findings) reports.emplace_back(f.title, f.text);
                                       }};
  common::exports::ExportRun run{prompter, context, state, bill, log};
  common::FileHandle file;
};

}  // namespace export_test
