// The values the start-up derives from the current edition's data (ZEITRAUM, KAPITELSTRING) and every later
// window reads. They describe the data folder of this run; a switch to another edition restarts the program.
#pragma once

#include <string>

namespace common {

struct EditionValues {
  // The edition period as two two-digit years ("2526" for 2025/2026) from the data folder's name; empty at
  // start and when the name carries none.
  std::string DATEN_ZEITRAUM;
  // The chapters of the catalogue, two digits and "," each, ascending ("01,02,05,").
  std::string KAPITEL_LISTE;
  // The scheme of the position numbers ("224": parts of 2, 2 and 4 characters), from the first position.
  std::string POSNR_SCHEMA;
  // The length of the first position number, blanks removed.
  int POSNR_LAENGE = 0;
};

}  // namespace common
