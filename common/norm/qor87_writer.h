// Header lines of the 1987 format as text (UTF-8, CR LF included).
#pragma once

#include <cstdint>
#include <string>

#include "common/norm/norm_header.h"

namespace common::norm::qor87 {

// Lines 1 and 2: entry 1 over both lines, then " Ausgabe " and the issue year.
std::string infoLines(const NormHeader& header);
// Line 3: the copper quotation, when there is one, and the number of catalogue records.
std::string countLine(const NormHeader& header, std::uint32_t catalogueRecords);

}  // namespace common::norm::qor87
