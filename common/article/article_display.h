// What the article window shows of one article (MAT_WND:UPDATE): its numbers and texts, the price chosen by
// the window's two price boxes, discount, raw-material slots with the day's quotation and surcharge, the
// prices derived from them and the verdict on the GTIN's check digit. Pure: the record, its raw-material
// record and the quotation list in, every display text out. Any thread.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/article/article_record.h"
#include "common/domain/raw_materials.h"

namespace common::article {

struct DisplayOptions {
  bool listPrice = false;          // box 130 "Listenpreis anzeigen"
  bool noSurcharge = false;        // box 131 "kein Rohstoffzuschlag"
  bool procurementRule = true;     // the setting RohBezug: the quotation raised by 1 %
  int decimals = 2;                // the setting Nachkomma
};

struct SlotDisplay {
  std::string kind;        // "CU", "AL" ...; "" when the quotation list has no row of the slot's kind
  std::string weight;      // grams, whole
  std::string basis;       // per 100 kg
  std::string quotation;   // the day's quotation, whole; "" for 0
  std::string surcharge;   // per price unit with the decimals; "" without a share or for quotation 0
};

// The verdict on a GTIN: empty for a good or an empty one; "Längenfehler" when it has not 8 or 13
// characters, "Prüfziffer falsch" when the last one is not its check digit.
struct GtinVerdict {
  std::string text;
  bool valid = false;  // a GTIN whose check digit is right: the web search may use it
  bool beep = false;   // a GTIN was given and is wrong
};

GtinVerdict checkGtin(const std::string& gtin);

struct ArticleDisplay {
  std::string currency;            // 167–171
  std::string supplier;            // 166, as stored
  std::string wholesalerNumber;    // 100, trimmed
  std::string manufacturerNumber;  // 165, as stored
  std::string BZ1, BZ2, TYP, HNAME;  // 108–111, trimmed
  std::string packingQuantity;     // 125
  std::string gtin;                // 189, trimmed
  GtinVerdict gtinVerdict;         // 200, button 199
  std::string quantityUnit;        // the code of list 127
  std::string packingKind;         // the code of list 126
  bool hasDescription = false;     // button 190
  bool hasUrl = false;             // button 191
  std::string priceKind;           // 174
  std::string price;               // 128, per price unit
  std::string maintenanceDate;     // 178; empty for an own price
  std::string discountPercent;     // 175
  std::string discountAmount;      // 176
  std::string priceDate;           // 177
  std::optional<int> priceUnitRow;  // list 129: 0..3, nothing for a code outside "1"–"4"
  std::array<SlotDisplay, 4> rawSlots;
  std::string surcharge;           // 172, width 11; empty with box 131
  std::string pricePerUnit;        // 173, width 11: price − discount + surcharge
  std::string priceForOne;         // 179, width 11
  bool ownPrice = false;           // icon 185: an own price or own discount is set
};

// The price-kind text of a mark "1"–"5" ("Herst.Listenpreis(UVP)" ...); "k.A." for anything else.
std::string priceKindText(const std::string& mark);

// The display of article with its raw-material record (nothing when it has none) against the quotation
// list. Amounts are read back as shown, already rounded.
ArticleDisplay computeArticleDisplay(const ArticleRecord& article, const std::optional<ArticleRawMaterial>& rawMaterial,
                                     const RawMaterials& quotations, const DisplayOptions& options);

}  // namespace common::article
