// ZVEHNORM 2000: the catalogue exchange file of positions, texts, bills of material, construction times,
// references and raw-material quotations. Lines of fields between a separator, closed by CR LF; the byte
// layout and the fields of every record kind are in common/norm/zvehnorm2000_format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace common::norm::zvehnorm2000 {

// A file shorter than this is refused before its first line.
inline constexpr uint64_t kMinimumFileSize = 100;
// A longer line arrives in pieces of this many bytes, each taken as a record of its own.
inline constexpr std::size_t kMaxLineLength = 5000;
// The separator until the header names its own (the header's second character).
inline constexpr char kDefaultSeparator = ';';
// The record kinds a header may list (field 4).
inline constexpr std::string_view kKnownKinds = "CIMNPSTXZ";
// The versions of header field 2.
inline constexpr std::string_view kVersionA = "2000A";
inline constexpr std::string_view kVersionC = "2000C";
// Header field 18 in upper case: the lines after the header are Windows-1252, not code page 850.
inline constexpr std::string_view kAnsiMark = "ANSI";

// Record kinds: the first character of a line.
inline constexpr char kHeader = 'V';
inline constexpr char kPosition = 'I';
inline constexpr char kText = 'T';
inline constexpr char kBillLine = 'M';
inline constexpr char kReference = 'C';
inline constexpr char kRawMaterialQuotation = 'N';
inline constexpr char kBookValues = 'P';
inline constexpr char kName = 'S';
inline constexpr char kKeyCheck = 'X';
inline constexpr char kRawMaterialSlot = 'Z';

// Header fields (1-based; field 1 is the kind).
namespace header {
inline constexpr std::size_t kVersion = 2, kDate = 3, kKinds = 4, kCurrency = 5, kCatalogueText = 6,
                             kCatalogue = 7, kYear = 8, kInformation = 9, kOriginatorName = 10,
                             kOriginatorIln = 11, kProducerName = 12, kProducerIln = 13, kRecipientName = 14,
                             kRecipientIln = 15, kCustomer = 16, kOs = 17, kEncoding = 18, kSa = 19;
inline constexpr std::size_t kMandatory = 10;
}  // namespace header

// "I" position: field 2 the action, 3 the kind, 4-6 the key, 7 the unit.
namespace position {
inline constexpr std::size_t kAction = 2, kKind = 3, kNumber = 4, kIln = 5, kRunning = 6, kUnit = 7;
inline constexpr std::size_t kFieldCount = 7;
inline constexpr std::string_view kStore = "S", kDelete = "L", kWorkItem = "L";
}  // namespace position

// "T" text piece: the text kind, the piece, the break switch.
namespace text {
inline constexpr std::size_t kKind = 2, kPiece = 3, kBreak = 4;
inline constexpr std::size_t kFieldCount = 4;
// Text kinds.
inline constexpr char kShort = '0', kLong = '1', kPreviousLong = '2', kPositionNote = '3', kPreNote = '4',
                      kLongOfPosition = '5';
// Break switches.
inline constexpr char kEnd = '0', kJoin = '1', kLineBreak = '2', kParagraph = '3';
}  // namespace text

// "M" bill line: the line kind (1 article by GTIN, 2 by reference, 3 raw material or call), the number,
// the quantity.
namespace bill {
inline constexpr std::size_t kKind = 2, kNumber = 3, kQuantity = 4;
}  // namespace bill

// "C" reference with construction time.
namespace reference {
inline constexpr std::size_t kNumber = 3, kSwitch = 4, kArticle = 5, kTimeUnit = 6, kTime = 7;
inline constexpr std::size_t kFieldCount = 7;
inline constexpr std::string_view kMinutesOf60 = "1";  // field 6: the time is in units of 60 per hour
}  // namespace reference

// "N" raw-material quotation: code or German name, basis.
namespace quotation {
inline constexpr std::size_t kKind = 2, kBasis = 3;
inline constexpr std::size_t kFieldCount = 3;
}  // namespace quotation

// "P" book values: the time unit switch, the time, the material value (field 4, or 5 when 4 is blank), the
// base value.
namespace book {
inline constexpr std::size_t kTimeUnit = 2, kTime = 3, kMaterial = 4, kMaterialAlternative = 5, kBase = 6;
inline constexpr std::size_t kMandatory = 3;
}  // namespace book

// "S" name: the text and, with three fields, the level ("1" chapter, "2" group); else the information text.
namespace name {
inline constexpr std::size_t kText = 2, kLevel = 3;
inline constexpr std::size_t kMandatory = 2;
}  // namespace name

// "X" key check: the position's key.
namespace keycheck {
inline constexpr std::size_t kNumber = 2, kIln = 3, kRunning = 4;
inline constexpr std::size_t kMandatory = 4;
}  // namespace keycheck

// "Z" raw-material slot of the position: code, weight, basis, correction.
namespace slot {
inline constexpr std::size_t kKind = 2, kWeight = 3, kBasis = 4, kCorrection = 5;
inline constexpr std::size_t kMandatory = 3;
}  // namespace slot

}  // namespace common::norm::zvehnorm2000
