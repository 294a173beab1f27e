// The table rows from which the 01/96, 10/94 and 1987 writers build their records: a catalogue position
// (QOR.DBF), its bill lines (MATFIND.DBF), the run's article pool (VERGLEICH.DBF) and an article with its raw
// material (ELDANORM.DBF, Z_DATEN.DBF). Text fields as the tables store them (UTF-8, trailing blanks kept
// where a record writes them as stored), number fields as numbers. Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common::norm {

// A position's key: LPOSNR, ILN (7), LFDNR (3).
struct PositionKey {
  std::string number;
  std::string iln;
  std::string running;
};

// A raw-material slot of a position: ROHARTn and ROHGEWn (a number as text).
struct PositionRawMaterial {
  std::string kind;
  std::string weight;
};

struct CataloguePosition {
  PositionKey key;
  std::string info;   // INFO
  double minutes = 0;   // AE
  double material = 0;  // MAT
  std::array<PositionRawMaterial, 4> rawMaterials;
};

// A bill line of the position: M2 (the line's whole number, 14) and M7 (quantity).
struct BillLine {
  std::string article;
  double quantity = 0;
};

// A row of the article pool: GH_KZ (4), NUM (14), SCHALT ("1" GTIN, "3" wholesaler number), ARTNUM (15),
// AE60 (minutes per unit).
struct PoolRow {
  std::string supplier;
  std::string number;
  std::string linkKind;
  std::string linkNumber;
  double minutes = 0;
};

// An article's raw-material slot of Z_DATEN.DBF: RAn (2), RGn, RBn (numbers as text).
struct ArticleRawMaterial {
  std::string kind;
  std::string weight;
  std::string base;
};

// An article of ELDANORM.DBF; GEW, VMG, LPRS and PRS are numbers as text (prices in hundredths), DAT is
// YYYYMMDD or empty.
struct Article {
  std::string ean, hsn, ghn, bz1, bz2, typ, hname;
  std::string date;
  std::string weight, packing, unit, priceUnit, listPrice, netPrice, currency;
  std::string rawFlag;  // RKZ
  std::string supplier;  // GH_KZ
  std::string metaReference;  // METAREFNR
};

// A wrapped text line of a position: its kind ("1" long text; the pre-text's kind as the format says), its
// number and its text.
struct TextLine {
  char kind = '1';
  int number = 0;
  std::string text;
};
// The lines of a position: the pre-text's lines with preTextKind, then the long text's with kind "1",
// numbered on from 1, trailing blanks removed.
std::vector<TextLine> textLines(const std::vector<std::string>& preText, const std::vector<std::string>& longText,
                                char preTextKind);

// The catalogue's own supplier codes: "RIRE" and the publisher's "DXL ".
bool ownSupplier(std::string_view supplier);
// The widest catalogue article reference; a longer bill-line number is an article's GTIN.
inline constexpr std::size_t kCatalogueReferenceWidth = 8;
// The own supplier's number of a bill line's article: characters 2 to 7 of a catalogue reference; for a
// line that names its article by GTIN, the article's link number without surrounding blanks, as for any
// other supplier (the characters of a GTIN name its maker, not the article).
std::string ownArticleNumber(std::string_view reference, std::string_view linkNumber);
// The number of a pool row's link in the wholesaler-number form: ownArticleNumber of NUM for an own
// supplier, else the wholesaler number without surrounding blanks.
std::string linkNumber(const PoolRow& row, std::string_view wholesalerNumber, std::string_view supplier);

}  // namespace common::norm
