/*
 * Turns an edition period into the two dates that bound its year, "2324" giving "20230801" and
 * "20240731", and brings other dates into that form.
 */
#include "common/dataservice/update/edition_year.h"

#include "common/strings/date_conversion.h"
#include "common/strings/text.h"

namespace common {

EditionYear editionYear(std::string_view period) {
  return {"20" + left(period, 2) + "0801", "20" + right(period, 2) + "0731"};
}

std::string compactDate(Prompter& owner, std::string_view text, std::string_view location, bool showError) {
  const StrDate date = STRDATE2DATE(owner, text, false, location, showError);
  return date.date.empty() ? "" : date.text;
}

}  // namespace common
