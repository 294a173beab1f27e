// Header records of ZVEHNORM 10/94 and ELDANORM 05/90 files as the bytes of one block, CR LF included:
// text entries in code page 850, GLNs and fixed texts as they are, empty fields NUL where the format says so.
#pragma once

#include <string>

#include "common/norm/norm_header.h"

namespace common::norm::zvehnorm1094 {

// The header record of a ZVEHNORM file with its information text (entry 1 to 4).
std::string headerRecord(const NormHeader& header, int infoEntry);
// The header record of the ELDANORM 05/90 article file.
std::string articleHeaderRecord(const NormHeader& header);
// The customer control record of the ZVEHNORM files and of the article file.
std::string customerRecord(const NormHeader& header);
std::string articleCustomerRecord(const NormHeader& header);
// The raw-material quotation record of the positions file.
std::string quotationRecord(const NormHeader& header);

}  // namespace common::norm::zvehnorm1094
