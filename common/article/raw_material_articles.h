// The article list by raw-material kind (KABEL_WND): the first supplier's articles of the article master
// whose first raw-material slot holds one kind, as rows for the surcharge calculator, and their sort keys.
// GUI thread; the tables belong to the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbf/table.h"

namespace common::article {

struct RawMaterialArticleRow {
  std::string description;         // BZ1 + " " + BZ2 + " " + TYP without blanks
  std::string weight;              // RG1 as a number
  std::string priceUnit;           // the divisor of PEH: 1, 10, 100, 1000
  std::string basis;               // RB1 as a number
  std::string wholesalerNumber;    // GHN
  std::string gtin;                // EAN
  std::string manufacturerNumber;  // HSN
  std::string packingQuantity;     // VMG
};

// Walks articles in stored order from its first record until the end or the first record of another
// supplier than the first one; lists each article with RKZ "1" whose raw-material record (sought on rawData's
// controlling order INROH) has RA1 = "0" + kindRow ("1"–"4"). An empty kindRow lists nothing. Moves both
// tables' pointers.
std::vector<RawMaterialArticleRow> rawMaterialArticles(dbf::Table& articles, dbf::Table& rawData,
                                                       const std::string& kindRow);

// Sorts the rows ascending by the key of the list column ("BEZ", "CU", "PE", "BAS", "GH", "EAN", "HST"; "VPM"
// and others leave them as they are): texts in Windows-1252 order, a key that begins a longer one first,
// equal keys keeping their order. Weights and price units are padded on the left, so they sort by size.
void sortRawMaterialArticles(std::vector<RawMaterialArticleRow>& rows, std::string_view column);

}  // namespace common::article
