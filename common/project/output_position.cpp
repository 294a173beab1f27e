/*
 * Prepares what an output position needs: its rates as number and text, its bill of material rows
 * from the calculation engine, and a formatted time stamp.
 */
#include "common/project/output_position.h"

#include <cstdio>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::project {
namespace {

Rate rate(const std::string& text) { return {val(text), alltrim(text)}; }

}  // namespace

PositionRates positionRates(const Context& context, const std::vector<WageParameterRow>& wageRows,
                            const std::string& positionNumber, const std::string& wageGroup) {
  const GlobalSettings& s = context.settings;
  // A matching wage row supplies the three rates together; the settings are used only when there
  // is none, so the two sources are never mixed.
  if (const auto row = HOLELOHNMONTGRP(wageRows, alltrim(positionNumber), wageGroup)) {
    return {rate(row->rates.einstand1), rate(row->rates.lohn1), rate(row->rates.matzu1)};
  }
  return {rate(s.PK1), rate(s.LOHN1), rate(s.ZU1)};
}

std::vector<calc::BillListRow> billRows(Prompter& owner, calc::STUECKLISTE& engine, const std::string& lposnr,
                                        const OutputOptions& options) {
  calc::MatFindOptions find;
  find.positionNumber = lposnr;
  find.listMode = true;
  // Cut and then padded to exactly four characters: "AB" gets two blanks, "ABCDE" becomes "ABCD".
  find.wholesaler = padr(left(options.supplier, 4), 4);
  find.factor = options.factor;
  find.listPrice = options.listPrice;
  return engine.MAT_FIND(owner, find).rows;
}

std::string stampText(const std::tm& t) {
  char text[32];
  // std::tm counts months from 0 and years from 1900, hence the additions.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d - %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace common::project
