// The bill-of-material engine (STUECKLISTE): evaluates the bill of material of one catalogue position and
// prices each line's article for the chosen wholesaler. Every price the suite shows, prints or exports
// comes from here.
//
// Tables: the global table objects of the context, opened by the caller with these orders (see
// common/calc/calculation_tables.h): H_Server QOR.DBF (INPOS), M_Server MATERIAL.DBF (INMAT), E_Server
// BAUZEIT.DBF (INBAU), C_Server REFERENZ.DBF (INREF), A_Server ELDANORM.DBF (INEAN, INHSN and INGHN open;
// the lookup chooses), Z_Server Z_DATEN.DBF (INROH); in display mode P_Server, the freshly created
// P_TEMP.DBF. A lookup in a table that is not open finds nothing. The evaluation moves the pointers of
// MATERIAL, BAUZEIT, REFERENZ, ELDANORM and Z_DATEN and leaves them where it ended; QOR.DBF is back on its
// record. Called positions are recorded with their call data, never evaluated: the engine does not recurse.
//
// Writes: display mode appends one P_TEMP row per line (ADD_REC, each group of fields under LOCK "R") and
// may store a call quantity in MENGE_REK of MATERIAL.DBF (GETREKURLPOS). List mode writes no table.
// Messages go to the owner: an article not found, a missing raw-material record, a differing call
// quantity, and the lock and append questions. GUI thread only; other programs may share the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/calc/p_temp_row.h"
#include "common/calc/raw_material_surcharge.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::calc {

// The arguments of MAT_FIND; the defaults are those of an omitted argument.
struct MatFindOptions {
  // LPOSNR of the position (compared at its field width); empty: the current record of QOR.DBF.
  std::string positionNumber{};
  // true: list mode, rows returned and no table written; false: display mode into P_TEMP.DBF.
  bool listMode = false;
  // The wholesaler (GH_KZ, 4 characters) whose articles are used.
  std::string wholesaler = "DXL ";
  // The construction-time factor as the user sees it ("1,5"); its numeric value is applied.
  std::string factor = "1";
  // Price from the list price LPRS.
  bool listPrice = false;
  // No raw-material surcharge.
  bool noSurcharge = false;
  // List rows identify articles by their GTIN first (elements 1 and 20).
  bool gtinFirst = false;
};

// One line in list mode: the 21 elements of the row array, in their order.
struct BillListRow {
  std::string article;      // 1: GH_KZ + " " + trimmed GHN (gtinFirst: trimmed EAN, else GHN); "" without article
  double quantity = 0;      // 2: MENGE, 4 places
  double minutes = 0;       // 3: AE60 × factor × MENGE, 2 places (factor 1 for user-changed times)
  std::string description;  // 4: BZ1
  std::string type;         // 5: TYP
  double price = 0;         // 6: the line price (ELDA_FIND)
  double unitMinutes = 0;   // 7: AE60 × factor, 2 places
  std::array<SurchargeSlot, 4> rawMaterials;  // 8/9, 14/15, 16/17, 18/19: kind and weight of slots 1-4
  std::string number;                         // 10: NUMMER without trailing blanks
  std::string referenceKind;                  // 11: SCHALTER of the reference row used
  std::string referenceArticle;               // 12: ART_NUM of that row without trailing blanks
  double ae100 = 0;                           // 13: AE100 as stored
  std::string gtin;                           // 20: trimmed EAN (gtinFirst: trimmed GHN, else EAN); "" without article
  double unitPrice = 0;                       // 21: price ÷ MENGE, 4 places; 0 when either is 0
};

struct MatFindResult {
  bool linesFound = false;        // the position has lines (display mode: the object itself was answered)
  std::vector<BillListRow> rows;  // list mode only, one per line not deleted, in the order of INMAT
};

// The search of ELDA_FIND.
struct ArticleSearch {
  std::string kind;  // "1" GTIN (INEAN), "2" manufacturer's number (INHSN), "3" wholesaler's number (INGHN)
  std::string key;   // wholesaler code (4 characters) + number; matched as a prefix, trailing blanks removed
  bool listPrice = false;
  bool noSurcharge = false;
};

struct ArticleResult {
  double linePrice = 0;  // quantity × net price ÷ price unit, with surcharge, rounded to the decimals
  std::optional<RawMaterialSurcharge> surcharge;  // when one was computed
  std::uint32_t recno = 0;                        // the article's record; 0 when none was found
  // The article's fields as stored; blank when none was found.
  std::string supplier, gtin, manufacturerNumber, wholesalerNumber, description, type;
};

// The converter's pricing rule for ELDA_FIND: the own price EPRS wins also over list prices; an empty
// chosen price field (when no own price is set) and an article not found are handed to report(title, text)
// instead of a box; price units count as basicPriceUnit (common/domain/units.h); raw materials are named by
// the converter's code table.
struct ConverterPricing {
  std::function<void(const std::string& title, const std::string& text)> report;
  std::string linePosition;  // LPOSNR of the bill line priced, for the text of an article not found
};

// The reference of a catalogue article reference (REFERENZ.DBF, order INREF): among the rows of GH_KZ1
// "RIRE" with the line's NUMMER and KATALOG (both at field width), the first of the supplier (GH_KZ at
// field width), else the first found. references stands on it; nothing when none is found or the table is
// not open.
std::optional<std::uint32_t> chooseReference(dbf::Table* references, const std::string& number,
                                             const std::string& catalogue, const std::string& supplier);

// The form of P_TEMP.DBF the display mode fills and of the price units its articles are divided by: the
// viewer's table with EL_PREIS_A and PREISEINHEIT, or the basic edition's table without EL_PREIS_A and
// its price units without a range (basicPriceUnit, common/domain/units.h).
enum class BillEdition { Viewer, Basic };

class STUECKLISTE {
 public:
  explicit STUECKLISTE(Context& context, BillEdition edition = BillEdition::Viewer)
      : m_context(context), m_edition(edition) {}

  // Evaluates the lines of a position (see the file comment). Gives no rows when MATERIAL.DBF is not open,
  // when the position has no lines and for a position number longer than LPOSNR (14 characters). The bill
  // switch of the context does not stop it. When ELDANORM.DBF has no records, no line looks up an article
  // (price 0, no message per line). A value that P_TEMP.DBF does not take is reported once per run (error
  // box "Stückliste"); the rest of the line is written.
  MatFindResult MAT_FIND(Prompter& owner, const MatFindOptions& options = {});

  // Finds and prices one article for a line of `quantity` units. row: the line's P_TEMP row in display
  // mode (the article's texts, units and prices are written there), null in list mode. An unknown search
  // kind gives price 0 silently; an article not found the information box "Datenbank (ELDAFIND)" and price
  // 0, or with the setting NullWert ± one unit of the last decimal place.
  // With converter, its rule holds (see ConverterPricing) and row must be null.
  ArticleResult ELDA_FIND(Prompter& owner, const ArticleSearch& search, double quantity, PTempRow* row,
                          const ConverterPricing* converter = nullptr);

  // True when the last MAT_FIND met a construction time the user changed (STCKL of BAUZEIT.DBF); the
  // property _LESTCKL.
  bool LESTCKL() const { return m_changedTimes; }

 private:
  struct Line;
  // The lines of the position from the current one of lines on, read under one read scope.
  static std::vector<Line> readLines(dbf::Table& lines, const std::string& position);
  void evaluateLine(Prompter& owner, const MatFindOptions& options, const Line& line, MatFindResult& result);
  void writeLineFields(Prompter& owner, const Line& line, PTempRow& row);

  Context& m_context;
  BillEdition m_edition;
  bool m_changedTimes = false;
  bool m_lookUpArticles = true;  // ELDANORM.DBF holds articles
  bool m_refusedWrite = false;   // a P_TEMP value was refused in this run
};

}  // namespace common::calc
