// The fields of ELDANORM.DBF, REFERENZ.DBF and Z_DATEN.DBF that the article readers (ELDANORM 2000 and 01/96)
// read and write, as places in their RunFields.
#pragma once

#include <cstddef>

#include "common/import/catalogue/run_fields.h"

namespace common::import {

// ELDANORM.DBF.
enum ArticleField : std::size_t {
  kLoeFlag, kEan, kHsn, kGhn, kGhKz, kMetaRefNr, kKpNr, kKpZ, kBz1, kBz2, kTyp, kHname, kHkuerz, kVmg, kMge,
  kSMge, kZMge, kDMge, kGew, kRgr, kPgr, kWgr, kVpa, kKatalog, kPrs, kLprs, kPkz, kLpkz, kWaehrung, kDat, kPeh,
  kRbs, kMatch, kRkz, kArticleFieldCount
};
RunFields articleFields();

// REFERENZ.DBF.
enum ReferenceField : std::size_t { kNummer, kSchalter, kHit, kAlternate };
RunFields referenceFields();

// Z_DATEN.DBF: the article's key, then per raw-material slot 1-4 its fields.
enum RawField : std::size_t { kRawGhKz, kRawKpZ, kRawKpNr };
enum RawSlotField : std::size_t { kRa, kRg, kRb, kKz, kZgdm, kSpr, kKzSpr, kKzGurb, kRawSlotFields };
inline constexpr std::size_t kRawSlotCount = 4;
RunFields rawFields();
// The place of field of slot (1-4).
constexpr std::size_t rawSlotField(std::size_t slot, RawSlotField field) {
  return kRawKpNr + 1 + (slot - 1) * kRawSlotFields + field;
}

}  // namespace common::import
