// ZVEHNORM 10/94 and ELDANORM 05/90: blocks of 128 columns and CR LF in code page 850, the record kind in
// column 1; empty fields are NUL bytes where the layout says so. The byte layout of every record is in
// common/norm/zvehnorm1094_format.md.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::zvehnorm1094 {

inline constexpr std::size_t kColumns = 128;
inline constexpr std::size_t kBlockLength = 130;  // 128 columns and CR LF

inline constexpr char kHeader = 'V';
inline constexpr char kCustomer = 'K';
inline constexpr char kQuotation = 'N';

// The fill of an empty field.
inline constexpr char kEmptyFill = '\0';
inline constexpr std::string_view kNul{"\0", 1};  // the same as a FixedRecord fill

// A field: first column (1-based) and width.
struct Field {
  std::size_t first;
  std::size_t length;
};

namespace header {  // "V"
inline constexpr Field kDate{2, 8}, kInfo{10, 60}, kCopyright{70, 30}, kCurrency{100, 3};
}

namespace control {  // "K"
inline constexpr Field kCreatorIln{2, 13}, kCreatorName{15, 30}, kRecipientIln{45, 13}, kRecipientName{58, 30},
    kCatalogueKind{88, 2}, kYear{90, 2}, kCatalogueText{92, 30};
}

namespace quotation {  // "N": four groups of the raw material's number and its basis, then NUL
inline constexpr Field kGroups{2, 28}, kNuls{30, 42};
inline constexpr std::size_t kGroupLength = 7, kBasisLength = 5;
}

}  // namespace common::norm::zvehnorm1094
