// Records of ELDANORM 2000 article files as text lines (UTF-8, CR LF included): the header record "V".
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm_header.h"

namespace common::norm::eldanorm2000 {

// The header record: the version's first four characters + "A", the creation date as YYYYMMDD, the article
// record kinds padded or cut to 10, entries 5, 7 to 13, 15, 16, 14.
std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view articleKinds);

}  // namespace common::norm::eldanorm2000
