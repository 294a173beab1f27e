/*
 * Finds the wage rates for a position number or wage group in a list of rows. Field texts become
 * rows with normalised bounds, the rows are sorted by range, and a linear walk returns the first
 * that applies. Searched numbers take the same form as the bounds, since both are compared as
 * text. The search does not sort, so the caller must have done it.
 */
#include "common/domain/wage_parameters.h"

#include <algorithm>

#include "common/strings/text.h"

namespace common {
namespace {

bool lessByRange(const WageParameterRow& a, const WageParameterRow& b) {
  if (a.ablpos != b.ablpos) return a.ablpos < b.ablpos;
  return a.bislpos < b.bislpos;
}

bool isBlank(std::string_view text) { return alltrim(text).empty(); }

bool inRange(const WageParameterRow& row, const std::string& number) {
  if (number < row.ablpos) return false;
  if (row.bislpos.empty()) return true;
  // Cutting the number lets a short bound cover all it begins: with "0102", the number "01020030"
  // is cut to "0102" and is in range, while "01030000" gives "0103" and is not.
  return left(number, static_cast<long>(len(row.bislpos))) <= row.bislpos;
}

const WageParameterRow* findRow(const std::vector<WageParameterRow>& rows, const std::string& number,
                                std::string_view wageGroup) {
  for (const WageParameterRow& row : rows) {
    // Both tests run row by row, so an earlier row that fits by range wins over a later one with
    // the same wage group.
    if (!isBlank(row.lohngr) && !isBlank(wageGroup) && row.lohngr == wageGroup) return &row;
    if (inRange(row, number)) return &row;
  }
  return nullptr;
}

}  // namespace

std::string wagePositionKey(std::string_view positionNumber) { return strtran(alltrim(positionNumber), ".", ""); }

WageParameterRow makeWageParameterRow(const std::vector<std::string>& fields) {
  // A missing field reads as empty, so a short list gives blank values and no access past its end.
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  WageParameterRow row;
  row.rates = {alltrim(field(0)), alltrim(field(1)), alltrim(field(2)),
               alltrim(field(3)), alltrim(field(4)), alltrim(field(5))};
  row.ablpos = wagePositionKey(field(6));
  row.bislpos = wagePositionKey(field(7));
  row.lohngr = field(8);
  return row;
}

void sortWageParameterRows(std::vector<WageParameterRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), lessByRange);
}

std::optional<WageParameterRow> HOLELOHNMONTGRP(const std::vector<WageParameterRow>& rows,
                                                std::string_view positionNumber, std::string_view wageGroup) {
  const WageParameterRow* row = findRow(rows, wagePositionKey(positionNumber), wageGroup);
  if (row == nullptr) return std::nullopt;
  return *row;
}

std::optional<WageRates> wageRatesFor(const std::vector<WageParameterRow>& sortedRows, const WagePosition& current,
                                      std::string_view positionNumber) {
  std::string number = wagePositionKey(positionNumber);
  // The fallback is decided on the normalised key, so a number of only blanks or dots also falls
  // back to LPOSNR.
  if (number.empty()) number = wagePositionKey(current.lposnr);
  const WageParameterRow* row = findRow(sortedRows, number, current.lohngr);
  if (row == nullptr) return std::nullopt;
  return row->rates;
}

std::vector<std::pair<std::string, std::string>> ZUSATZLOHNSTRUKTUR() {
  return {{"26,48", "90,77"}, {"30,63", "114,72"}, {"20,18", "67,22"}, {"23,34", "87,32"}};
}

}  // namespace common
