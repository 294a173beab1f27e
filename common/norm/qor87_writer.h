// Lines of the 1987 format as text (UTF-8, CR LF included): the header lines, the position record "P" and
// its text records "T". Layout in qor87_format.md. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/norm/catalogue_rows.h"
#include "common/norm/norm_header.h"

namespace common::norm::qor87 {

// Lines 1 and 2: entry 1 over both lines, then " Ausgabe " and the issue year.
std::string infoLines(const NormHeader& header);
// Line 3: the copper quotation, when there is one, and the number of catalogue records.
std::string countLine(const NormHeader& header, std::uint32_t catalogueRecords);


// "P": position number, minutes, material and copper weight with a decimal point and a trailing sign; a
// number that does not fit its field is written as the field's zero ("000.0 ", "00000.00 ", "0000.0").
std::string positionRecord(const CataloguePosition& position);
// "T": one record per text line that is not blank, without its trailing blanks.
std::vector<std::string> textRecords(const std::vector<std::string>& lines);

}  // namespace common::norm::qor87
