// Wage and material-surcharge parameters that apply to a range of position numbers or to a wage group,
// as the wage-parameter table LOHNMONT.DBF holds them. The rows are plain values: the matching works on
// a list read once; reading the table is a separate step. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// The six amounts of a row, texts with a decimal comma ("45,74"), handed on as stored (trimmed).
struct WageRates {
  std::string einstand1;  // personnel cost per hour, wage variant 1
  std::string lohn1;      // hourly rate, wage variant 1
  std::string einstand2;
  std::string lohn2;
  std::string matzu1;     // material surcharge percent, variant 1
  std::string matzu2;

  bool operator==(const WageRates&) const = default;
};

// One row of the wage-parameter table. The range bounds are trimmed and free of "."; the wage group is
// kept as stored (two characters).
struct WageParameterRow {
  WageRates rates;
  std::string ablpos;   // first position number of the range
  std::string bislpos;  // last position number of the range; a shorter bound takes in every number it begins
  std::string lohngr;   // wage group

  bool operator==(const WageParameterRow&) const = default;
};

// The values of the current catalogue record that select a row.
struct WagePosition {
  std::string lposnr;  // LPOSNR as stored
  std::string lohngr;  // LOHNGR as stored
};

// A row from the nine field values of one record in table order (EINSTAND1, LOHN1, EINSTAND2, LOHN2,
// MATZU1, MATZU2, ABLPOS, BISLPOS, LOHNGR).
WageParameterRow makeWageParameterRow(const std::vector<std::string>& fields);

// A position number in the form rows compare it: trimmed, every "." removed ("01.02.0030" → "01020030").
std::string wagePositionKey(std::string_view positionNumber);

// Rows in the order the matching walks them: by ABLPOS, then BISLPOS (exact text comparison); rows equal
// in both keep their table order.
void sortWageParameterRows(std::vector<WageParameterRow>& rows);

// The first row that applies: the group test first (both wage groups not blank and equal as stored),
// then the range test (ABLPOS <= number, and number cut to the length of BISLPOS <= BISLPOS; an empty
// BISLPOS takes in every number). positionNumber is normalised by wagePositionKey; wageGroup is used
// unchanged. Nothing when no row applies.
std::optional<WageParameterRow> HOLELOHNMONTGRP(const std::vector<WageParameterRow>& rows,
                                                std::string_view positionNumber = {},
                                                std::string_view wageGroup = {});

// The single mode of HOLELOHNMONT on rows already read and sorted: the rates of the first row that applies
// to positionNumber (or, when that is empty, the current record's LPOSNR) with the current record's wage
// group. Nothing when no row applies; the caller then uses its settings.
std::optional<WageRates> wageRatesFor(const std::vector<WageParameterRow>& sortedRows, const WagePosition& current,
                                      std::string_view positionNumber = {});

// A constant list of four pairs of wage texts {personnel cost, hourly rate}. Nothing calls it.
std::vector<std::pair<std::string, std::string>> ZUSATZLOHNSTRUKTUR();

}  // namespace common
