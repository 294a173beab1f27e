// What the 2000 catalogue import stores of the 2000 writers' project (tests/common/norm/norm2000_project.h):
// its positions in QOR.DBF, an empty unit as "01", INFO without its line breaks, the long text without its
// closing line break.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "tests/common/norm/norm2000_project.h"

namespace testing_support {

inline std::string decimals(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

// The fields kPositionFields of every position.
inline const std::vector<std::string> kPositionFields{"LPOSNR", "ILN",   "LFDNR",  "MEH",     "AE",      "MAT",
                                                      "INFO",   "KNOTIZ", "NOTIZ", "PNOTIZ", "ROHART1", "ROHART2"};
inline std::vector<std::vector<std::string>> positionsReadBack() {
  std::vector<std::vector<std::string>> rows;
  for (const auto& p : norm2000_project::positions()) {
    rows.push_back({common::alltrim(p.number), p.iln, p.running, common::alltrim(p.unit).empty() ? "01" : p.unit,
                    decimals(p.minutes, 2), decimals(p.material, 2),
                    common::strtran(common::alltrim(p.info), "\r\n", ""), p.shortText, p.preText,
                    common::CHARDELRIGHT("\r\n", p.longText), p.slots[0].kind, p.slots[1].kind});
  }
  return rows;
}

}  // namespace testing_support
