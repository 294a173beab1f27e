// Records of ZVEHNORM 10/94 and ELDANORM 05/90 files as the bytes of one block, CR LF included, always in
// code page 850; empty fields NUL where the format says so. Layout in zvehnorm1094_format.md. Pure functions;
// any thread.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/norm/catalogue_rows.h"
#include "common/norm/norm_header.h"

namespace common::norm::zvehnorm1094 {

// The header record of a ZVEHNORM file with its information text (entry 1 to 4).
std::string headerRecord(const NormHeader& header, int infoEntry);
// The header record of the ELDANORM 05/90 article file.
std::string articleHeaderRecord(const NormHeader& header);
// The customer control record of the ZVEHNORM files and of the article file.
std::string customerRecord(const NormHeader& header);
std::string articleCustomerRecord(const NormHeader& header);
// The raw-material quotation record of the positions file.
std::string quotationRecord(const NormHeader& header);


// Data records from the rows of the tables. Text fields "padded" are trimmed and blank-filled or cut;
// zero-filled numbers are rounded half away from zero, a negative one written as 0 (a bill quantity carries
// its sign) and one too wide for its field as nines.

inline constexpr std::size_t kEntriesPerTimeRecord = 6;

// "H": the position with its raw-material slots (a kind outside the writers' code table is NUL like an empty
// one) and its first text line (kind "1", "001" and blanks without any text).
std::string positionRecord(const CataloguePosition& position, const TextLine* firstLine);
// The kind of the pre-text's lines: "2", or "1" when it is the pre-text written with the position before.
inline char preTextKind(bool repeated) { return repeated ? '1' : '2'; }
// "T": lines 2, 3, ... two per record; without a second line its half is NUL x 4 and blanks.
std::string textRecord(std::string_view positionNumber, const TextLine& first, const TextLine* second);
// "M": the position's bill lines, eight links per record; every record of more than eight lines is marked
// "1" but a last one filled with empty links.
std::vector<std::string> billRecords(std::string_view positionNumber, std::span<const BillLine> lines);
// "E": up to six rows of the article pool, the rest NUL.
std::string timeRecord(std::span<const PoolRow> rows);
// "C1": one row's reference; wholesalerLinks: the link number of the chosen supplier (no prefix) instead
// of the stored link.
std::string referenceRecord(const PoolRow& row, bool wholesalerLinks, std::string_view supplier);
// "A0", "B0" and "Z0" of an article found for a pool row. listPrices: the list price with price kind "1"
// instead of the net price with "3".
std::string articleRecord(const Article& article);
std::string priceRecord(const PoolRow& row, const Article& article, bool listPrices);
std::string rawMaterialRecord(const PoolRow& row, const std::array<ArticleRawMaterial, 4>& slots);

}  // namespace common::norm::zvehnorm1094
