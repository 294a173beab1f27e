// DATANORM 4 and 5: a supplier's article file. Lines of fields between ";" closed by CR LF, the record kind in
// field 1; a DATANORM 4 header may instead be one line of fixed columns. The fields read here are in
// common/norm/datanorm_format.md; the price records ("P") are DATPREIS records (datpreis_format.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace common::norm::datanorm {

inline constexpr std::size_t kMaxLineLength = 300;
inline constexpr std::string_view kSeparator = ";";

// Record kinds: the first character of a line.
inline constexpr char kHeader = 'V', kArticle = 'A', kArticleMore = 'B', kPrice = 'P', kRawMaterial = 'Z';

// Price kind of the "A" and "P" records: "2" is a net price, any other a list price.
inline constexpr std::string_view kNetPrice = "2";

namespace v4 {

// The fixed-column header (a "V" line without ";"): columns first to last (1-based) of its 8 fields.
namespace header {
struct Columns {
  std::size_t first, last;
};
inline constexpr Columns kFields[] = {{1, 1}, {2, 2}, {3, 8}, {9, 48}, {49, 88}, {89, 123}, {124, 125}, {126, 128}};
inline constexpr std::size_t kDate = 3, kText1 = 4, kText2 = 5, kText3 = 6, kVersion = 7, kCurrency = 8;
inline constexpr std::string_view kVersionText = "04";  // field 7
// Field 3, the date, is DDMMYY; the century is 20.
}  // namespace header

// "A": article number, texts, price kind, price-unit code ("0" per 1 ... "3" per 1000), unit, price in
// hundredths, discount group.
namespace article {
inline constexpr std::size_t kAction = 2, kNumber = 3, kTextCode = 4, kText1 = 5, kText2 = 6, kPriceKind = 7,
                             kPriceUnit = 8, kUnit = 9, kPrice = 10, kDiscountGroup = 11;
inline constexpr std::size_t kFields = 10;  // a shorter record is passed over
inline constexpr std::string_view kDeleted = "L";  // field 2
}  // namespace article

// "B": article number, match code, manufacturer's number, catalogue reference, metal (code: above 0 copper
// data, "1" weight per 100, else per 1000; basis; weight), GTIN, product group, packing quantity (14 fields).
namespace more {
inline constexpr std::size_t kNumber = 3, kMatchCode = 4, kManufacturerNumber = 5, kCatalogue = 6, kMetal = 7,
                             kMetalBasis = 8, kMetalWeight = 9, kGtin = 10, kGroup = 12, kPacking = 14;
}  // namespace more

}  // namespace v4

namespace v5 {

// The header: "V;050;<one character>;YYYYMMDD;currency;information text;...".
namespace header {
inline constexpr std::size_t kVersion = 2, kDate = 4, kCurrency = 5, kText = 6;
inline constexpr std::string_view kVersionText = "050";
}  // namespace header

// "A": article number, price kind, price unit as a quantity (1, 10, 100, 1000), price in hundredths.
namespace article {
inline constexpr std::size_t kNumber = 3, kText1 = 4, kText2 = 5, kUnit = 6, kPriceKind = 7, kPriceUnit = 8,
                             kPrice = 9, kDiscountGroup = 10, kGroup = 12, kMatchCode = 13, kManufacturerShort = 16,
                             kManufacturerNumber = 17, kGtin = 19, kPacking = 21, kCatalogue = 22, kTextCode = 23;
inline constexpr std::size_t kFields = 9;
}  // namespace article

}  // namespace v5

// "Z" of both versions: raw-material surcharge. Version 4 takes kind "4" (weight × factor / 100), version 5
// kind "3" (basis in hundredths in field 9, weight = quantity × weight × factor / 1000).
namespace raw {
inline constexpr std::size_t kNumber = 3, kKind = 5, kMaterial = 6, kBasis = 7, kQuantity = 8, kWeight = 9,
                             kFactor = 10, kWeight5 = 11, kFactor5 = 12;
inline constexpr std::size_t kMandatory = 10, kMandatoryKind5 = 8;  // fields; kind "5" needs 8
inline constexpr std::size_t kWeightWidth = 6;                      // characters of field 9
}  // namespace raw

}  // namespace common::norm::datanorm
