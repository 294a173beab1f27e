// GAEB DA XML 3.1 (schema 2004-07): one element per line, indented by its depth (CSP) and closed by CR LF,
// declared and written as ISO-8859-1. The prolog and header elements are in common/norm/gaebxml_format.md.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::gaebxml {

inline constexpr std::string_view kNamespace = "http://www.gaeb.de/GAEB_DA_XML/200407";

// Lengths the schema allows: the project name (NamePrj), the project and bill labels (LblPrj, LblBoQ) and
// the names of an address (Name1).
inline constexpr std::size_t kProjectNameLength = 20, kLabelLength = 60, kAddressNameLength = 40;

// Identifier of the bill of quantities ("id" + 1); the item writer numbers on from it.
inline constexpr std::size_t kBillId = 1;

// The most digits a standard-text number (StLNo) holds.
inline constexpr std::size_t kStandardNumberDigits = 17;

}  // namespace common::norm::gaebxml
