// The project totals (RECHNESUMME) over every row of a project table, and their texts as the project
// window shows them. Head rows hold zeros and add nothing. Reads the caller's open table without moving
// its record pointer; pure otherwise. GUI thread.
#pragma once

#include <cstdint>
#include <string>

#include "dbf/table.h"

namespace common::project {

struct ProjectTotals {
  double net = 0;       // sum of R(MENGE × R(EP, d), d), the outputs' line totals
  double time = 0;      // sum of R(MENGE × AE60, d), minutes
  double material = 0;  // sum of R(MENGE × R(MAT × (1 + MATPROZ / 100), d), d)
  double wage = 0;      // line − material part; for a line of price 0 R(AE60 × LOHNSTD / 60 × MENGE, 8)
};

// The sums over records 1 to the last (records marked deleted left out); decimals is the setting
// Nachkomma. A table without records gives zeros.
ProjectTotals computeProjectTotals(const dbf::Table& table, int decimals);

// The minutes of one row: R(MENGE × AE60, 2).
double rowMinutes(double quantity, double minutes);

// The displays of the totals, numbers with the decimal comma.
struct TotalsTexts {
  std::string net;       // R(net, d) with d decimals
  std::string vat;       // R(net × MWST / 100, 2) with d decimals
  std::string gross;     // net + VAT with d decimals
  std::string time;      // 2 decimals, or hours:minutes:seconds (MINSEC2STD) when asked
  std::string wage;      // 2 decimals
  std::string material;  // 2 decimals
};

// vatRate: the setting MWST as text ("19.0"); hoursAndMinutes: check box "AE-Summe // markiert in Std.:Min.".
TotalsTexts totalsTexts(const ProjectTotals& totals, int decimals, const std::string& vatRate, bool hoursAndMinutes);

// A time in minutes as the window shows it: 2 decimals trimmed, or MINSEC2STD when asked.
std::string minutesText(double minutes, bool hoursAndMinutes);

}  // namespace common::project
