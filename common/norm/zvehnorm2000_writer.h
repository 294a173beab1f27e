// Records of ZVEHNORM 2000 files as text lines (UTF-8, CR LF included): the header record "V" of the
// positions and reference files and the raw-material quotation record "N".
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm_header.h"

namespace common::norm::zvehnorm2000 {

// Fields joined by ";", trailing blanks and then trailing ";" removed, CR LF added.
std::string joinedRecord(const std::vector<std::string>& fields);

// The header record: version ("2000A", "2000C", "2000D"), the creation date as YYYYMMDD, the record kinds
// padded or cut to 10, the fixed catalogue fields, the issue year and entries 1, 7 to 13, 15, 16, 14.
std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view recordKinds);

// "N;" + the raw material's number as two digits + ";" + its quotation text.
std::string quotationRecord(int rawMaterial, std::string_view quotation);

// The creation date DDMMYYYY as YYYYMMDD.
std::string yearFirstDate(std::string_view creationDate);

}  // namespace common::norm::zvehnorm2000
