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

// Data records. A slot of n fields repeats from its first column every size columns.
struct Slots {
  std::size_t first;
  std::size_t size;
  std::size_t count;
  constexpr std::size_t column(std::size_t slot) const { return first + (slot - 1) * size; }
};

namespace head {  // "H ": position and its first text line
inline constexpr Field kNumber{3, 11}, kTime{14, 7}, kMaterial{21, 9}, kTextKind{75, 1}, kLineNumber{76, 3},
    kText{79, 40};
inline constexpr Slots kRaw{30, 9, 4};  // code (2) and weight (7)
}  // namespace head

namespace text {  // "T": two further lines
inline constexpr Field kNumber{2, 11};
inline constexpr Slots kLines{13, 58, 2};  // kind (1), number (3), text (40), 14 blanks
inline constexpr std::size_t kLineText = 40;
}  // namespace text

namespace bill {  // "M": continuation mark and eight links
inline constexpr Field kMark{2, 1}, kNumber{3, 11};
inline constexpr Slots kLinks{14, 14, 8};  // article (8), sign (1), quantity in hundredths (5)
}  // namespace bill

namespace times {  // "E": six entries
inline constexpr Slots kEntries{2, 20, 6};  // article (8), industrial minutes (7), minutes in tenths (5)
}

namespace reference {  // "C1": one reference, then NUL
inline constexpr Field kReference{3, 24}, kNuls{27, 95};
}

namespace article {  // "A0": article texts
inline constexpr Field kGtin{3, 14}, kManufacturerNumber{17, 15}, kSupplierNumber{32, 15}, kText1{47, 27},
    kText2{74, 20}, kType{94, 20}, kNuls{114, 8};
}

namespace commercial {  // "B0": prices and units
inline constexpr Field kLinkKind{3, 1}, kLink{4, 15}, kManufacturer{19, 15}, kNuls1{34, 12}, kPacking{46, 5},
    kWeight{51, 6}, kUnitMark{57, 1}, kUnit{58, 2}, kPriceKind{60, 1}, kPriceUnit{61, 1}, kPrice{62, 8},
    kCurrency{70, 3}, kDate{73, 8}, kNuls2{85, 26}, kRawFlag{111, 1}, kNuls3{112, 10};
}

namespace raw {  // "Z0": raw material
inline constexpr Field kLinkKind{3, 1}, kLink{4, 15};
inline constexpr Slots kSlots{19, 26, 4};  // kind (2), weight (7), base (5), NUL (12)
}

}  // namespace common::norm::zvehnorm1094
