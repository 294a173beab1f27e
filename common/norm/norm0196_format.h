// The 01/96 block format of ZVEHNORM and ELDANORM files: blocks of 128 columns and CR LF, the record kind in
// column 1, fields at fixed columns. The columns of every ZVEHNORM 01/96 record kind are here as data, with
// the byte layout in common/norm/norm0196_format.md.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace common::norm::norm0196 {

inline constexpr std::size_t kBlockLength = 130;   // 128 columns and CR LF
inline constexpr std::size_t kColumns = 128;
inline constexpr std::size_t kMinimumBlocks = 2;  // ZVEHNORM 01/96: header and control record

// Field types: A text, N digits (leading zeros), 2 digits with two implied decimals (N2), D date DDMMYYYY,
// F flag "0"/"1", R reserved (blank).
struct Column {
  std::string_view name;
  std::size_t first;   // 1-based
  std::size_t length;
  char type;
};

// Repeated slots: count slots of size columns from first on, each laid out as fields (first relative to the
// slot, 1-based).
struct Slots {
  std::size_t first;
  std::size_t size;
  std::size_t count;
  std::span<const Column> fields;
  // The first column of field in slot i (1-based).
  constexpr std::size_t column(std::size_t slot, const Column& field) const {
    return first + (slot - 1) * size + field.first - 1;
  }
};

namespace header {  // "V"
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kDate{"Datum", 2, 8, 'D'}, kInfo1{"Informationstext", 10, 30, 'A'},
    kInfo2{"Informationstext 2", 40, 30, 'A'}, kOriginator{"Urheber", 70, 30, 'A'}, kCurrency{"Währung", 100, 3, 'A'},
    kFlags{"Satzfolge", 103, 6, 'F'}, kReserved{"frei", 109, 16, 'R'}, kVersion{"Version", 125, 4, 'A'};
inline constexpr std::array kColumns{kKind, kDate, kInfo1, kInfo2, kOriginator, kCurrency, kFlags, kReserved, kVersion};
// The flags of the record kinds N, H, T, M, E, C, in this order.
inline constexpr std::string_view kFlagKinds = "NHTMEC";
}  // namespace header

namespace control {  // "K"
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kIln{"ILN", 2, 13, 'A'}, kName{"Name", 15, 30, 'A'},
    kIln2{"ILN Empfänger", 45, 13, 'A'}, kName2{"Name Empfänger", 58, 30, 'A'}, kCatalogueKind{"Katalogart", 88, 2, 'A'},
    kYear{"Jahr", 90, 2, 'N'}, kCatalogueText{"Katalogtext", 92, 30, 'A'}, kReserved{"frei", 122, 7, 'R'};
inline constexpr std::array kColumns{kKind, kIln, kName, kIln2, kName2, kCatalogueKind, kYear, kCatalogueText, kReserved};
}  // namespace control

namespace quotation {  // "N": ten slots of code and base quotation
inline constexpr Column kCode{"Rohstoff", 1, 2, 'N'}, kBasis{"Basis", 3, 5, 'N'};
inline constexpr std::array kSlotFields{kCode, kBasis};
inline constexpr Slots kSlots{2, 7, 10, kSlotFields};
inline constexpr std::array kColumns{Column{"Satzart", 1, 1, 'A'}, Column{"Notierungen", 2, 70, 'S'},
                                     Column{"frei", 72, 57, 'R'}};
}  // namespace quotation

namespace head {  // "H"
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kMarker{"Neu/Alt", 2, 1, 'A'}, kReserved1{"frei", 3, 1, 'R'},
    kNumber{"Positionsnummer", 4, 14, 'A'}, kIln{"ILN", 18, 7, 'A'}, kRunning{"Laufende Nummer", 25, 3, 'A'},
    kInfo{"Info", 28, 20, 'A'}, kTime{"Bauzeit", 48, 7, '2'}, kMaterial{"Material", 55, 8, '2'},
    kReserved2{"frei", 99, 30, 'R'};
inline constexpr Column kRawCode{"Rohstoff", 1, 2, 'N'}, kRawWeight{"Gewicht", 3, 7, 'N'};
inline constexpr std::array kRawFields{kRawCode, kRawWeight};
inline constexpr Slots kRaw{63, 9, 4, kRawFields};
inline constexpr std::array kColumns{kKind, kMarker, kReserved1, kNumber, kIln, kRunning, kInfo, kTime, kMaterial,
                                     Column{"Rohstoffe", 63, 36, 'S'}, kReserved2};
}  // namespace head

namespace text {  // "T": two lines
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kNumber{"Positionsnummer", 2, 14, 'A'}, kIln{"ILN", 16, 7, 'A'},
    kRunning{"Laufende Nummer", 23, 3, 'A'}, kBreak1{"Umbruch 1", 26, 1, 'A'}, kReserved{"frei", 27, 13, 'R'},
    kBreak2{"Umbruch 2", 40, 1, 'A'}, kKind1{"Textart 1", 41, 1, 'A'}, kLine1{"Zeile 1", 42, 3, 'N'},
    kText1{"Text 1", 45, 40, 'A'}, kKind2{"Textart 2", 85, 1, 'A'}, kLine2{"Zeile 2", 86, 3, 'N'},
    kText2{"Text 2", 89, 40, 'A'};
inline constexpr std::array kColumns{kKind,  kNumber, kIln,   kRunning, kBreak1, kReserved, kBreak2,
                                     kKind1, kLine1,  kText1, kKind2,   kLine2,  kText2};
}  // namespace text

namespace bill {  // "M": the position's key and four slots of lines
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kNumber{"Positionsnummer", 2, 14, 'A'}, kIln{"ILN", 16, 7, 'A'},
    kRunning{"Laufende Nummer", 23, 3, 'A'}, kReserved{"frei", 26, 19, 'R'};
inline constexpr Column kLineKind{"Schalter", 1, 1, 'A'}, kArticle{"Artikelnummer", 2, 14, 'A'},
    kQuantity{"Menge", 16, 6, '2'};
inline constexpr std::array kSlotFields{kLineKind, kArticle, kQuantity};
inline constexpr Slots kSlots{45, 21, 4, kSlotFields};
inline constexpr std::array kColumns{kKind, kNumber, kIln, kRunning, kReserved, Column{"Zeilen", 45, 84, 'S'}};
}  // namespace bill

namespace times {  // "E": five slots of construction times
inline constexpr Column kSwitch{"Schalter", 1, 1, 'A'}, kArticle{"Artikelnummer", 2, 14, 'A'}, kTime{"Zeit", 16, 7, '2'};
inline constexpr std::array kSlotFields{kSwitch, kArticle, kTime};
inline constexpr Slots kSlots{2, 22, 5, kSlotFields};
inline constexpr std::array kColumns{Column{"Satzart", 1, 1, 'A'}, Column{"Zeiten", 2, 110, 'S'},
                                     Column{"frei", 112, 17, 'R'}};
}  // namespace times

namespace reference {  // "C": five slots of references
inline constexpr Column kSwitch{"Schalter", 1, 1, 'A'}, kNumber{"Artikelnummer", 2, 8, 'A'},
    kWholesaler{"GH-Artikelnummer", 10, 15, 'A'};
inline constexpr std::array kSlotFields{kSwitch, kNumber, kWholesaler};
inline constexpr Slots kSlots{3, 24, 5, kSlotFields};
inline constexpr std::array kColumns{Column{"Satzart", 1, 1, 'A'}, Column{"frei", 2, 1, 'R'},
                                     Column{"Referenzen", 3, 120, 'S'}, Column{"frei", 123, 6, 'R'}};
// A wholesaler number beginning with this is the catalogue's own number, stored without it.
inline constexpr std::string_view kOwnPrefix = "QOR";
}  // namespace reference

// ELDANORM 01/96: header and control record as far as they differ, articles (A), commercial data (B), raw
// material (Z) and prices (P).
namespace eldanorm {

namespace header {  // "V": eight record-kind flags where ZVEHNORM has the currency and six flags
inline constexpr Column kFlags{"Satzfolge", 100, 8, 'F'}, kReserved{"frei", 108, 17, 'R'};
inline constexpr std::array kColumns{norm0196::header::kKind,   norm0196::header::kDate,       norm0196::header::kInfo1,
                                     norm0196::header::kInfo2,  norm0196::header::kOriginator, kFlags,
                                     kReserved,                 norm0196::header::kVersion};
inline constexpr std::size_t kArticleFlag = 1, kRawMaterialFlag = 8;
}  // namespace header

namespace control {  // "K"
inline constexpr std::array kColumns{norm0196::control::kKind, norm0196::control::kIln, norm0196::control::kName,
                                     norm0196::control::kIln2, norm0196::control::kName2, Column{"frei", 88, 41, 'R'}};
}  // namespace control

namespace article {  // "A"
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kMark{"Bearbeitung", 2, 1, 'A'}, kGtin{"EAN", 3, 14, 'A'},
    kManufacturerNumber{"Herstellernummer", 17, 15, 'A'}, kSupplierNumber{"GH-Artikelnummer", 32, 15, 'A'},
    kText1{"Bezeichnung 1", 47, 27, 'A'}, kText2{"Bezeichnung 2", 74, 20, 'A'}, kType{"Typ", 94, 20, 'A'},
    kManufacturer{"Hersteller", 114, 15, 'A'};
inline constexpr std::array kColumns{kKind, kMark, kGtin, kManufacturerNumber, kSupplierNumber, kText1, kText2, kType,
                                     kManufacturer};
inline constexpr std::string_view kDeleted = "9";
}  // namespace article

namespace commercial {  // "B"
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kReserved1{"frei", 2, 1, 'R'}, kLinkKind{"Verknüpfungsart", 3, 1, 'A'},
    kLink{"Verknüpfung", 4, 15, 'A'}, kReserved2{"frei", 19, 17, 'R'}, kGroup{"WGR", 36, 4, 'A'},
    kCatalogue{"KATALOG", 40, 7, 'A'}, kWeight{"GEW", 47, 6, 'N'}, kQuantity{"VMG", 53, 5, 'N'}, kPacking{"VPA", 58, 2, 'N'},
    kUnit{"MGE", 60, 2, 'A'}, kUnitKind{"S_MGE", 62, 1, 'N'}, kUnitCount{"Z_MGE", 63, 3, 'N'},
    kUnitDimension{"D_MGE", 66, 2, 'N'}, kPriceKind{"Preisart", 68, 1, 'A'}, kPriceUnit{"PEH", 69, 1, 'A'},
    kPrice{"Preis", 70, 8, 'N'}, kCurrency{"Währung", 78, 3, 'A'}, kDate{"Preisdatum", 81, 8, 'D'},
    kPriceGroup{"PGR", 89, 3, 'A'}, kDiscountGroup{"RGR", 92, 4, 'A'}, kDiscount{"RBS", 96, 4, 'N'},
    kReserved3{"frei", 100, 18, 'R'}, kRawFlag{"RKZ", 118, 1, 'A'}, kMatch{"MATCH", 119, 10, 'A'};
inline constexpr std::array kColumns{kKind,     kReserved1, kLinkKind,  kLink,    kReserved2,     kGroup,
                                     kCatalogue, kWeight,   kQuantity,  kPacking, kUnit,          kUnitKind,
                                     kUnitCount, kUnitDimension, kPriceKind, kPriceUnit, kPrice, kCurrency,
                                     kDate,     kPriceGroup, kDiscountGroup, kDiscount, kReserved3, kRawFlag,
                                     kMatch};
inline constexpr std::string_view kNetPrice = "3";
}  // namespace commercial

namespace raw {  // "Z": the article's link number and four raw-material slots
inline constexpr Column kKind{"Satzart", 1, 1, 'A'}, kReserved1{"frei", 2, 2, 'R'}, kLink{"Verknüpfung", 4, 15, 'A'},
    kReserved2{"frei", 123, 6, 'R'};
inline constexpr Column kCode{"RA", 1, 2, 'N'}, kWeight{"RG", 3, 7, 'N'}, kBasis{"RB", 10, 5, 'N'}, kFlag{"KZ", 15, 1, 'N'},
    kValue{"ZGDM", 16, 4, 'N'}, kSurcharge{"SPR", 20, 5, 'N'}, kSurchargeFlag{"KZ_SPR", 25, 1, 'N'},
    kBasisFlag{"KZ_GURB", 26, 1, 'N'};
inline constexpr std::array kSlotFields{kCode, kWeight, kBasis, kFlag, kValue, kSurcharge, kSurchargeFlag, kBasisFlag};
inline constexpr Slots kSlots{19, 26, 4, kSlotFields};
inline constexpr std::array kColumns{kKind, kReserved1, kLink, Column{"Rohstoffe", 19, 104, 'S'}, kReserved2};
}  // namespace raw

namespace prices {  // "P": three price blocks, read by the price maintenance
inline constexpr Column kNumberKind{"Nummernart", 1, 1, 'A'}, kNumber{"Nummer", 2, 15, 'A'}, kPriceKind{"Preisart", 17, 1, 'A'},
    kPriceUnit{"PEH", 18, 1, 'A'}, kPrice{"Preis", 19, 8, 'N'}, kCurrency{"Währung", 27, 3, 'A'}, kDate{"Datum", 30, 8, 'D'},
    kReserved{"frei", 38, 5, 'R'};
inline constexpr std::array kBlockFields{kNumberKind, kNumber, kPriceKind, kPriceUnit, kPrice, kCurrency, kDate, kReserved};
inline constexpr Slots kBlocks{3, 42, 3, kBlockFields};
inline constexpr std::array kColumns{Column{"Satzart", 1, 1, 'A'}, Column{"frei", 2, 1, 'R'},
                                     Column{"Preisblöcke", 3, 126, 'S'}};
}  // namespace prices

}  // namespace eldanorm

}  // namespace common::norm::norm0196
