// One article of ELDANORM.DBF and its raw-material record of Z_DATEN.DBF as the article window reads them:
// every field as stored (character fields blank-padded, dates as yyyymmdd or "", memos whole).
// GUI thread; the tables belong to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dbf/table.h"

namespace common::article {

struct ArticleRecord {
  std::string GH_KZ, GHN, EAN, HSN, BZ1, BZ2, TYP, HNAME;
  std::string VMG, VPA, MGE, PEH, PKZ, LPKZ;
  std::string PRS, LPRS, EPRS, RBS, ERBS;  // prices in hundredths of the currency, discounts of a percent
  std::string WAEHRUNG, DAT, PFLEGEEP, PFLEGELP;
  std::string RKZ, KP_Z, KP_NR;
  std::string INFOLANG, URL;
};

// One slot of a raw-material record: RAn (kind code), RGn (grams per price unit), RBn (basis per 100 kg).
struct RawMaterialSlotData {
  std::string kind, weight, basis;
};

struct ArticleRawMaterial {
  std::uint32_t recno = 0;
  std::array<RawMaterialSlotData, 4> slotData;  // not "slots": a Qt keyword
};

// The current record of articles; fields that cannot be read are blank.
ArticleRecord readArticleRecord(const dbf::Table& articles);

// Seeks the article's GH_KZ + KP_Z + KP_NR, as stored, on the controlling order of rawData (INROH) and
// reads the record found; nothing when there is none or rawData is null. Moves rawData's pointer.
std::optional<ArticleRawMaterial> findRawMaterial(dbf::Table* rawData, const ArticleRecord& article);

}  // namespace common::article
