// Header records of ZVEHNORM and ELDANORM 01/96 files as text lines of 128 characters and CR LF (UTF-8):
// header record "V", customer control record "K", raw-material quotation record "N".
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm_header.h"

namespace common::norm::norm0196 {

// Currency and record order of the header record of each ZVEHNORM file.
inline constexpr std::string_view kOrderPositions = "EUR111000";
inline constexpr std::string_view kOrderMaterialLinks = "EUR000100";
inline constexpr std::string_view kOrderConstructionTimes = "EUR000010";
inline constexpr std::string_view kOrderReferences = "EUR000001";

// The header record of a ZVEHNORM file with its information text (entry 1 to 4) and record order.
std::string headerRecord(const NormHeader& header, int infoEntry, std::string_view order);
// The customer control record of the ZVEHNORM files.
std::string customerRecord(const NormHeader& header);
// The raw-material quotation record of the positions file.
std::string quotationRecord(const NormHeader& header);
// The header and customer control records of the ELDANORM article file.
std::string articleHeaderRecord(const NormHeader& header);
std::string articleCustomerRecord(const NormHeader& header);

}  // namespace common::norm::norm0196
