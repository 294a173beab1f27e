/*
 * Resolves the bill lines of one catalogue position into priced articles and writes them to two
 * work tables. MAT_FIND empties the position table, walks the matching lines and passes each to
 * collectLine, which looks up times, reference and article and then appends the rows. Problems do
 * not interrupt the walk: they gather in m_findings and go to the report through handOver. The
 * lookups share the global tables, so the record pointers they leave behind matter to the steps
 * that follow.
 */
#include "common/export/run/bill_collection.h"

#include <vector>

#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

constexpr long kSupplierWidth = 4;
constexpr const char* kCrLf = "\r\n";

// Turns a table object that is not open into a null pointer, the form the callers here test for.
dbf::Table* openTable(const TableObject& table) { return SERVER_OK(table) ? table.get() : nullptr; }

// The field writes of one appended row, keeping the first failure.
class RowWrites {
 public:
  explicit RowWrites(dbf::Table& row) : m_row(row) {}
  void text(std::string_view field, std::string_view value) { keep(m_row.putString(field, value)); }
  void number(std::string_view field, double value) { keep(m_row.putNumber(field, value)); }
  const dbf::Status& status() const { return m_status; }

 private:
  void keep(const dbf::Status& status) {
    // Later fields are still written after a failure, but only the first failure is reported,
    // since it names the cause.
    if (m_status.isOk() && !status.isOk()) m_status = status;
  }
  dbf::Table& m_row;
  dbf::Status m_status;
};

}  // namespace

// The work tables are the run's own, opened exclusively: a row is appended and filled without record locks
// and written with the table's batch. A row that cannot be appended or a value a field does not take is
// reported: the line would be missing or wrong in the files.
template <typename Fill>
void BillCollection::appendRow(const TableObject& table, const std::string& key, const std::string& number,
                               Fill&& fill) {
  dbf::Table* rows = openTable(table);
  if (!rows) return;
  dbf::Status status = rows->appendBlank();
  // Filling without a successful append would write into whatever row the table stood on.
  if (status.isOk()) {
    RowWrites writes(*rows);
    fill(writes);
    status = writes.status();
  }
  if (!status.isOk()) workTableError(rows->path().filename().string(), key + " Nummer >" + rtrim(number), status);
}

void BillCollection::workTableError(const std::string& table, const std::string& what, const dbf::Status& status) {
  note("Fehler in der Arbeitstabelle", what + " " + table + ": " + status.message() +
                                           " Die Stücklistenzeile konnte nicht geschrieben werden !" + kCrLf);
}

// The four fields are joined without trimming, so keys compare equal only at full field width; a
// trimmed part would shift the ones after it.
std::string positionKey(const dbf::Table& catalogue) {
  return fieldText(catalogue, "LPOSNR") + fieldText(catalogue, "ILN") + fieldText(catalogue, "LFDNR") +
         fieldText(catalogue, "KATALOG");
}

struct BillCollection::Line {
  std::string kind;    // SCHALTER
  std::string number;  // NUMMER as stored
  std::string catalogue;
  double quantity = 0;
};

bool BillCollection::MAT_FIND(const std::string& key) {
  if (dbf::Table* bill = openTable(m_state.matfind)) {
    // Rows of the last position left in the table would be written for this one.
    const dbf::Status emptied = bill->zap();
    if (!emptied.isOk()) {
      workTableError(bill->path().filename().string(), key, emptied);
      handOver();
      return false;
    }
  }
  dbf::Table* lines = openTable(m_context.tables.M_Server);
  if (!seekKey(lines, key)) return false;
  // Padded to four characters so that supplier plus number forms a fixed-width key: "AB" becomes
  // "AB" and two blanks.
  const std::string supplier = padr(left(m_state.CCMB2TEXT, kSupplierWidth), kSupplierWidth);

  // The findings are asked and logged after the lookups, so the run's reads are given up once.
  m_collecting = true;
  // The walk ends at the first differing key, which relies on the table's order keeping the lines
  // of a position together.
  while (!lines->eof() && positionKey(*lines) == key) {
    if (!lines->deleted()) {
      collectLine(key, supplier,
                  {fieldText(*lines, "SCHALTER"), fieldText(*lines, "NUMMER"), fieldText(*lines, "KATALOG"),
                   fieldNumber(*lines, "MENGE")});
    }
    // Without this exit a failed skip could leave the loop on the same record.
    if (!lines->skip(1).isOk()) break;
  }
  m_collecting = false;
  handOver();
  // True means the position has bill lines, even when none of them led to an article.
  return true;
}

void BillCollection::handOver() {
  if (m_findings.empty()) return;
  // The list is taken over and emptied before the callback runs, so findings noted during the
  // report start a new list and are not handed over twice. The clear is needed because a
  // moved-from vector has no guaranteed content.
  const std::vector<Finding> findings = std::move(m_findings);
  m_findings.clear();
  m_report(findings);
}

void BillCollection::collectLine(const std::string& key, const std::string& supplier, const Line& line) {
  GlobalTables& tables = m_context.tables;
  bool stoppedTimes = false;
  double ae100 = 0, ae60 = 0;
  dbf::Table* times = openTable(tables.E_Server);
  if (seekKey(times, line.number + line.catalogue)) {
    stoppedTimes = fieldLogical(*times, "STCKL");
    ae100 = fieldNumber(*times, "AE100");
    ae60 = fieldNumber(*times, "AE60");
  } else {
    // A missing time record does not drop the line; it goes on with both times at 0.
    note("Fehler im E_Server-Bauzeiten", key + " VUZE-Nummer >" + supplier + " " + line.number +
                                             "Der Bauzeitsatz E konnte nicht gefunden werden !" + kCrLf);
  }

  calc::ArticleResult article;
  std::string articleSupplier;
  if (line.kind == "1") {
    article = ELDA_FIND("1", supplier + line.number);
    articleSupplier = supplier;
  } else if (line.kind == "2") {
    dbf::Table* references = openTable(tables.C_Server);
    if (calc::chooseReference(references, line.number, line.catalogue, supplier)) {
      // The reference names its own supplier, and that one, not the chosen one, is used for
      // pricing, for the rows and for the pool key.
      articleSupplier = fieldText(*references, "GH_KZ");
      article = ELDA_FIND(fieldText(*references, "SCHALTER"), articleSupplier + fieldText(*references, "ART_NUM"));
    } else {
      note("Fehler im C_Server-Referenzen", key + " GH-Nummer >" + supplier + " " + line.number +
                                                "Der Referenzsatz C konnte nicht gefunden werden !" + kCrLf);
    }
  }
  // No article means no row in either table. Past this point A_Server stands on the article found,
  // which the price check below reads directly.
  if (article.recno == 0) return;

  const dbf::Table& found = *tables.A_Server;
  const bool listPrice = m_state.checkBox(8);
  // Box 8 decides which pair of price fields is checked. An empty one is only noted, and the line
  // is still written.
  if (alltrim(fieldText(found, listPrice ? "LPRS" : "PRS")).empty() ||
      alltrim(fieldText(found, listPrice ? "LPKZ" : "PKZ")).empty()) {
    note("Fehler im Artikelsatz A",
         key + " GH-Nummer >" + article.wholesalerNumber +
             (listPrice ? "Das Feld Listenpreis und/oder Listen-Preiskennzeichen ist leer !"
                        : "Das Feld Nettopreis und/oder Netto-Preiskennzeichen ist leer !") +
             kCrLf);
  }
  const std::string gtin = alltrim(article.gtin);
  const std::string wholesalerNumber = alltrim(article.wholesalerNumber);
  // The link uses the GTIN (kind 1) unless box 12 is set or the article has none; then it is the
  // wholesaler number (kind 3). M1 ignores box 12 and falls back only when the GTIN is empty.
  const bool byGtin = !m_state.checkBox(12) && !gtin.empty();
  const std::string linkKind = byGtin ? "1" : "3";
  const std::string linkNumber = byGtin ? gtin : wholesalerNumber;
  const std::string number = left(rtrim(line.number), 8);
  // With the STCKL flag set, both stored times are taken unchanged. Otherwise AE100 is scaled by
  // the factor and the real time is 60 percent of that rounded result, AE60 being ignored: 10 with
  // factor 1.5 gives 15.00 and 9.00.
  const double industrial = stoppedTimes ? ae100 : round(ae100 * val(m_state.CBAUFAKTOR), 2);
  const double real = stoppedTimes ? ae60 : round(industrial * 0.6, 2);
  const double quantity = round(line.quantity, 2);

  appendRow(m_state.matfind, key, line.number, [&](RowWrites& row) {
    row.text("GH_KZ1", "RIRE");
    row.text("GH_KZ", articleSupplier);
    row.text("M1", gtin.empty() ? wholesalerNumber : gtin);
    row.text("M2", number);
    row.text("M3", linkKind);
    row.text("M4", linkNumber);
    row.text("M5", article.description);
    row.text("M6", article.type);
    row.number("M7", quantity);
    row.number("M8", article.linePrice);
    row.number("M9", real);
    // The total uses the unrounded quantity: 9.00 times 0.333 gives 3.00, while the rounded 0.33
    // would give 2.97.
    row.number("M10", round(real * line.quantity, 2));
    row.number("M11", industrial);
    if (article.surcharge) {
      row.text("M12", article.surcharge->slotSurcharges[0].kind);
      row.text("M13", article.surcharge->slotSurcharges[0].weight);
    }
  });

  dbf::Table* pool = openTable(m_state.vergleich);
  // The key is padded to 4 plus 8 characters to match the index. A number already in the pool is
  // left as it is, so its quantity and times stay those of the line that came first.
  if (!pool || seekKey(pool, padr(articleSupplier, kSupplierWidth) + padr(number, 8))) return;
  appendRow(m_state.vergleich, key, line.number, [&](RowWrites& row) {
    row.text("GH_KZ", articleSupplier);
    row.text("NUM", number);
    row.text("SCHALT", linkKind);
    row.text("ARTNUM", linkNumber);
    row.number("MENGE", quantity);
    row.number("AE60", real);
    row.number("AE100", industrial);
  });
}

calc::ArticleResult BillCollection::ELDA_FIND(const std::string& kind, const std::string& key) {
  // Position and quantity come from the record on which M_Server stands, so the caller must place
  // it first. With the table not open, pricing runs with quantity 0 and an empty position.
  const dbf::Table* lines = openTable(m_context.tables.M_Server);
  calc::ConverterPricing converter{[this](const std::string& title, const std::string& text) { note(title, text); },
                                   lines ? fieldText(*lines, "LPOSNR") : std::string()};
  const double quantity = lines ? fieldNumber(*lines, "MENGE") : 0;
  const calc::ArticleResult found =
      m_engine.ELDA_FIND(m_owner, {kind, key, m_state.checkBox(8), false}, quantity, nullptr, &converter);
  // A call from outside MAT_FIND reports at once; inside it the findings wait for the end of the
  // walk.
  if (!m_collecting) handOver();
  return found;
}

}  // namespace common::exports
