// ELDANORM 01/96 blocks for the tests of the article imports, built field by field: header, customer
// control record, article (A), commercial data (B), raw material (Z) and a block of any other kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/common/import/block_fixture.h"

namespace testing_support {

namespace eldanorm0196_blocks {
namespace f = common::norm::norm0196;
namespace e = common::norm::norm0196::eldanorm;
using common::StringList;
using common::norm::FixedRecord;

// Builds 01/96 blocks as StringLists. Each function starts from a new FixedRecord, puts the kind
// letter in its kind column and the values in the columns the norm constants name, then returns
// the record. No state is shared, so blocks can be built and combined in any order. The commercial
// and raw blocks both default to the link N-00001, so a test with another article number passes
// its own. The header date runs day, month, year: 15012026 is 15 January 2026.
inline StringList headerBlock(const std::string& flags) {
  FixedRecord r;
  put(r, kKindColumn, "V");
  put(r, f::header::kDate, "15012026");
  put(r, f::header::kInfo1, "Artikeldaten");
  put(r, e::header::kFlags, flags);
  put(r, f::header::kVersion, "0196");
  return r.record();
}

inline StringList controlBlock(const std::string& iln = "4012345000008") {
  FixedRecord r;
  put(r, kKindColumn, "K");
  put(r, f::control::kIln, iln);
  put(r, f::control::kName, "Demo-Hersteller GmbH");
  put(r, f::control::kIln2, "4399901000000");
  return r.record();
}

inline StringList articleBlock(const std::string& gtin, const std::string& number, const std::string& mark = "N") {
  FixedRecord r;
  put(r, kKindColumn, "A");
  put(r, e::article::kMark, mark);
  put(r, e::article::kGtin, gtin);
  // At most four characters of the GTIN go in: 4012345000011 gives HSN-4012, so articles with the
  // same first four digits share this number. An empty GTIN gives HSN-.
  put(r, e::article::kManufacturerNumber, "HSN-" + gtin.substr(0, std::min<std::size_t>(gtin.size(), 4)));
  put(r, e::article::kSupplierNumber, number);
  put(r, e::article::kText1, "Mantelleitung grün");
  put(r, e::article::kText2, "Ring 100 m");
  put(r, e::article::kType, "NYM-J 3X1,5");
  put(r, e::article::kManufacturer, "Demo");
  return r.record();
}

inline StringList commercialBlock(const std::string& priceKind, const std::string& price, const std::string& date,
                           const std::string& linkKind = "3", const std::string& link = "N-00001") {
  FixedRecord r;
  put(r, kKindColumn, "B");
  put(r, e::commercial::kLinkKind, linkKind);
  put(r, e::commercial::kLink, link);
  put(r, e::commercial::kGroup, "W1");
  put(r, e::commercial::kWeight, "000000");
  put(r, e::commercial::kQuantity, "00100");
  put(r, e::commercial::kPacking, "01");
  put(r, e::commercial::kUnit, "13");
  put(r, e::commercial::kPriceKind, priceKind);
  put(r, e::commercial::kPriceUnit, "3");
  put(r, e::commercial::kPrice, price);
  put(r, e::commercial::kCurrency, "EUR");
  put(r, e::commercial::kDate, date);
  put(r, e::commercial::kDiscount, "1000");
  put(r, e::commercial::kRawFlag, "1");
  put(r, e::commercial::kMatch, "NYMJ315");
  return r.record();
}

// Fills four slots whatever the length of slots: missing ones get code 00 and weight 0000000,
// pairs after the fourth are dropped. With one pair, slots 2 to 4 hold zeros but still the basis
// 00150.
inline StringList rawBlock(const std::vector<std::pair<std::string, std::string>>& slots, const std::string& link = "N-00001") {
  FixedRecord r;
  put(r, kKindColumn, "Z");
  put(r, e::raw::kLink, link);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto [code, weight] = i < slots.size() ? slots[i] : std::pair<std::string, std::string>{"00", "0000000"};
    // The vector counts from 0, the slots of the block from 1.
    put(r, e::raw::kSlots, i + 1, e::raw::kCode, code);
    put(r, e::raw::kSlots, i + 1, e::raw::kWeight, weight);
    put(r, e::raw::kSlots, i + 1, e::raw::kBasis, "00150");
  }
  return r.record();
}

inline StringList otherBlock(const std::string& kind) {
  FixedRecord r;
  put(r, kKindColumn, kind);
  return r.record();
}

}  // namespace eldanorm0196_blocks

}  // namespace testing_support
