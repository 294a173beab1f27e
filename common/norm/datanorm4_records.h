// The data records of the converter's DATANORM 4 files built from table rows, as text lines (UTF-8, CR LF
// included, every field closed by ";"): a position's T, A, B, Z and C records (positions file), its J set
// records (set file), an article's C time record (time file, and article file on request) and an article's
// A, B and Z records (article file). Layouts on datanorm_format.md ("The converter's DATANORM 4 records").
// Fields taken from texts have every ";" made ",". Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/domain/raw_materials.h"
#include "common/norm/catalogue_rows.h"

namespace common::norm::datanorm::v4 {

// A catalogue position of QOR.DBF as the positions file takes it; texts as stored.
struct Position {
  std::string number;     // LPOSNR (trimmed here)
  std::string info;       // INFO
  std::string shortText;  // KNOTIZ
  std::string preText;    // VORTEXTSUCHE's result (hint flag: option 21)
  std::string longText;   // PNOTIZ
  std::string unit;       // MEH, a two-digit code
  std::string wageGroup;  // LOHNGR
  double material = 0;    // MAT, or the bill's material sum with option 7
  double minutes = 0;     // AE, or the bill's minute sum with option 7
  std::array<PositionRawMaterial, 4> rawMaterials;  // ROHARTn, ROHGEWn
};

struct PositionOptions {
  std::string textCode = "10";     // the page's text code, trimmed; "" counts as "1"
  bool priceFromBill = false;      // 7 "Preis und Bauzeit der Kopfdaten aus Stückliste": price flag "1"
  bool infoAsShortText = false;    // 15 "Kurztext / markiert Infotext 20 Z"
  bool hints = false;              // 21 "Hinweise in Leistungstexten übernehmen"
  bool wordBreak = false;          // 22 "Kurztext laufend / markiert Wort-Trennung"
  std::size_t catalogueNumberLength = 0;       // of the catalogue's trimmed position numbers
  std::array<RawMaterialBasis, 4> quotations;  // rows 1 to 4 of ROHSTOFF.DBF
};

// The records of one position: the T records (written with the context "bei Textsammlung"), then A, B,
// a Z per raw-material slot with a kind, and C.
struct PositionRecords {
  std::vector<std::string> texts;
  std::vector<std::string> records;
};
PositionRecords positionRecords(const Position& position, const PositionOptions& options);

// The position number without its points: the key of the T and A records.
std::string textKey(std::string_view positionNumber);

// The long text as wrapped lines of at most 40 characters: pre-text, two CR LF when both are there, the
// trimmed long text, hint blocks as DELTAGS leaves them, line breaks at its end dropped; each line without
// its trailing blanks, an empty line one blank.
std::vector<std::string> longTextLines(std::string_view preText, std::string_view longText, bool hints);

// The number under which an article of the bill or of the pool is written (for "RIRE" and "DXL" its
// ownArticleNumber), and its own-data group digits.
struct ArticleNumber {
  std::string number;     // with the prefix "QOR" when one is due
  std::string mainGroup;  // "RIRE" and "DXL": character 2 of the reference number; else ""
  std::string group;      // "RIRE" and "DXL": characters 2 to 4; else ""
};
// supplier: GH_KZ; reference: M2 or NUM; linkNumber: M4 or ARTNUM; chosenSupplier: the four-character
// supplier code of the page; qorPrefix: option 18 "Prefix QOR vor DXL-Nr.", for other suppliers than the
// chosen one.
ArticleNumber articleNumber(std::string_view supplier, std::string_view reference, std::string_view linkNumber,
                            std::string_view chosenSupplier, bool qorPrefix);

// The J record of line (from 1) of the set of a position: its trimmed number, the first 15 and 28
// characters of its trimmed info text on line 1 only, the article number and the quantity in thousandths.
std::string setRecord(std::string_view positionNumber, std::string_view info, int line, std::string_view article,
                      double quantity);

// The C record of an article: basis code "1" and the minutes per 100 with hundredMinutes (option 9
// "Bauzeit 1Std.= 60 / markiert = 100 Minuten"), else "2" and the minutes per 60, in tenths.
std::string timeRecord(std::string_view article, double minutes60, double minutes100, bool hundredMinutes);

struct ArticleOptions {
  bool listPrice = false;   // 8 "Artikelpreise  Nettopreise / markiert = Listenpreise": LPRS and flag "1"
  bool change = false;      // 10 "Neuanlage / markiert = Änderung": processing code "A" in A, B and Z
  bool withTime = false;    // 26 "Bauzeit in den Artikel-Satz integrieren": the time record after B
  bool hundredMinutes = false;  // 9, for the time record
};

// The article file's records of one article (ELDANORM.DBF record, its raw material of Z_DATEN.DBF when
// RKZ is "1" and the record was found, the pool row's minutes): A, B, with withTime C, then a Z per slot
// whose kind code names a metal.
std::vector<std::string> articleRecords(const Article& article, const std::optional<std::array<ArticleRawMaterial, 4>>& raw,
                                        const ArticleNumber& number, const ArticleOptions& options, double minutes60,
                                        double minutes100);

}  // namespace common::norm::datanorm::v4
