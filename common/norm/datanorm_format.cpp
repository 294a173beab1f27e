/*
 * Small conversions for reading DATANORM files: field limits by record kind, the cutting of a
 * fixed-column header, and the rewriting of dates, numbers and codes into the form the tables use.
 * None checks its input or reports an error; unexpected text yields a default or empty parts.
 */
#include "common/norm/datanorm_format.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common::norm::datanorm {

// The fraction is cut before adding, so 2.9 gives "3".
std::string v4::priceUnitOfCode(double code) { return numberText(std::trunc(code) + 1, 0); }

}  // namespace common::norm::datanorm

namespace common::norm::datanorm::catalogue {

const FieldCounts& fieldCounts(char kind) {
  for (const FieldCounts& counts : kFieldCounts) {
    if (counts.kind == kind) return counts;
  }
  // An unknown kind gets the T counts, so the reference stays valid.
  return kFieldCounts[0];
}

StringList fixedHeader(std::string_view line) {
  return {substr(line, 1, 1), substr(line, 2, 1),   substr(line, 3, 6),   substr(line, 9, 40),
          substr(line, 49, 40), substr(line, 89, 35), substr(line, 124, 2), substr(line, 126, 3)};
}

// "310524" becomes "20240531".
std::string headerDate(std::string_view ddmmyy) {
  return "20" + substr(ddmmyy, 5, 2) + substr(ddmmyy, 3, 2) + substr(ddmmyy, 1, 2);
}

double leadingNumber(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  std::string number;
  if (field[i] == '-' || field[i] == '+') number += field[i++];
  bool digits = false;
  for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i, digits = true) number += field[i];
  if (i < field.size() && field[i] == '.') {
    number += field[i++];
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i, digits = true) {
      number += field[i];
    }
  }
  // Without a digit, as in "-" or ".", the result is 0; "12.5kg" gives 12.5.
  return digits ? std::strtod(number.c_str(), nullptr) : 0;
}

// Characters between the fourth and the last two are lost: "01021099" gives "01.02.99".
std::string textPositionNumber(std::string_view number) {
  return left(number, 2) + "." + substr(number, 3, 2) + "." + right(number, 2);
}

std::string surchargeKindCode(std::string_view kind) {
  if (kind == "CU") return "01";
  if (kind == "AL") return "02";
  return "00";
}

}  // namespace common::norm::datanorm::catalogue
