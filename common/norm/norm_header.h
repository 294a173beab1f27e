// What the header records of the RIRE and ELDANORM formats carry besides their fixed texts: the sixteen
// header entries of the chosen variant, the creation date, the catalogue year and the raw-material
// quotation bases. Text in UTF-8; a missing entry reads as empty text.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace common::norm {

struct NormHeader {
  std::vector<std::string> entries;  // entry n is entries[n - 1]
  std::string creationDate;          // eight digits: day, month, four-digit year
  int catalogueYear = 0;             // four digits
  std::array<std::string, 4> quotations;  // raw materials 1 to 4 (1 copper); "" when not held
  std::array<std::string, 4> quotationKinds;  // their kinds ("CU", "AL", ...), as the raw-material table holds them

  const std::string& entry(int n) const;
  // The catalogue year minus 1.
  int issueYear() const { return catalogueYear - 1; }
  // The issue year's last two digits ("24" for catalogue year 2025).
  std::string issueYearTwoDigits() const;
};

// The catalogue text of the customer control records.
inline constexpr const char* kCatalogueName = "RIRE - Preisbuchwerkzeug";

}  // namespace common::norm
