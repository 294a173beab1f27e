// What the project outputs work out per project position besides its stored values: the cost rate, wage
// rate and material surcharge that apply to it (the settings, or its row of the wage-parameter table),
// and its bill of material in list mode for the options of the print group. GUI thread only.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "common/calc/bill_of_material.h"
#include "common/context.h"
#include "common/domain/wage_parameters.h"
#include "common/project/print_options.h"
#include "common/prompter.h"

namespace common::project {

// A rate as a number and as the text it was given in (its places are those written).
struct Rate {
  double value = 0;
  std::string text;
};

struct PositionRates {
  Rate cost;       // PK1, or EINSTAND1 of the wage row
  Rate wage;       // LOHN1, or LOHN1 of the wage row
  Rate surcharge;  // ZU1, or MATZU1 of the wage row
};

// The settings' rates, replaced by the wage row that applies to the position number and wage group.
PositionRates positionRates(const Context& context, const std::vector<WageParameterRow>& wageRows,
                            const std::string& positionNumber, const std::string& wageGroup);

// The bill rows of a catalogue position (LPOSNR as stored) in list mode, with the supplier, factor and
// list-price flag of the options.
std::vector<calc::BillListRow> billRows(Prompter& owner, calc::STUECKLISTE& engine, const std::string& lposnr,
                                        const OutputOptions& options);

// "dd.mm.yyyy - hh:mm:ss", the date and time of an output's heading.
std::string stampText(const std::tm& time);

}  // namespace common::project
