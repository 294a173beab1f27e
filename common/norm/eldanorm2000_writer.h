// Records of ELDANORM 2000 article files as text lines (UTF-8, CR LF included): the header record "V", and
// the records of the articles of a run's pool (writeArticles), records in and bytes out through a
// LineOutput. GUI thread only: text records may show the record builder's boxes.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/norm/norm2000_output.h"
#include "common/norm/norm_header.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/date.h"

namespace common::norm::eldanorm2000 {

// The header record: the version's first four characters + "A", the creation date as YYYYMMDD, the article
// record kinds padded or cut to 10, entries 5, 7 to 13, 15, 16, 14.
std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view articleKinds);

// An article of ELDANORM.DBF as the article file carries it (fields as stored), with its raw-material
// entry of Z_DATEN.DBF when that was found: per slot RAk surcharge kind, RGk weight, RBk basis.
struct ArticleRawSlot {
  std::string kind, weight, basis;
};

struct Article {
  std::string EAN, HSN, GHN, BZ1, BZ2, TYP, HNAME, HKUERZ, VMG, MGE, GEW, URL, INFOLANG;
  Date PFLEGEEP, PFLEGELP, DAT;
  std::string PKZ, PRS, LPKZ, LPRS, WAEHRUNG, PEH, RKZ, GH_KZ;
  std::optional<std::array<ArticleRawSlot, 4>> raw;
};

struct ArticleOptions {
  bool listPrice = false;   // "Artikelpreise  Nettopreise / markiert = Listenpreise"
  bool link = false;        // "Link zur Herstellerseite als URL-Text (nur ELDA2000)"
  bool bothPrices = false;  // "Listen- und Nettopreise in einer Datei (nur ELDA2000)"
  bool qorPrefix = false;   // "Präfix QOR vor DXL-Nr."
  bool onlyChosen = false;  // "keine DXL-Artikel": rows of other suppliers than the chosen one left out
  bool onlyOthers = false;  // "nur DXL-Artikel": rows of the chosen supplier left out
  bool extraInfo = false;   // "Zusatz-Info (nur ELDA2000) ausgeben"
  std::string supplier;     // the chosen supplier code, four characters
  std::filesystem::path log;  // the run's log, for the record builder's findings
};

// The article of a pool row (ELDA_FIND, which reports an article it does not find); nullopt: not found.
using ArticleLookup = std::function<std::optional<Article>(const zvehnorm2000::PoolRow& row)>;

// The article file's records, per pool row whose article is found: I, H, T (link and extra information,
// text kind 6), P (the net or the list price, or both) and Z per raw-material slot with a surcharge kind.
// The progress text on owner shows the row being written. Stops with true when owner's cancel flag is set
// before a row; false as soon as out refuses a line.
// "Z" goes into articleKinds (once) for every article whose raw-material entry was found.
bool writeArticles(Context& owner, const std::vector<zvehnorm2000::PoolRow>& pool, const ArticleOptions& options,
                   const ArticleLookup& lookup, std::string& articleKinds, LineOutput& out);

}  // namespace common::norm::eldanorm2000
