// The pending article of the wholesaler import and its writer SCHREIBNEUENACZSATZ: the article record into
// ELDANORM.DBF, its raw-material record into Z_DATEN.DBF and the link to its catalogue reference in
// REFERENZ.DBF. The tables are those the run holds open exclusively (orders INEAN/INHSN/INGHN, INROH,
// INREF/INART/INALTER). GUI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/strings/string_list.h"
#include "dbf/table.h"

namespace common::import {

// Field numbers (1-based) of ELDANORM.DBF.
namespace article_field {
inline constexpr std::size_t kGhKz = 1, kEan = 2, kHsn = 3, kGhn = 4, kBz1 = 5, kBz2 = 6, kTyp = 7, kHname = 8,
                             kHkuerz = 9, kWgr = 10, kKatalog = 11, kGew = 12, kVmg = 13, kVpa = 14, kMge = 15,
                             kSMge = 16, kZMge = 17, kDMge = 18, kPkz = 19, kLpkz = 20, kPeh = 21, kPrs = 22,
                             kLprs = 23, kEprs = 24, kWaehrung = 25, kDat = 26, kPgr = 27, kRgr = 28, kRbs = 29,
                             kErbs = 30, kRkz = 31, kMatch = 32, kKpZ = 33, kKpNr = 34, kLoeFlag = 35, kHit = 36,
                             kMetaRefNr = 39;
}

// Field numbers (1-based) of Z_DATEN.DBF: the key, then four slots of eight fields.
namespace raw_field {
inline constexpr std::size_t kGhKz = 1, kKpZ = 2, kKpNr = 3;
inline constexpr std::size_t kSlots = 4, kSlotSize = 8;
// Offsets in a slot: kind, weight, basis, KZ, ZGDM, SPR, KZ_SPR, KZ_GURB.
inline constexpr std::size_t kKind = 0, kWeight = 1, kBasis = 2;
constexpr std::size_t slot(std::size_t n, std::size_t offset) { return 4 + kSlotSize * (n - 1) + offset; }
}  // namespace raw_field

// _AASATZ and _AZSATZ: one text per field of ELDANORM.DBF / Z_DATEN.DBF (element n is field n, values as
// record_values.h writes them); an empty element is not written. Pending while GH_KZ is set.
class PendingArticle {
 public:
  // New arrays, every element unset.
  void start(std::size_t articleFields, std::size_t rawFields);
  // Zero length (the end of the run).
  void clear();
  bool pending() const { return !m_article.empty() && !m_article[0].empty(); }
  // The arrays exist (an article record was met).
  bool started() const { return !m_article.empty(); }

  std::string& article(std::size_t n) { return at(m_article, n); }
  const std::string& article(std::size_t n) const;
  std::string& raw(std::size_t n) { return at(m_raw, n); }
  const std::string& raw(std::size_t n) const;
  const StringList& articleValues() const { return m_article; }
  const StringList& rawValues() const { return m_raw; }

  // What the writer has appended for this article (0: nothing yet): the article, its raw material and its
  // link; and whether the article record is complete, so that a retry after a failure writes only the rest.
  uint32_t articleRecord = 0, rawRecord = 0, linkRecord = 0;
  bool articleStored = false;

 private:
  static std::string& at(StringList& values, std::size_t n);

  StringList m_article, m_raw;
};

struct LinkOptions {
  std::string baseSupplier;  // _CGHKZ, 4 characters
  bool byVuzeCode = false;   // box 111
  std::string vuzeCode;      // edit 112, trimmed and padded to 4
};

// SCHREIBNEUENACZSATZ: appends the article record, the raw-material record (when the raw array has its
// GH_KZ and the article's RKZ is "1") and links the article to its base reference: the reference found by
// the lookup key (box 111: the VUZE code + GHN on INART, then the base code + EAN on INALTER; otherwise the
// base code + EAN on INART, then on INALTER; an attempt with a blank number is not made), unless the article's supplier already has a reference with
// that number (as ART_NUM or ALTERNATE, so that the same article written again is not linked twice), is copied with the supplier's GH_KZ, SCHALTER "3", ART_NUM := GHN, ALTERNATE := EAN; HIT of the
// base reference := 1; METAREFNR of the article := its NUMMER. False when an append or write failed (what
// was stored stays, and a retry stores only the rest); a link copy whose writes failed is deleted again.
bool SCHREIBNEUENACZSATZ(PendingArticle& article, dbf::Table& articles, dbf::Table& raw, dbf::Table& references,
                         const LinkOptions& options);

// Takes back the link copy record of references whose article did not reach ELDANORM.DBF: its text fields
// emptied and the record marked deleted, so that no lookup finds it and a later run links the article
// afresh. False when a write failed.
bool dropLink(dbf::Table& references, uint32_t record);

}  // namespace common::import
