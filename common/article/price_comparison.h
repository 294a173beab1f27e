// The price comparison of one reference article (VERGL_WND): every supplier article that REFERENZ.DBF links to
// the catalogue reference of the article shown, with its purchase price per quantity unit, and the highest
// price difference between them. GUI thread (works on the global tables C_Server and A_Server).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"

namespace common::article {

// One row of the list, in column order.
struct ComparisonRow {
  std::string reference;     // REF: NUMMER of the reference
  std::string gtin;          // EAN
  std::string supplier;      // KZ: GH_KZ of the reference
  std::string number;        // NUM: GHN
  std::string priceUnit;     // PEH: the divisor as a whole number
  std::string quantityUnit;  // MEH: the unit's text, "K.A." for an unknown code
  std::string packing;       // VMG as a whole number
  std::string unitPrice;     // EK: PRS / 100 / divisor with 2 decimals
  std::string description;   // BEZ: BZ1 / BZ2 / TYP, each trimmed
  std::string maker;         // HERST: HNAME
  std::uint32_t recno = 0;   // the article's record in ELDANORM.DBF
};

// The three difference fields, as shown: money, percent of the lowest and of the highest price.
struct PriceDifference {
  std::string money;
  std::string ofLowest;
  std::string ofHighest;
};

// Seeks the whole article number (trimmed, padded to the key) on the controlling order; an empty number finds
// nothing. The reference lookups by GH number and GTIN take it, so "N-00001" never finds "N-000010".
bool seekWholeNumber(dbf::Table& table, const std::string& number);

// The article order a reference's SCHALTER names: "1" INEAN, "2" INHSN, "3" INGHN; null for another value
// (the order in force stays).
const char* articleOrderOf(const std::string& schalter);

// Opens the index file of tag on REFERENZ.DBF, built on key (INDEX) when it is missing. False after the box.
bool openReferenceOrder(Context& context, dbf::Table& references, const char* tag, const char* key);

// The highest difference between the rows' unit prices; nothing for fewer than two rows or when the lowest
// or the highest price is 0.
std::optional<PriceDifference> priceDifference(const std::vector<ComparisonRow>& rows);

// The rows for the article with the GH number (else the GTIN) of the article window: nothing when neither
// finds a reference in C_Server (order INREFNUM, the whole number); otherwise one row per reference of the same NUMMER (order
// INNUM) whose article A_Server finds by the order its SCHALTER names (1 INEAN, 2 INHSN, 3 INGHN). A_Server
// gets its order and record back; C_Server is left in the order INNUM. Articles are found by their whole number.
std::optional<std::vector<ComparisonRow>> comparisonRows(Context& context, const std::string& ghNumber,
                                                         const std::string& gtin);

}  // namespace common::article
