/*
 * Fills a calculation sheet from the project records, writing inputs as values and totals as
 * formulas, so that a quantity changed in the sheet carries through to the sums. run() writes the
 * two top rows, has eachRecord call row() for the records and then adds the sums; row() hands a
 * position found in the catalogue to position(), which calls bill() for its parts. These methods
 * share the write place m_baseRow + m_rowOffset and move it on as they go. Formulas address cells
 * by fixed column letters, so a column moved in one method must also be changed in the formulas of
 * the others.
 */
#include "common/project/project_excel.h"

#include <cstdio>

#include "common/calc/bill_of_material.h"
#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/domain/wage_parameter_table.h"
#include "common/project/output_position.h"
#include "common/project/output_save.h"
#include "common/project/output_writer.h"
#include "common/project/project_files.h"
#include "common/project/project_rows.h"
#include "common/project/text_reflow.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"

namespace common::project {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr long kGrey = 15;

std::string r(long row) { return std::to_string(row); }

// Good for one run: the row counters and yield sums start with the object and are not reset.
class SheetWriter : OutputWriter {
 public:
  // m_dec comes from the base class, which is constructed first, so m_d can be made from it here.
  SheetWriter(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, Spreadsheet& sheet)
      : OutputWriter(owner, context, project, options, run), m_sheet(sheet), m_d(std::to_string(m_dec)) {}

  bool run();

 private:
  void headBlock();
  void row();
  void position(dbf::Table& catalogue);
  // The bill heading at the current row, its rows and, with prices, its sum row; leaves m_lineNo after the rows.
  void bill(const std::vector<calc::BillListRow>& rows, long posRow);
  void sums();

  void text(long row, long column, const std::string& value) { m_sheet.FuellZelleText(value, row, column); }
  void bold(long row, long column, const std::string& value, std::optional<double> width = {}) {
    m_sheet.FuellZelleText(value, row, column, width, true);
  }
  // The grey fill sets calculated cells apart from plain values.
  void formula(long row, long column, const std::string& f, std::string_view code, std::optional<bool> b = {}) {
    m_sheet.FuellZelleFormel(f, row, column, code, b);
    m_sheet.BackColor(kGrey, row, column);
  }

  Spreadsheet& m_sheet;
  // m_dec as text for the ROUND calls in the formulas, so the sheet rounds to as many places as
  // the code.
  const std::string m_d;
  // The current row is m_baseRow + m_rowOffset. m_lineNo is the offset of a row below the bill
  // heading; after a position it tells row() how much further to move.
  long m_baseRow = 3, m_rowOffset = 0, m_lineNo = 1;
  // Yields already multiplied by the position's quantity, for the statistic. Only positions with
  // bill rows add to them, and only with the calculation block switched on.
  double m_materialYield = 0, m_wageYield = 0;
};

// Row 2 holds the inputs that later formulas point to: F2 the VAT rate, G2 and H2 the base and
// current copper quotation, I2 and J2 the same for aluminium. Moving one of them breaks the
// formulas of bill() or sums().
void SheetWriter::headBlock() {
  bold(1, 1, "Projekt: " + m_run.projectName);
  bold(1, 2, "Datum");
  bold(1, 3, "HILFE");
  bold(1, 6, "Mwst.%");
  bold(1, 7, "Basis CU-€/100kG");
  bold(1, 8, "aktCU-€/100kG");
  bold(1, 9, "Basis AL-€/100kG");
  bold(1, 10, "aktAL-€/100kG");
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d\n%02d:%02d Uhr", m_run.now.tm_mday, m_run.now.tm_mon + 1,
                m_run.now.tm_year + 1900, m_run.now.tm_hour, m_run.now.tm_min);
  m_sheet.FuellZelleWrapText(stamp, 2, 2);
  m_sheet.FuellZelleWrapText("finden Sie in\nder Hilfe des\nQOR-Viewers", 2, 3, 25);
  const double copper = val(TOKEN(m_context.settings.TRohNotiz, 1, ";"));
  const double aluminium = val(TOKEN(m_context.settings.TRohNotiz, 2, ";"));
  m_sheet.FuellZelleZahl(copper, 2, 7);
  m_sheet.FuellZelleZahl(aluminium, 2, 9);
  std::string mode;
  // Base and current quotation start out equal, so the raw-material differences are 0 until H2 or
  // J2 is changed in the sheet. With stored data those two cells stay empty, because bill() writes
  // no difference formulas then.
  if (m_options.current) {
    m_sheet.FuellZelleZahl(copper, 2, 8);
    m_sheet.FuellZelleZahl(aluminium, 2, 10);
    mode = "Berechnung und Kalkulation nach\naktueller Stückliste\nund aktuellen Kalkulationswerten";
  } else {
    mode = "Berechnung und Kalkulation nach\ngespeicherten Projektdaten";
  }
  m_sheet.FuellZelleZahl(val(m_context.settings.MWST), 2, 6);
  m_sheet.FuellZelleWrapText(mode, 2, 1, 40);
}

bool SheetWriter::run() {
  headBlock();
  const bool cancelled = !eachRecord([this] {
    row();
    return true;
  });
  if (!cancelled) sums();
  m_sheet.Beenden();
  return !cancelled;
}

void SheetWriter::row() {
  const std::string number = alltrim(fieldText(m_project, "LPOSNR"));
  if (isHeadRow(number)) {
    addHeadRow(static_cast<int>(++m_rowOffset));
    return;
  }
  // The text gathered from the head rows is written once, at the first record that is not a head
  // row. Setting m_rowOffset to 1 drops the count of head rows, so the text lands in row 5 however
  // many there were.
  if (!m_head.empty()) {
    m_rowOffset = 1;
    ++m_baseRow;
    text(m_baseRow + m_rowOffset, 1, m_head);
    m_head.clear();
    ++m_baseRow;
  }
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  // A number missing from the catalogue takes one text row and one blank row; m_baseRow alone
  // moves on here, by two.
  if (!seekKey(catalogue, number)) {
    ++m_baseRow;
    text(m_baseRow + m_rowOffset, 1, number + " Leistungsposition nicht im Datenbestand");
    ++m_baseRow;
    return;
  }
  ++m_rowOffset;
  if (fieldNumber(m_project, "MENGE") > 0) position(*catalogue);
  // Leaves one blank row before the next position. A first position without head text or bill
  // fills rows 4, 5 and 6 and ends with m_baseRow 5 and m_lineNo 0; m_baseRow becomes 6, and the
  // next ++m_rowOffset puts the following heading in row 8.
  m_baseRow += 1 + m_lineNo;
}

// Writes a heading row, a value row and a text row, then the optional bill. The catalogue must
// already stand on the position's record, as row() ensures with seekKey.
void SheetWriter::position(dbf::Table& catalogue) {
  const double m = fieldNumber(m_project, "MENGE");
  const double mat = fieldNumber(m_project, "MAT"), matPercent = fieldNumber(m_project, "MATPROZ");
  const double ae60 = fieldNumber(m_project, "AE60"), wageRate = fieldNumber(m_project, "LOHNSTD");
  const std::string number = alltrim(fieldText(m_project, "LPOSNR"));
  const std::string lposnr = fieldText(catalogue, "LPOSNR");
  const bool current = m_options.current;

  std::vector<calc::BillListRow> rows;
  double matSum = 0, timeSum = 0;
  // The current calculation needs the bill even when it is not printed, because its unit price is
  // built from these sums. Price and minutes are row amounts that already include the part's
  // quantity.
  if (m_options.bill || current) {
    rows = billRows(m_owner, m_engine, lposnr, m_options);
    for (const calc::BillListRow& line : rows) {
      matSum += line.price;
      timeSum += line.minutes;
    }
    m_lineNo = static_cast<long>(rows.size()) + 1;
  }

  const long headRow = m_baseRow + m_rowOffset;
  bold(headRow, 1, "Leistung");
  if (m_options.shares) bold(headRow, 2, "Lohn/Einst.");
  if (!rows.empty()) {
    bold(headRow, 3, "Lohn/Std.");
    bold(headRow, 4, "Mat%");
  }
  bold(headRow, 6, "Menge");
  bold(headRow, 7, "Einzelpreis");
  bold(headRow, 8, "Gesamtpreis");
  if (m_options.prices || m_options.shares) {
    bold(headRow, 9, "Materialanteil");
    bold(headRow, 10, "Lohnanteil");
  }
  if (m_options.prices) bold(headRow, 11, "Bauzeit");

  ++m_baseRow;
  const long posRow = m_baseRow + m_rowOffset;
  const std::string p = r(posRow);
  text(posRow, 1, alltrim(lposnr));
  const std::string lineTotal = "=ROUND(F" + p + " * G" + p + " ," + m_d + " )";
  // Without bill rows the total formula is written even for a zero total; with bill rows it is
  // left to the test for a nonzero total below.
  if (rows.empty()) formula(posRow, 8, lineTotal, "W", false);

  double cost = 0, wage = 0, surcharge = 0;
  if (current) {
    const PositionRates rates = positionRates(m_context, m_wageRows, number, fieldText(catalogue, "LOHNGR"));
    cost = rates.cost.value;
    wage = rates.wage.value;
    surcharge = rates.surcharge.value;
    if (m_options.shares) m_sheet.FuellZelleWaehr(cost, posRow, 2);
    // C and D of this row supply the hourly wage and the material surcharge to the formulas in the
    // bill's sum row, so both modes fill them whenever bill rows exist.
    if (!rows.empty()) {
      m_sheet.FuellZelleWaehr(wage, posRow, 3);
      m_sheet.FuellZelleZahl(surcharge, posRow, 4);
    }
  } else if (!rows.empty()) {
    m_sheet.FuellZelleWaehr(wageRate, posRow, 3);
    m_sheet.FuellZelleZahl(matPercent, posRow, 4);
  }
  m_sheet.FuellZelleZahl(m, posRow, 6);
  // Material and wage are rounded separately and then added. With two decimals, material 10.00 at
  // 20 % surcharge gives 12.00, and 30 minutes at 48.00 an hour give 24.00, so the unit price is
  // 36.00.
  const double unit = current ? round(matSum * (1 + surcharge / 100), m_dec) + round(timeSum * wage / 60, m_dec)
                              : round(fieldNumber(m_project, "EP"), m_dec);
  const double total = round(m * unit, m_dec);
  m_sheet.FuellZelleWaehr(unit, posRow, 7);
  if (total != 0) formula(posRow, 8, lineTotal, "W", true);

  const std::string preText = VORTEXTSUCHE(catalogue, m_context.tables.VT_Server.get(), m_context.switches.preText);
  const std::string positionText = fieldText(catalogue, "PNOTIZ");
  std::string body;
  if (m_options.width > 0) {
    body = TEXTFORM(preText, m_options.width) + TEXTFORM(positionText, m_options.width);
  } else {
    body = preText.empty() ? positionText : preText + kCrLf + positionText;
  }
  // Line breaks inside a cell are a single LF, so the CR LF pairs are reduced after the markup is
  // removed.
  body = strtran(DELTAGS(body, false), kCrLf, "\n");
  ++m_baseRow;
  const long textRow = m_baseRow + m_rowOffset;
  m_sheet.FuellZelleWrapText(body, textRow, 1);
  // E and G of the text row hold material and wage for one unit; the share formula in the row
  // above multiplies E by the quantity.
  if (m_options.shares) {
    bold(textRow, 4, "Material");
    m_sheet.FuellZelleWaehr(round(current ? matSum * (1 + surcharge / 100) : mat * (1 + matPercent / 100), m_dec),
                            textRow, 5);
    bold(textRow, 6, "Lohn");
    m_sheet.FuellZelleWaehr(round(current ? timeSum * wage / 60 : ae60 * wageRate / 60, m_dec), textRow, 7);
    formula(posRow, 9, "=ROUND(F" + p + " * E" + r(posRow + 1) + " ," + m_d + " )", "W", false);
    // The wage share is the rest of the line total, not a product of its own, so both shares add
    // up to the total without a rounding gap.
    formula(posRow, 10, "=H" + p + " - I" + p, "W", false);
  }

  // m_lineNo may still hold the size of a bill read only for the price; 0 keeps row() from
  // skipping rows for it.
  if (!m_options.bill) {
    m_lineNo = 0;
    return;
  }
  const std::string marker = "**  " + number + "  **";
  if (rows.empty()) {
    ++m_baseRow;
    text(m_baseRow + m_rowOffset, 1, "keine Stückliste");
    ++m_baseRow;
    text(m_baseRow + m_rowOffset, 1, marker);
    // m_lineNo is 1 for an empty bill and already covers the marker row, so one step is taken back
    // to keep a single blank row after it.
    --m_baseRow;
    return;
  }
  ++m_baseRow;
  bill(rows, posRow);
  const long billRow = m_baseRow + m_rowOffset;
  // Moves past the sum row. With three parts and the heading in row 7, the parts fill rows 8 to
  // 10, the sums row 11, this block row 12 and the marker row 13. Without the block the marker
  // shares row 11 with the sums.
  if (m_options.calculation) {
    ++m_lineNo;
    std::string calcText;
    double materialYield = 0, wageYield = 0;
    if (current) {
      calcText = "bezogen auf die aktuellen Kalkulationswerte\nMaterialertrag 1 Stk. Leistung\nLohnertrag 1 Stk. Leistung";
      materialYield = round(matSum * surcharge / 100, m_dec);
      // The wage yield is the charged rate less the cost rate over the bill's minutes: 48.00 less
      // 30.00 an hour for 30 minutes gives 9.00.
      wageYield = round(wage / 60 * timeSum - cost / 60 * timeSum, m_dec);
    } else {
      calcText = "bezogen auf die Projekt-Übergabewerte\nMaterialertrag 1 Stk. Leistung \nLohnertrag 1 Stk. Leistung";
      materialYield = round(mat * matPercent / 100, m_dec);
    }
    // The yields are per unit, so the quantity is applied here: 2.00 for one unit and a quantity
    // of 5 add 10.00.
    m_materialYield += round(materialYield * m, m_dec);
    m_wageYield += round(wageYield * m, m_dec);
    const long calcRow = billRow + m_lineNo;
    m_sheet.FuellZelleWrapText(calcText, calcRow, 1);
    text(calcRow, 2, numberText(materialYield, m_dec) + " €\n" + numberText(wageYield, m_dec) + " €");
    ++m_lineNo;
  }
  text(billRow + m_lineNo, 1, marker);
}

// Uses columns A to G and M to R only. H to K must stay empty in bill rows, because sums() adds
// those columns from row 3 down and would count such entries as positions.
void SheetWriter::bill(const std::vector<calc::BillListRow>& rows, long posRow) {
  const long billRow = m_baseRow + m_rowOffset;
  bold(billRow, 1, "Bezeichnung");
  bold(billRow, 2, "Type", 16);
  bold(billRow, 3, "Art.Nummer", 14);
  bold(billRow, 4, "Menge");
  if (m_options.prices) {
    bold(billRow, 5, "Menge*Preis");
    bold(billRow, 6, "Menge*Bauz.");
    bold(billRow, 7, "Bauzeit-Preis");
  }
  for (m_lineNo = 1; m_lineNo <= static_cast<long>(rows.size()); ++m_lineNo) {
    const calc::BillListRow& line = rows[static_cast<std::size_t>(m_lineNo - 1)];
    const long lineRow = billRow + m_lineNo;
    const std::string l = r(lineRow);
    if (m_run.pumpEvents) m_run.pumpEvents();
    text(lineRow, 1, alltrim(line.description));
    text(lineRow, 2, alltrim(line.type));
    text(lineRow, 3, " " + alltrim(line.article));
    m_sheet.FuellZelleZahl(line.quantity, lineRow, 4);
    if (!m_options.prices) continue;
    m_sheet.FuellZelleWaehr(round(line.price, m_dec), lineRow, 5);
    if (m_options.current) {
      // A raw material gets its columns by kind, and their headings appear only once a part with a
      // positive weight of that kind turns up.
      for (const calc::SurchargeSlot& slot : line.rawMaterials) {
        const std::string kind = alltrim(slot.kind);
        const double weight = val(alltrim(slot.weight));
        if (kind.empty() || weight <= 0) continue;
        const double rowWeight = weight * line.quantity;
        if (kind == "CU") {
          bold(billRow, 13, "Roh-Gew. CU");
          bold(billRow, 14, "Roh-Diff.CU");
          m_sheet.FuellZelleZahl(rowWeight, lineRow, 13);
          // Weight times the change in quotation: a weight of 500 with H2 at 900 and G2 at 700
          // gives 500 * 200 / 100000 = 1.00.
          formula(lineRow, 14, "=ROUND(M" + l + "* (H2- G2)/100000 ," + m_d + " )", "W");
        } else if (kind == "AL") {
          bold(billRow, 15, "Roh-Gew. AL");
          bold(billRow, 16, "Roh-Diff.AL");
          m_sheet.FuellZelleZahl(rowWeight, lineRow, 15);
          formula(lineRow, 16, "=ROUND(O" + l + "* (J2- i2)/100000 ," + m_d + " )", "W");
        } else {
          bold(billRow, 17, "Roh-Gew. " + kind);
          bold(billRow, 18, "Roh-Diff." + kind);
          m_sheet.FuellZelleZahl(rowWeight, lineRow, 17);
          // Row 2 has no quotation for other kinds, so the difference cell is only coloured and
          // holds no formula.
          m_sheet.BackColor(kGrey, lineRow, 18);
        }
      }
    }
    m_sheet.FuellZelleZahl(line.minutes, lineRow, 6);
  }
  if (!m_options.prices) return;
  // The loop leaves m_lineNo one past the last part, which is the offset of the sum row.
  const long sumRow = billRow + m_lineNo;
  const std::string first = r(billRow + 1), lastRow = r(sumRow - 1), s = r(sumRow), p = r(posRow);
  bold(sumRow, 4, "Summe");
  formula(sumRow, 14, "=SUM(N" + first + " : N" + lastRow + " )", "Z", true);
  formula(sumRow, 16, "=SUM(P" + first + " : P" + lastRow + " )", "Z", true);
  // The surcharge from D applies to the parts only; the copper and aluminium differences in N and
  // P are added after it.
  formula(sumRow, 5,
          "=ROUND(SUM(E" + first + " : E" + lastRow + " ) * (1+D" + p + "/100) + N" + s + " + P" + s + "," + m_d +
              " )",
          "W", true);
  formula(sumRow, 6, "=SUM(F" + first + " : F" + lastRow + " )", "Z", true);
  formula(posRow, 11, "=F" + s + " * F" + p, "Z", true);
  formula(sumRow, 7, "=ROUND(C" + p + "/60 *  F" + s + " ," + m_d + " )", "W", true);
  // On stored data the unit price stays the stored EP; only the current calculation follows the bill.
  if (m_options.current) formula(posRow, 7, "=E" + s + " + G" + s, "W");
  // Replaces the share formula position() may have written, so the material share now follows the
  // bill's sum instead of the fixed unit value.
  formula(posRow, 9, "=ROUND(F" + p + " * E" + s + " ," + m_d + " )", "W", false);
  formula(posRow, 10, "=H" + p + " - I" + p, "W", false);
}

// The column sums run from row 3, below the inputs in row 2, to the heading row of this block;
// headings in between are text, which SUM ignores.
void SheetWriter::sums() {
  const long endRow = m_baseRow + m_rowOffset;
  const std::string e = r(endRow), e1 = r(endRow + 1), e2 = r(endRow + 2);
  if (m_options.shares) {
    bold(endRow, 9, "Materialanteil");
    bold(endRow, 10, "Lohnanteil");
    formula(endRow + 1, 9, "=SUM(I3:I" + e + ")", "W");
    formula(endRow + 1, 10, "=SUM(J3:J" + e + ")", "W");
  }
  if (m_options.prices) {
    bold(endRow, 11, "Bauzeit");
    bold(endRow, 13, "RohGewSum CU");
    bold(endRow, 15, "RohGewSum AL");
    formula(endRow + 1, 11, "=ROUND(SUM(K3:K" + e + ")," + m_d + " )", "W");
    formula(endRow + 1, 13, "=SUM(M3:M" + e + ")", "Z");
    formula(endRow + 1, 15, "=SUM(O3:O" + e + ")", "Z");
  }
  bold(endRow + 1, 7, "Projekt-Summe");
  formula(endRow + 1, 8, "=ROUND(SUM(H3:H" + e + ")," + m_d + " )", "W", true);
  bold(endRow + 2, 7, "+ Mwst.");
  // VAT is taken from F2: a project sum of 1000.00 at 19 % gives 190.00, and the row below
  // 1190.00.
  formula(endRow + 2, 8, "=ROUND( H" + e1 + "* F2/100 ," + m_d + " )", "W", true);
  bold(endRow + 3, 7, "Gesamtbetrag");
  formula(endRow + 3, 8, "=H" + e1 + " + H" + e2, "W", true);
  if (!(m_options.bill && m_options.calculation && m_options.shares)) return;
  const long s = endRow + 5;
  bold(s, 1, "*----Projektstatistik----*");
  text(s + 1, 1, "Bauzeit-Summe in Minuten");
  formula(s + 1, 2, "=K" + e1, "Z");
  text(s + 2, 1, "Summe Materialertrag");
  // Written as a value, so unlike the formulas around it this yield does not follow later changes
  // in the sheet.
  m_sheet.FuellZelleWaehr(m_materialYield, s + 2, 2);
  text(s + 3, 1, "Material-Selbstkosten Projekt");
  formula(s + 3, 2, "=I" + e1 + "-B" + r(s + 2), "W");
  text(s + 4, 1, "Summe Lohnertrag");
  m_sheet.FuellZelleWaehr(m_wageYield, s + 4, 2);
  text(s + 5, 1, "Personalselbstkosten Projekt");
  formula(s + 5, 2, "=J" + e1 + "-B" + r(s + 4), "W");
  text(s + 6, 1, "Projekt-Selbstkosten-Summe");
  formula(s + 6, 2, "=B" + r(s + 3) + " + B" + r(s + 5), "W");
  formula(s + 6, 3, "=B" + r(s + 6) + " / H" + e1, "%");
  text(s + 7, 1, "Deckungsbeitrag");
  formula(s + 7, 2, "=H" + e1 + " - B" + r(s + 6), "W");
  // Contribution as a part of the project sum: 1000.00 with own costs of 800.00 leaves 200.00, or
  // 20 %.
  formula(s + 7, 3, "=B" + r(s + 7) + " / H" + e1, "%");
}

}  // namespace

bool writeProjectSheet(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                       const OutputRun& run, Spreadsheet& sheet) {
  SheetWriter writer(owner, context, project, options, run, sheet);
  return writer.run();
}

std::filesystem::path saveProjectSheet(Prompter& owner, Context& context, const std::string& projectName,
                                       Spreadsheet& sheet) {
  const std::filesystem::path target = projectFolder(context) / (projectName + ".xlsx");
  sheet.nameSheet(projectName);
  // The sheet is saved to the path handed to the lambda, which may be a temporary file and not
  // target.
  const bool saved = saveOutputDocument(
      owner, context, target, [&](const std::filesystem::path& file) { return sheet.SaveAs(file); },
      context.settings.ExcelPrgPath);
  return saved ? target : std::filesystem::path();
}

}  // namespace common::project
