/*
 * Lists the column names of three import tables in the order of the header's enums, because the
 * readers address a column by its place.
 */
#include "common/import/catalogue/article_fields.h"

#include <iterator>

namespace common::import {

RunFields articleFields() {
  static constexpr const char* kNames[] = {
      "LOE_FLAG", "EAN",   "HSN",   "GHN", "GH_KZ", "METAREFNR", "KP_NR", "KP_Z", "BZ1",     "BZ2",      "TYP",
      "HNAME",    "HKUERZ", "VMG",  "MGE", "S_MGE", "Z_MGE",     "D_MGE", "GEW",  "RGR",     "PGR",      "WGR",
      "VPA",      "KATALOG", "PRS", "LPRS", "PKZ",  "LPKZ",      "WAEHRUNG", "DAT", "PEH",   "RBS",      "MATCH",
      "RKZ"};
  // Compares the count only: two swapped names would still compile and mix up their columns.
  static_assert(std::size(kNames) == kArticleFieldCount);
  return RunFields(std::vector<std::string>(std::begin(kNames), std::end(kNames)));
}

RunFields referenceFields() { return RunFields({"NUMMER", "SCHALTER", "HIT", "ALTERNATE"}); }

RunFields rawFields() {
  std::vector<std::string> names{"GH_KZ", "KP_Z", "KP_NR"};
  // RG of slot 2 lands at place 12, as rawSlotField computes it: 2 + 1 + 1 * 8 + 1.
  for (std::size_t slot = 1; slot <= kRawSlotCount; ++slot) {
    for (const char* field : {"RA", "RG", "RB", "KZ", "ZGDM", "SPR", "KZ_SPR", "KZ_GURB"}) {
      names.push_back(field + std::to_string(slot));
    }
  }
  return RunFields(std::move(names));
}

}  // namespace common::import
