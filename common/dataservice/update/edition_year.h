// The edition year of a data folder's edition period Y1Y2: 1 August 20Y1 to 31 July 20Y2, as yyyymmdd
// texts that dates of the same form are compared with as texts; and dates brought to that form.
#pragma once

#include <string>
#include <string_view>

namespace common {

class Prompter;

struct EditionYear {
  std::string start;  // "20" + Y1 + "0801"
  std::string end;    // "20" + Y2 + "0731"

  // start <= date <= end.
  bool contains(std::string_view date) const { return date >= start && date <= end; }
};

EditionYear editionYear(std::string_view period);

// A yy/mm/dd, yymmdd or yyyymmdd text as yyyymmdd; "" when it is no date (after STRDATE2DATE's box with
// location when showError).
std::string compactDate(Prompter& owner, std::string_view text, std::string_view location, bool showError);

}  // namespace common
