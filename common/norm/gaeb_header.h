// What the header of a GAEB file carries, in all three formats (GAEB 90, GAEB 2000, GAEB DA XML): the
// exchange phase, date and time, three header entries, the project, currency and VAT settings, the outline
// pattern and the blank-suppression switch. Text in UTF-8.
#pragma once

#include <string>

namespace common::norm::gaeb {

struct GaebHeader {
  int phase = 81;                  // exchange phase: 81, 83, 84 or 86
  std::string date;                // creation date DD.MM.YYYY
  std::string time;                // time of the run HH:MM:SS
  std::string information;         // header entry 1
  std::string originName;          // header entry 7
  std::string recipientName;       // header entry 11
  std::string projectName;         // the chosen project's name
  std::string projectDescription;  // lines between CR LF; "" without one
  std::string currency = "EUR";    // setting Waehrung
  std::string vat = "19.0";        // setting MWST
  std::string outlinePattern;      // three digits: lengths of the chapter, group and item parts
  bool suppressBlanks = false;     // no indentation

  // "EURO" for the currency "EUR" in any case of letters, else the currency.
  std::string currencyLabel() const;
  // Digit part (1 to 3) of the outline pattern; "" where the pattern has none.
  std::string outlineLength(int part) const;
  // DA84 and DA86 name the contractor.
  bool withContractor() const { return phase == 84 || phase == 86; }
};

}  // namespace common::norm::gaeb
