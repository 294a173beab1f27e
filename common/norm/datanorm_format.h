// DATANORM 4 and 5: a supplier's article file. Lines of fields between ";" closed by CR LF, the record kind in
// field 1; a DATANORM 4 header may instead be one line of fixed columns. The fields read here are in
// common/norm/datanorm_format.md; the price records ("P") are DATPREIS records (datpreis_format.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/strings/string_list.h"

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

// The price unit (PEH) of a price-unit code: its whole part + 1 ("0" per 1 gives "1" ... "3" per 1000 "4"),
// as text for any number the code field holds.
std::string priceUnitOfCode(double code);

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

// The catalogue records of DATANORM 4 (common/import/catalogue/datanorm4_import.h, page section "DATANORM 4
// catalogue files"): "T" position texts, "A" positions or articles, "B" copper weights or packing
// quantities, "C" working times, "Z" raw-material surcharges, "J" set lines (only in a file named
// "DATASETS.xxx"); "K" is passed over. The header may be ";"-separated (8 fields) or in fixed columns.
namespace common::norm::datanorm::catalogue {

using datanorm::kMaxLineLength;
using datanorm::kSeparator;

inline constexpr uint64_t kMinimumFileSize = 100;
inline constexpr std::string_view kSetFileName = "DATASETS";  // the last 12 characters of the path begin so

// What the reader writes into new records of the catalogue tables.
inline constexpr std::string_view kCatalogue = "01";                 // KATALOG
inline constexpr std::string_view kCatalogueIln = "4399900";         // ILN of new positions
inline constexpr std::string_view kRunningNumber = "000";            // LFDNR of positions and set lines
inline constexpr std::string_view kNoManufacturer = "0000000000000"; // KP_Z of articles and raw material

namespace header {
inline constexpr std::size_t kFields = 8;  // mandatory and exact
inline constexpr std::size_t kDate = 3;    // DDMMYY as read; "20" + YY + MM + DD after rewriting
inline constexpr std::size_t kInformation = 4;
inline constexpr std::size_t kVersion = 7;  // "04"
inline constexpr std::size_t kCurrency = 8;
}  // namespace header

// Fields of the data records by number.
namespace text {  // T
inline constexpr std::size_t kNumber = 3, kFirstFlag = 5, kFirstLine = 7, kSecondFlag = 8, kSecondLine = 10;
}
namespace item {  // A
inline constexpr std::size_t kNumber = 3, kText = 5, kType = 6, kPriceKind = 7, kPriceUnit = 8, kUnit = 9,
                             kPrice = 10;
}
namespace weight {  // B
inline constexpr std::size_t kNumber = 3, kKind = 7, kBasis = 8, kWeight = 9, kPacking = 14;
}
namespace time {  // C
inline constexpr std::size_t kNumber = 4, kKind = 6, kMinutes = 7;
}
namespace surcharge {  // Z
inline constexpr std::size_t kNumber = 3, kSlot = 4, kKind = 6, kBasis = 7, kWeight = 9, kFactor = 10;
inline constexpr std::size_t kWeightWidth = 6;
}
namespace set {  // J
inline constexpr std::size_t kPosition = 3, kArticle = 9, kQuantity = 10;
}

// The field counts of a data record kind: at least minimum (exactly, for exact), at most maximum while the
// field-count abort of the import dialog is on; the warning texts without their count line.
struct FieldCounts {
  char kind;
  std::size_t minimum;
  bool exact;
  std::size_t maximum;
  std::string_view minimumText;
};

inline constexpr FieldCounts kFieldCounts[] = {
    {'T', 7, false, 10, "Die 7 Felder in Satzart T sind Muss-Felder !"},
    {'A', 10, false, 13, "Die 10 Felder in Satzart A sind Muss-Felder !"},
    {'B', 10, false, 16, "Die 10 Felder in Satzart B sind Muss-Felder !"},
    {'C', 7, false, 13, "Die 7 Felder in Satzart C sind Muss-Felder !"},
    {'Z', 10, false, 10, "10 Felder in Satzart Z sind Muss-Felder !"},
    {'J', 10, true, 10, "Die ersten 10 Felder in DATASET-Satzart J sind Muss-Felder !"},
};

// The counts of kind (one of kFieldCounts).
const FieldCounts& fieldCounts(char kind);

// The eight fields of a fixed-column header (a "V" line without ";"): kind, -, date DDMMYY (columns 3-8),
// information text (9-48), -, -, version (124-125), currency (126-128); what the line lacks is empty.
StringList fixedHeader(std::string_view line);

// The header date DDMMYY as YYYYMMDD with the century 20.
std::string headerDate(std::string_view ddmmyy);

// The number a field begins with: an optional sign, digits, an optional point and digits (leading blanks
// passed over); 0 when it begins otherwise.
double leadingNumber(std::string_view field);

// The position number of a text record: characters 1-2 + "." + 3-4 + "." + the last 2 ("010210" gives
// "01.02.10").
std::string textPositionNumber(std::string_view number);

// The raw-material code of a surcharge kind: "CU" "01", "AL" "02", any other "00".
std::string surchargeKindCode(std::string_view kind);

}  // namespace common::norm::datanorm::catalogue
