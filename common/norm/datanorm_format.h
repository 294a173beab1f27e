// DATANORM 4 catalogue files (page: datanorm_format.md): one record a line, fields separated by ";", the
// record kind in the first character of field 1. A header ("V") may also come in fixed columns without any
// ";". The catalogue reader (common/import/datanorm4_import.h) takes these kinds: "T" position texts, "A"
// positions or articles, "B" copper weights or packing quantities, "C" working times, "Z" raw-material
// surcharges, "J" set lines (only in a file named "DATASETS.xxx"); "K" is passed over. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/strings/string_list.h"

namespace common::norm::datanorm4 {

inline constexpr std::string_view kSeparator = ";";
inline constexpr std::size_t kMaxLineLength = 300;  // longer lines arrive in pieces of 300 characters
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

}  // namespace common::norm::datanorm4
