// Records of ZVEHNORM and ELDANORM 01/96 files as text lines of 128 characters and CR LF (UTF-8): header
// record "V", customer control record "K", raw-material quotation record "N", and the data records of the
// positions, material-link, construction-time, reference and article files. Layout in norm0196_format.md.
// Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/norm/catalogue_rows.h"
#include "common/norm/norm_header.h"

namespace common::norm::norm0196 {

// Currency and record order of the header record of each ZVEHNORM file.
inline constexpr std::string_view kOrderPositions = "EUR111000";
inline constexpr std::string_view kOrderMaterialLinks = "EUR000100";
inline constexpr std::string_view kOrderConstructionTimes = "EUR000010";
inline constexpr std::string_view kOrderReferences = "EUR000001";

// The header record of a ZVEHNORM file with its information text (entry 1 to 4) and record order.
std::string headerRecord(const NormHeader& header, int infoEntry, std::string_view order);
// The customer control record of the ZVEHNORM files: data creator (entries 10, 9) in columns 2 to 44, data
// recipient (entries 12, 11; the GLN filled with "0") in 45 to 87, as the readers of the format take them.
std::string customerRecord(const NormHeader& header);
// The raw-material quotation record of the positions file: each quotation coded by its kind with the
// writers' code table; one without quotation or with a kind outside the table as seven "0".
std::string quotationRecord(const NormHeader& header);
// The header and customer control records of the ELDANORM article file.
std::string articleHeaderRecord(const NormHeader& header);
std::string articleCustomerRecord(const NormHeader& header);

// Data records, one 128-column line and CR LF each (UTF-8), from the rows of the tables. Text fields "padded"
// are trimmed and then blank-filled or cut, fields "as stored" keep their stored width; zero-filled numbers
// are rounded half away from zero, a negative one written as 0 and one too wide for its field as nines.

// The chosen supplier and the page options that shape the links of the pool records.
struct LinkOptions {
  std::string supplier;              // the first four characters of "Artikel-Lieferant"
  bool wholesalerLinks = false;      // "Verknüpfungen über GTIN-EAN/ markiert = VUZE/GH"
  bool timesByWholesaler = false;    // "Bauzeitverkn. über ReferenzNr. / markiert = VUZE/GH"
  bool prefixOthers = false;         // "Präfix QOR vor DXL-Nr."
};

// The slots per record of the kinds that collect several rows.
inline constexpr std::size_t kLinesPerTextRecord = 2, kLinksPerBillRecord = 4, kEntriesPerTimeRecord = 5,
                             kReferencesPerRecord = 5;

// "H": the position with its raw-material slots (a kind outside the writers' code table fills its slot as an
// empty one does).
std::string positionRecord(const CataloguePosition& position);

// "T": two lines; without a second line its half is "0000" and blanks. Line numbers above 999 read "999".
std::string textRecord(const PositionKey& key, const TextLine& first, const TextLine* second);
// The kind of the pre-text's lines: "2", or "3" when it is the pre-text written with the position before.
inline char preTextKind(bool repeated) { return repeated ? '3' : '2'; }

// "M": up to four bill lines, the rest empty links.
std::string billRecord(const PositionKey& key, std::span<const BillLine> lines);

// "E" and "C1": up to five rows of the article pool, the rest empty entries.
std::string timeRecord(std::span<const PoolRow> rows, const LinkOptions& options);
std::string referenceRecord(std::span<const PoolRow> rows, const LinkOptions& options);

// "A1", "B" and "Z" of an article found for a pool row. listPrices: the list price with price kind "1"
// instead of the net price with "3"; today (DDMMYYYY) stands for a missing price date.
std::string articleRecord(const PoolRow& row, const Article& article, const LinkOptions& options);
std::string priceRecord(const PoolRow& row, const Article& article, const LinkOptions& options, bool listPrices,
                        std::string_view today);
std::string rawMaterialRecord(const PoolRow& row, const Article& article,
                              const std::array<ArticleRawMaterial, 4>& slots, const LinkOptions& options);

}  // namespace common::norm::norm0196
