// GAEB 2000: nested blocks of key lines in Windows-1252, every line indented by its depth (CSP) and closed by
// CR LF. A block opens with "#begin[" name "]" and closes with "#end[" name "]", each followed by the block's
// running number where it has one; a key line is "[" key "]" value "[end]". The header blocks are in
// common/norm/gaeb2000_format.md.
#pragma once

#include <string_view>

namespace common::norm::gaeb2000 {

inline constexpr std::string_view kEnd = "[end]";

// The RTF head of the text keys; the text follows with "\par " for its line breaks, then "} [end]".
inline constexpr std::string_view kRtfHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}";

// The numbered blocks the header opens before the bill of quantities: 1 information, 2 project, 3 award,
// 4 award information, 5 client and 6 its address, for DA84 and DA86 7 contractor and 8 its address.
inline constexpr int kLastBlockWithoutContractor = 6, kLastBlockWithContractor = 8;

// Depth of the content of the bill of quantities, where the position blocks begin.
inline constexpr int kBillContentDepth = 3;

// Postcode of the client and contractor addresses.
inline constexpr std::string_view kPostcode = "00000";

}  // namespace common::norm::gaeb2000
