// What every project output keeps through one run (the CSV, the sheet and the print): the window's
// prompter, the context, the project table, the options, the run's name and clock, the bill-of-material
// engine, the decimals, the wage rows and the head text of the head rows; and the walk over the project
// records that they share. GUI thread only.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/calc/bill_of_material.h"
#include "common/context.h"
#include "common/domain/wage_parameters.h"
#include "common/project/output_position.h"
#include "common/project/print_options.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// One output run of the project window.
struct OutputRun {
  std::string projectName;
  std::tm now{};                       // date and time of the heading
  std::function<void()> pumpEvents{};  // lets pending window events run (between records)
};

class OutputWriter {
 protected:
  OutputWriter(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
               const OutputRun& run);

  // Clears the cancel flag, loads the wage rows and calls row for every record that is not deleted, in
  // record order, testing the cancel flag and letting window events run before each; row returning false
  // ends the walk. The project is left on record 1, the catalogue on the record it was on. False when the
  // walk ended cancelled.
  bool eachRecord(const std::function<bool()>& row);
  // Appends the current head row's INFO (CR LF as blanks) to the head text; count is the number of head
  // rows so far, this one included: "Projekt vom: " before the first, "|" after the first five, LF later.
  void addHeadRow(int count);

  // The stored values of the current project line and, when 113 or 115 is ticked, the rates that apply to
  // its catalogue position and that position's bill of material with its sums.
  struct Line {
    double quantity = 0, mat = 0, matPercent = 0, ae60 = 0, wageRate = 0, ep = 0;  // MENGE ... EP
    PositionRates rates;
    std::vector<calc::BillListRow> bill;
    double material = 0, minutes = 0;  // the sums of the bill's net amounts and minutes
  };
  Line currentLine(dbf::Table& catalogue);

  // The calculation of one unit of a line: the material surcharge amount, the wage amount and the wage yield
  // (wage less cost), from the bill and the rates with 113 ticked, else from the stored values.
  struct UnitCalculation {
    double surcharge = 0, wage = 0, wageYield = 0;
  };
  UnitCalculation unitCalculation(const Line& line) const;
  // The calculation block of a line ("Kalkulation bei Menge=1 …", three lines ended by CR LF) with the
  // currency text written after every amount.
  std::string calculationBlock(const Line& line, const UnitCalculation& unit, const std::string& currency) const;

  Prompter& m_owner;
  Context& m_context;
  dbf::Table& m_project;
  const OutputOptions& m_options;
  const OutputRun& m_run;
  calc::STUECKLISTE m_engine;
  const int m_dec;
  std::vector<WageParameterRow> m_wageRows;
  std::string m_head;
};

}  // namespace common::project
