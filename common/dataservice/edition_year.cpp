/*
 * Turns a period of two-digit years into the bounds of its edition year: "2425" gives "20240801"
 * and "20250731".
 */
#include "common/dataservice/edition_year.h"

#include "common/strings/text.h"

namespace common {

EditionYear editionYear(std::string_view period) {
  return {"20" + left(period, 2) + "0801", "20" + right(period, 2) + "0731"};
}

}  // namespace common
