/*
 * Evaluates a position's bill of material line by line, either into one P_TEMP row per line or
 * into returned list rows. MAT_FIND seeks the first line, readLines copies the whole group into
 * memory, and evaluateLine then looks up the construction time, the article and its price for each
 * copy. The lines are copied first because evaluation moves table pointers and may store a value
 * in the table being walked. The run flags for changed times, refused writes and article lookup
 * are set anew by MAT_FIND, so evaluateLine depends on being called from it.
 */
#include "common/calc/bill_of_material.h"

#include "common/calc/called_positions.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

constexpr long kPositionWidth = 14;   // LPOSNR
constexpr long kWholesalerWidth = 4;  // GH_KZ
// The wholesaler code of the catalogue's own reference rows in REFERENZ.DBF.
constexpr const char* kReferenceCatalogue = "RIRE";

// Turns a table that is not open into null, the form in which the lookups here take an absent
// table.
dbf::Table* openTable(const TableObject& table) { return SERVER_OK(table) ? table.get() : nullptr; }

// Kind and weight of each surcharge slot into the row's raw-material columns.
void writeSlotKinds(PTempFields& row, const RawMaterialSurcharge& surcharge) {
  const std::array<int, 4> places = rawMaterialPlaces(surcharge);
  for (std::size_t n = 0; n < places.size(); ++n) {
    // Places count from 0 and column names from 1, so a slot with place 0 goes to EL_ROHART1 and
    // EL_ROHGEW1.
    const std::string column = std::to_string(places[n] + 1);
    row.putString("EL_ROHART" + column, surcharge.slotSurcharges[n].kind);
    row.putString("EL_ROHGEW" + column, surcharge.slotSurcharges[n].weight);
  }
}

}  // namespace

// A copy of one record, independent of the table pointer. Number and catalogue keep their stored
// blanks because they are joined into index keys and compared at field width; recno leads back to
// the record.
struct STUECKLISTE::Line {
  std::string position;  // LPOSNR as stored
  std::string kind;      // SCHALTER
  std::string number;    // NUMMER as stored
  std::string catalogue;
  std::string called;  // LPOSNR_REK; "" when it is blank or "0"
  std::string note;    // KNOTIZ
  double quantity = 0;
  double callQuantity = 0;
  std::uint32_t recno = 0;
};

MatFindResult STUECKLISTE::MAT_FIND(Prompter& owner, const MatFindOptions& options) {
  // Reset before the first return, so that a run that finds nothing does not report the flags of
  // the run before.
  m_changedTimes = false;
  m_refusedWrite = false;
  MatFindResult result;
  if (!SERVER_OK(m_context.tables.M_Server)) return result;
  dbf::Table& lines = *m_context.tables.M_Server;
  dbf::Table* catalogue = openTable(m_context.tables.H_Server);
  // An article table without records would answer every line with the box of an article not found.
  const dbf::Table* articles = openTable(m_context.tables.A_Server);
  m_lookUpArticles = articles && articles->recordCount() > 0;

  std::string position = options.positionNumber;
  if (position.empty() && catalogue) position = fieldText(*catalogue, "LPOSNR");
  // A longer number cut to the field width would find another position's lines.
  if (alltrim(position).empty() || static_cast<long>(len(rtrim(position))) > kPositionWidth) return result;
  // Padding puts the variant suffix at its place in the key: "01.02" gets nine blanks before ILN
  // follows. The walk in readLines also compares with this padded form.
  position = padr(position, kPositionWidth);
  // In display mode the seek starts at the lines of the shown variant of the position.
  const std::string suffix =
      catalogue ? fieldText(*catalogue, "ILN") + fieldText(*catalogue, "LFDNR") + fieldText(*catalogue, "KATALOG")
                : std::string();
  if (!seekKey(&lines, options.listMode ? position : position + suffix)) return result;
  result.linesFound = true;

  // The lines are read in one go, the evaluation (which may ask the user) comes after, on each line.
  for (const Line& line : readLines(lines, position)) {
    // Puts MATERIAL back on this line, since GETREKURLPOS and the later read of MENGE_REK work on
    // the current record. If the record cannot be reached the run ends, keeping the rows gathered
    // so far.
    if (!lines.goTo(line.recno)) break;
    evaluateLine(owner, options, line, result);
  }
  // The flag collects refusals over all lines, which gives one box per run instead of one per
  // value.
  if (m_refusedWrite) {
    owner.error("Stückliste", "Nicht alle Werte der Stückliste passen in die Tabelle P_TEMP.DBF !\r\n"
                              "Die angezeigten Summen sind unvollständig.");
  }
  return result;
}

std::vector<STUECKLISTE::Line> STUECKLISTE::readLines(dbf::Table& lines, const std::string& position) {
  std::vector<Line> found;
  const dbf::Table::ReadScope scope(lines);
  // Only LPOSNR ends the walk, so the lines of later variants of the position follow.
  while (!lines.eof() && fieldText(lines, "LPOSNR") == position) {
    if (!lines.deleted()) {
      Line line;
      line.position = position;
      line.kind = fieldText(lines, "SCHALTER");
      line.number = fieldText(lines, "NUMMER");
      line.catalogue = fieldText(lines, "KATALOG");
      line.called = fieldText(lines, "LPOSNR_REK");
      // Blank and "0" both become empty, so that later code can test called.empty() alone. A real
      // number keeps its stored width.
      if (alltrim(line.called) == "0" || alltrim(line.called).empty()) line.called.clear();
      line.note = fieldText(lines, "KNOTIZ");
      line.quantity = fieldNumber(lines, "MENGE");
      line.callQuantity = fieldNumber(lines, "MENGE_REK");
      line.recno = lines.recno();
      found.push_back(std::move(line));
    }
    if (!lines.skip(1)) break;
  }
  return found;
}

void STUECKLISTE::evaluateLine(Prompter& owner, const MatFindOptions& options, const Line& line,
                               MatFindResult& result) {
  GlobalTables& tables = m_context.tables;
  const bool display = !options.listMode;
  // In list mode the row gets a null table, so the write calls below can stay the same for both
  // modes.
  PTempRow row(owner, m_context.waiter(), display ? openTable(tables.P_Server) : nullptr, m_refusedWrite);
  if (display && row.append()) writeLineFields(owner, line, row);

  BillListRow listRow;
  const double factor = val(options.factor);
  dbf::Table* times = openTable(tables.E_Server);
  // Without a construction time the time fields of the list row stay 0 and the article is still
  // priced.
  if (seekKey(times, line.number + line.catalogue)) {
    const bool changed = fieldLogical(*times, "STCKL");
    m_changedTimes = m_changedTimes || changed;
    const double ae100 = fieldNumber(*times, "AE100");
    const double ae60 = fieldNumber(*times, "AE60");
    row.write([&](PTempFields& p) {
      // Unless the user changed the times, the real time is derived from the factored AE100, not
      // from AE60. With AE100 10, factor 1.5 and quantity 2 this gives 15.00, then 9.00, then
      // 18.000 for the line. Changed times are taken as stored, without factor.
      const double industrial = changed ? ae100 : round(ae100 * factor, 2);
      const double real = changed ? ae60 : round(industrial * 0.6, 2);
      p.putNumber("E_AE100", industrial);
      p.putNumber("E_AE60", real);
      p.putNumber("E_AE60S", round(real * line.quantity, 3));
      p.putNumber("E_RECNO", times->recno());
    });
    const double scale = changed ? 1 : factor;
    // The line time is rounded once, after the multiplication, so it can differ from unit time
    // times quantity: AE60 0.37, factor 1.1 and quantity 10 give 4.07, while the unit time shows
    // 0.41.
    listRow.minutes = round(ae60 * scale * line.quantity, 2);
    listRow.unitMinutes = round(ae60 * scale, 2);
    listRow.ae100 = ae100;
  }

  // The code must fill its four characters, because the number follows it directly in the search
  // key and chooseReference compares it with the stored GH_KZ.
  const std::string wholesaler = padr(options.wholesaler, kWholesalerWidth);
  PTempRow* articleRow = display ? &row : nullptr;
  ArticleResult article;
  // Kind "1" carries the article's number in the line itself and needs no reference row.
  if (line.kind == "1") {
    if (m_lookUpArticles) {
      article = ELDA_FIND(owner, {"1", wholesaler + line.number, options.listPrice, options.noSurcharge},
                          line.quantity, articleRow);
    }
    row.write([&](PTempFields& p) {
      if (article.surcharge) writeSlotKinds(p, *article.surcharge);
      p.putNumber("EL_RECNO", article.recno);
    });
  } else if (line.kind == "2") {
    // Kind "2" goes through REFERENZ. The row chosen there supplies the search kind, the supplier
    // and the article number; the supplier may differ from the requested wholesaler when that one
    // has no row. Without a reference the price stays 0 and no EL_ fields are written here.
    if (const std::optional<std::uint32_t> reference = chooseReference(openTable(tables.C_Server), line.number, line.catalogue, wholesaler)) {
      const dbf::Table& references = *tables.C_Server;
      const std::string kind = fieldText(references, "SCHALTER");
      const std::string supplier = fieldText(references, "GH_KZ");
      const std::string articleNumber = fieldText(references, "ART_NUM");
      const std::string alternate = fieldText(references, "ALTERNATE");
      row.write([&](PTempFields& p) {
        p.putString("C_SCHALTER", kind);
        p.putString("C_GH", supplier);
        p.putString("C_ART_NUM", articleNumber);
        p.putString("C_ALT_NUM", alternate);
        p.putNumber("C_RECNO", *reference);
      });
      listRow.referenceKind = kind;
      listRow.referenceArticle = rtrim(articleNumber);
      if (m_lookUpArticles) {
        article = ELDA_FIND(owner, {kind, supplier + articleNumber, options.listPrice, options.noSurcharge},
                            line.quantity, articleRow);
      }
      row.write([&](PTempFields& p) {
        if (article.surcharge) writeSlotKinds(p, *article.surcharge);
        p.putNumber("EL_RECNO", article.recno);
      });
    }
  }
  // Display mode has everything in P_TEMP by now; the rest only fills the list row.
  if (display) return;

  listRow.quantity = round(line.quantity, 4);
  listRow.price = article.linePrice;
  listRow.number = rtrim(line.number);
  // Derived from the line price, which is already rounded and includes the surcharge: 10.00 for 3
  // units gives 3.3333. The test of the quantity prevents a division by zero.
  listRow.unitPrice = article.linePrice != 0 && line.quantity != 0 ? round(article.linePrice / line.quantity, 4) : 0;
  // A line without an article keeps these texts empty but is still added, so the list has one row
  // for each evaluated line.
  if (article.recno != 0) {
    const std::string gtin = alltrim(article.gtin);
    const std::string wholesalerNumber = alltrim(article.wholesalerNumber);
    if (options.gtinFirst) {
      // With gtinFirst the two numbers change places, and each stands in for the other when that
      // is empty. An article with only one of them shows it in both elements.
      listRow.article = article.supplier + " " + (gtin.empty() ? wholesalerNumber : gtin);
      listRow.gtin = wholesalerNumber.empty() ? gtin : wholesalerNumber;
    } else {
      listRow.article = article.supplier + " " + wholesalerNumber;
      listRow.gtin = gtin;
    }
    listRow.description = article.description;
    listRow.type = article.type;
  }
  if (article.surcharge) {
    for (std::size_t n = 0; n < listRow.rawMaterials.size(); ++n) {
      listRow.rawMaterials[n] = {article.surcharge->slotSurcharges[n].kind, article.surcharge->slotSurcharges[n].weight, ""};
    }
  }
  result.rows.push_back(std::move(listRow));
}

void STUECKLISTE::writeLineFields(Prompter& owner, const Line& line, PTempRow& row) {
  row.write([&](PTempFields& p) {
    p.putString("M_SCHALTER", line.kind);
    p.putString("M_NUMMER", rtrim(line.number));
    p.putString("M_LPREK", line.called);
    p.putNumber("M_MENGE", line.quantity);
    p.putNumber("M_RECNO", line.recno);
    // Leaves only the lambda: an article held directly by the position has no call columns to
    // fill.
    if (line.called.empty()) return;

    std::string note = line.note;
    dbf::Table* catalogue = openTable(m_context.tables.H_Server);
    if (alltrim(note).empty() && catalogue) {
      // The position shown is the current record of QOR, so the pointer must return to it whether
      // or not the called position is found.
      const std::uint32_t shown = catalogue->recno();
      if (seekKey(catalogue, line.called)) note = fieldText(*catalogue, "KNOTIZ");
      catalogue->goTo(shown);
    }
    p.putString("M_TEXT_REK", note);

    // Only a line without a stored call quantity has one worked out, and GETREKURLPOS stores it in
    // the current MATERIAL record.
    if (line.callQuantity == 0 && line.quantity != 0) {
      GETREKURLPOS(owner, m_context, line.position, line.called);
    }
    // Read from the table instead of line.callQuantity, which was copied before GETREKURLPOS may
    // have stored a new value.
    p.putNumber("M_MG_REK", fieldNumber(*m_context.tables.M_Server, "MENGE_REK"));
  });
}

std::optional<std::uint32_t> chooseReference(dbf::Table* references, const std::string& number,
                                             const std::string& catalogue, const std::string& supplier) {
  if (!seekKey(references, kReferenceCatalogue + number + catalogue)) return std::nullopt;
  // The first row of the group is the fallback; the walk replaces it only if a row of the wanted
  // supplier follows.
  std::uint32_t chosen = references->recno();
  while (!references->eof() && fieldText(*references, "GH_KZ1") == kReferenceCatalogue &&
         fieldText(*references, "NUMMER") == number && fieldText(*references, "KATALOG") == catalogue) {
    if (fieldText(*references, "GH_KZ") == supplier) {
      chosen = references->recno();
      break;
    }
    if (!references->skip(1)) break;
  }
  // A walk without a match ends behind the group or on its last row. The caller reads its fields
  // from the current record, so the pointer has to go back to the chosen one.
  if (references->recno() != chosen) references->goTo(chosen);
  return chosen;
}

}  // namespace common::calc
