// The edition year of a data folder's edition period Y1Y2: 1 August 20Y1 to 31 July 20Y2, as yyyymmdd
// texts that dates of the same form are compared with as texts.
#pragma once

#include <string>
#include <string_view>

namespace common {

struct EditionYear {
  std::string start;  // "20" + Y1 + "0801"
  std::string end;    // "20" + Y2 + "0731"

  // start <= date <= end.
  bool contains(std::string_view date) const { return date >= start && date <= end; }
};

EditionYear editionYear(std::string_view period);

}  // namespace common
