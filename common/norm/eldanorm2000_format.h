// ELDANORM 2000: a supplier's article file (identity, texts and units, prices, match code, raw-material
// data). Lines of fields between a separator, closed by CR LF; the fields of every record kind are in
// common/norm/eldanorm2000_format.md.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/norm/norm2000_fields.h"

namespace common::norm::eldanorm2000 {

// A longer line arrives in pieces of this many bytes, each taken as a line of its own.
inline constexpr std::size_t kMaxLineLength = 300;
// The version in header columns 3-7 (field 2); the header's column 2 is the separator.
inline constexpr std::string_view kVersion2000 = "2000A";
// Header field 14 in upper case: the lines after the header are Windows-1252, not code page 850.
inline constexpr std::string_view kAnsiMark = "ANSI";

// Record kinds: the first character of a line.
inline constexpr char kHeader = 'V', kIdentity = 'I', kTexts = 'H', kPrice = 'P', kDiscount = 'R',
                      kMatchCode = 'S', kRawMaterial = 'Z';

namespace header {
inline constexpr std::size_t kVersion = 2, kDate = 3, kKinds = 4, kInformation = 5, kOriginatorName = 6,
                             kOriginatorIln = 7, kProducerName = 8, kProducerIln = 9, kRecipientName = 10,
                             kRecipientIln = 11, kCustomer = 12, kOs = 13, kEncoding = 14, kSa = 15;
// From this count on the header's fields 2 to 6 are booked.
inline constexpr std::size_t kBooked = 6;
// The creator key part: the first characters of field 6.
inline constexpr std::size_t kCreatorLength = 13;
}  // namespace header

// "I": action ("L" deleted), GTIN, manufacturer's number, supplier's article number.
namespace identity {
inline constexpr std::size_t kAction = 2, kGtin = 3, kManufacturerNumber = 4, kSupplierNumber = 5;
inline constexpr std::string_view kDeleted = "L";
inline constexpr std::array<FieldRow, 5> kFields{{
    {1, 'A', "I", "1 Satzart"},           {1, 'A', "SL", "2 Verarbeitung"}, {14, 'A', "", "3 GTIN (EAN)"},
    {35, 'A', "", "4 Hersteller Nummer"}, {15, 'A', "", "5 Großh.Nummer"},
}};
}  // namespace identity

// "H": texts, units and groups.
namespace texts {
inline constexpr std::size_t kText1 = 2, kText2 = 3, kType = 4, kManufacturer = 5, kManufacturerShort = 6,
                             kPackaging = 7, kUnit = 8, kUnitKind = 10, kUnitCount = 11, kUnitDimension = 12,
                             kWeight = 13, kDiscountGroup = 14, kProductGroup = 17, kPackagingKind = 18;
inline constexpr std::array<FieldRow, 18> kFields{{
    {1, 'A', "H", "1 Satzart"},
    {35, 'A', "", "2 Bezeichnung 1"},
    {35, 'A', "", "3 Bezeichnung 2"},
    {35, 'A', "", "4 Typ-Bezeichnung"},
    {35, 'A', "", "5 Herstellername"},
    {10, 'A', "", "6 Herst.Kürzel"},
    {8, 'N', "", "7 Verpackungsmenge"},
    {2, 'N', "", "8 Mengeneinheit 1"},
    {8, 'N', "", "9 Auslaufdatum"},
    {1, 'N', "12", "10 Schalter Multi/Div"},
    {6, 'N', "", "11 Zahlenwert"},
    {2, 'N', "", "12 Mengeneinheit 2"},
    {6, 'N', "", "13 Gewicht g kl.MaßEH"},
    {4, 'A', "", "14 Herst.Rabattgruppe"},
    {4, 'A', "", "15 Großh.Rabattgruppe"},
    {4, 'A', "", "16 Preisgruppe"},
    {8, 'A', "", "17 Warengruppe"},
    {2, 'N', "", "18 Verpackungsart"},
}};
// An empty description 2 or type goes out as this.
inline constexpr std::string_view kEmptyText = "-";
}  // namespace texts

// "P": price kind ("4" net price, else list price), price, currency, date YYYYMMDD, price unit, discount.
namespace price {
inline constexpr std::size_t kKind = 2, kPrice = 3, kCurrency = 4, kDate = 5, kUnit = 6, kDiscount = 7;
inline constexpr std::size_t kMandatory = 6;
inline constexpr std::string_view kNetPrice = "4";
// A stored flag "0" goes out as these; an empty currency as kDefaultCurrency.
inline constexpr std::string_view kListPrice = "1", kUnsetFlag = "0", kDefaultCurrency = "EUR";
inline constexpr std::array<FieldRow, 7> kFields{{
    {1, 'A', "P", "1 Satzart"},          {1, 'N', "12345", "2 Preiskennzeichen"}, {10, 'N', "", "3 Materialpreis"},
    {3, 'N', "", "4 Währung"},           {8, 'N', "", "5 Datum gültig ab"},       {1, 'N', "1234", "6 Preiseinheit"},
    {5, 'N', "", "7 Rabattsatz"},
}};
}  // namespace price

// "R": discount group (field 3) and raw-material flag (field 5, "1" with raw-material data).
namespace discount {
inline constexpr std::size_t kGroup = 3, kRawFlag = 5;
}

// "S": match code.
namespace match {
inline constexpr std::size_t kCode = 2;
}

// "Z": raw material: code, basis (field 7), weight (field 8).
namespace raw {
inline constexpr std::size_t kKind = 2, kBasis = 7, kWeight = 8;
// Fields 3 and 4 as the writer sets them: an amount, on the basis.
inline constexpr std::string_view kAmount = "W", kOnBasis = "B";
inline constexpr std::array<FieldRow, 9> kFields{{
    {1, 'A', "Z", "1 Satzart"},          {2, 'N', "", "2 zuschlagart"},  {1, 'A', "PW", "3 Schalter Währung/Prozent"},
    {1, 'A', "BK", "4 Schalter Basis/ kumuliert"}, {6, 'N', "", "5 Prozentsatz"}, {8, 'N', "", "6 Betrag"},
    {6, 'N', "", "7 Rohstoffbasis"},     {8, 'N', "", "8 Gewicht in g"}, {6, 'N', "", "9 Sprunggröße"},
}};
}  // namespace raw

}  // namespace common::norm::eldanorm2000
