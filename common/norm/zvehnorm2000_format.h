// ZVEHNORM 2000: the catalogue exchange file of positions, texts, bills of material, construction times,
// references and raw-material quotations. Lines of fields between a separator, closed by CR LF; the byte
// layout and the fields of every record kind are in common/norm/zvehnorm2000_format.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/norm/norm2000_fields.h"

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
// The writer's table (19 fields); the ELDANORM form leaves fields 5 to 8 out of the line.
inline constexpr std::array<FieldRow, 19> kFields{{
    {1, 'A', "V", "1 Satzart"},           {5, 'A', "", "2 Version"},
    {8, 'N', "", "3 Datum"},              {10, 'A', "", "4 SatzArten"},
    {3, 'A', "", "5 Währung"},            {30, 'A', "", "6 Katalogtext"},
    {2, 'N', "", "7 Katalogart"},         {4, 'N', "", "8 Ausgabejahr"},
    {60, 'A', "", "9 Informationstext"},  {30, 'A', "", "10 Name Ursprung"},
    {13, 'N', "", "11 ILN Ursprung"},     {30, 'A', "", "12 Name Ersteller"},
    {13, 'N', "", "13 ILN Ersteller"},    {30, 'A', "", "14 Name Empfänger"},
    {13, 'N', "", "15 ILN Empfänger"},    {15, 'A', "", "16 Kundennummer"},
    {1, 'A', "DWA", "17 Betriebssystem"}, {15, 'A', "", "18 Zeichensatz"},
    {15, 'A', "", "19 Schriftart"},
}};
// Fields the ELDANORM form of the header leaves out.
inline constexpr std::size_t kFirstCatalogueField = 5, kLastCatalogueField = 8;
}  // namespace header

// "I" position: field 2 the action, 3 the kind, 4-6 the key, 7 the unit.
namespace position {
inline constexpr std::size_t kAction = 2, kKind = 3, kNumber = 4, kIln = 5, kRunning = 6, kUnit = 7;
inline constexpr std::size_t kFieldCount = 7;
inline constexpr std::string_view kStore = "S", kDelete = "L", kWorkItem = "L";
// The writer's table: the reader's seven fields, with "2000 D" also 8 switch "K" and 9 the wage group.
inline constexpr std::array<FieldRow, 9> kFields{{
    {1, 'A', "I", "1 Satzart"},        {1, 'A', "SL", "2 Verarbeitung"},     {1, 'A', "LV", "3 Schalter"},
    {14, 'A', "", "4 Leistungsnummer"}, {7, 'N', "", "5 ILN Datenersteller"}, {3, 'N', "", "6 lfd.Nummer "},
    {2, 'N', "", "7 Mengeneinheit"},   {2, 'A', "", "8 Schalter"},           {12, 'A', "", "9 Verrechnungsart"},
}};
inline constexpr std::string_view kWageGroupSwitch = "K";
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
inline constexpr std::array<FieldRow, 4> kFields{{
    {1, 'A', "T", "1 Satzart"},
    {1, 'N', "0123456789", "2 Text Schalter"},
    {245, 'A', "", "3 Text-/Dateiname"},
    {1, 'N', "0123", "4 Umbruch Schalter"},
}};
// The kinds the writer gives its texts: the short text, the repeated pre-text, the pre-text, the long text
// and an article's link and extra information.
inline constexpr std::string_view kWrittenShort = "0", kWrittenPreText = "1", kWrittenRepeat = "2",
                                  kWrittenLong = "3", kWrittenArticle = "6";
}  // namespace text

// "M" bill line: the line kind (1 article by GTIN, 2 by reference, 3 raw material or call), the number,
// the quantity.
namespace bill {
inline constexpr std::size_t kKind = 2, kNumber = 3, kQuantity = 4;
inline constexpr std::array<FieldRow, 6> kFields{{
    {1, 'A', "M", "1 Satzart"},      {1, 'N', "123", "2 Schalter"},        {14, 'N', "", "3 Artikelummer"},
    {10, 'A', "", "4 Menge"},        {1, 'N', "12", "5 Schalter Bauzeit"}, {8, 'A', "", "6 Bauzeit"},
}};
}  // namespace bill

// "C" reference with construction time.
namespace reference {
inline constexpr std::size_t kNumber = 3, kSwitch = 4, kArticle = 5, kTimeUnit = 6, kTime = 7;
inline constexpr std::size_t kFieldCount = 7;
inline constexpr std::string_view kMinutesOf60 = "1";  // field 6: the time is in units of 60 per hour
inline constexpr std::string_view kMinutesOf100 = "2";
// Field 4: the link by the wholesaler's or publisher's number.
inline constexpr std::string_view kBySupplierNumber = "3";
inline constexpr std::array<FieldRow, 7> kFields{{
    {1, 'A', "C", "1 Satzart"},         {1, 'A', "SL", "2 Verarbeitung"},      {8, 'N', "", "3 QOR-REF-Nummer"},
    {1, 'N', "123", "4 Schalter"},      {35, 'A', "", "5 Artikelummer"},       {1, 'N', "12", "6 Schalter Bauzeit"},
    {8, 'N', "", "7 Bauzeit"},
}};
}  // namespace reference

// "N" raw-material quotation: code or German name, basis.
namespace quotation {
inline constexpr std::size_t kKind = 2, kBasis = 3;
inline constexpr std::size_t kFieldCount = 3;
inline constexpr std::array<FieldRow, 3> kFields{{
    {1, 'A', "N", "1 Satzart"}, {2, 'N', "", "2 Rohstoffart"}, {6, 'N', "", "3 Notierung"},
}};
}  // namespace quotation

// "P" book values: the time unit switch, the time, the material value (field 4, or 5 when 4 is blank), the
// base value.
namespace book {
inline constexpr std::size_t kTimeUnit = 2, kTime = 3, kMaterial = 4, kMaterialAlternative = 5, kBase = 6;
inline constexpr std::size_t kMandatory = 3;
// The writer's table: 2 switch, 3 time, 4 material price, 5 base amount.
inline constexpr std::array<FieldRow, 5> kFields{{
    {1, 'A', "P", "1 Satzart"},         {1, 'N', "12", "2 Schalter"}, {10, 'N', "", "3 Bauzeit"},
    {12, 'N', "", "4 Materialpreis"},   {12, 'A', "", "5 Grundbetrag"},
}};
}  // namespace book

// "S" name: the text and, with three fields, the level ("1" chapter, "2" group); else the information text.
namespace name {
inline constexpr std::size_t kText = 2, kLevel = 3;
inline constexpr std::size_t kMandatory = 2;
inline constexpr std::string_view kChapter = "1", kGroup = "2";
inline constexpr std::array<FieldRow, 3> kFields{{
    {1, 'A', "S", "1 Satzart"}, {35, 'A', "", "2 Suchbegriff"}, {1, 'A', " 012", "3 Schalter"},
}};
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
inline constexpr std::array<FieldRow, 5> kFields{{
    {1, 'A', "Z", "1 Satzart"},         {2, 'N', "", "2 Rohstoffart"},        {12, 'N', "", "3 Gewicht in g"},
    {6, 'N', "", "4 Rohstoffbasis"},    {9, 'N', "", "5 RohstoffKorrektur"},
}};
}  // namespace slot

}  // namespace common::norm::zvehnorm2000
