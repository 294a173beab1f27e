// DATANORM 4 and 5: a supplier's article file of lines closed by CR LF, fields between ";" (field 1 the
// record kind). Version 4 has a fixed header of 128 columns; version 5 a ";" header whose field 2 is "050".
// The fields read are listed in common/norm/datanorm_format.md.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::datanorm {

inline constexpr char kHeader = 'V', kArticle = 'A', kSupplement = 'B', kRawMaterial = 'Z';

// Version 5 header: field 2.
inline constexpr std::string_view kVersion5 = "050";

// Version 4 header: eight fixed fields (first column, length).
namespace header4 {
struct Cut {
  std::size_t first, length;
};
inline constexpr Cut kCuts[] = {{1, 1}, {2, 1}, {3, 6}, {9, 40}, {49, 40}, {89, 35}, {124, 2}, {126, 3}};
inline constexpr std::size_t kDate = 3, kInformation = 4, kVersion = 7, kCurrency = 8;
}  // namespace header4

// Version 4 "A": article.
namespace article4 {
inline constexpr std::size_t kAction = 2, kNumber = 3, kTextCode = 4, kText1 = 5, kText2 = 6, kPriceKind = 7,
                             kPriceUnit = 8, kUnit = 9, kPrice = 10, kDiscountGroup = 11;
}

// Version 4 "B": the article's supplement, the line right after its "A".
namespace supplement4 {
inline constexpr std::size_t kNumber = 3, kMatch = 4, kManufacturerNumber = 5, kCatalogue = 6, kMetal = 7,
                             kMetalBasis = 8, kMetalWeight = 9, kGtin = 10, kGroup = 12, kPacking = 14;
}

// "Z" of both versions: raw-material surcharge.
namespace raw {
inline constexpr std::size_t kNumber = 3, kKind = 5, kMaterial = 6, kBasis = 7, kQuantity = 8, kWeight = 9,
                             kFactor = 10, kWeight5 = 11, kFactor5 = 12;
inline constexpr std::size_t kMandatory = 10, kMandatoryKind5 = 8;
inline constexpr std::size_t kWeightWidth = 6;
}  // namespace raw

// Version 5 header.
namespace header5 {
inline constexpr std::size_t kVersion = 2, kDate = 4, kCurrency = 5, kInformation = 6;
}

// Version 5 "A": the whole article.
namespace article5 {
inline constexpr std::size_t kNumber = 3, kText1 = 4, kText2 = 5, kUnit = 6, kPriceKind = 7, kPriceUnit = 8,
                             kPrice = 9, kDiscountGroup = 10, kGroup = 12, kMatch = 13, kManufacturerShort = 16,
                             kManufacturerNumber = 17, kGtin = 19, kPacking = 21, kCatalogue = 22, kTextCode = 23;
}

}  // namespace common::norm::datanorm
