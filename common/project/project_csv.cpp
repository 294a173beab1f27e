/*
 * Prints a project as a semicolon-separated CSV file. DRUCKCSV opens the file and its code page
 * sink, writeProjectCsv runs a CsvWriter on it, and the writer sends each record through row()
 * and, if it is a priced position, through position(). Depending on the options, amounts come from
 * the current bill of material and rates or from the values stored in the project. position() adds
 * to the totals that run() prints at the end, and a failed write sets the context's cancel flag,
 * which makes the whole output count as failed.
 */
#include "common/project/project_csv.h"


#include "common/calc/bill_of_material.h"
#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/domain/wage_parameter_table.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_position.h"
#include "common/project/output_writer.h"
#include "common/project/project_files.h"
#include "common/project/project_rows.h"
#include "common/project/text_reflow.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

constexpr const char* kCrLf = "\r\n";

// The places of the project table's numeric fields.
constexpr int kMatPlaces = 4, kMinutePlaces = 2, kQuantityPlaces = 3;

std::string n(double value, int places) { return numberText(value, places); }

// The spaces are part of the text, so it can be put directly behind an amount.
std::string currencyText(const std::string& currency) { return currency == "EUR" ? " € " : " " + currency + " "; }

// str pads the amount on the left up to width, and ltrim takes the padding off again; width is
// therefore only the room the number may need.
std::string money(double value, int width) { return ltrim(str(value, width, 2)); }

// Writes one project to one sink and is meant for a single run, since the totals and the head row
// count are never set back.
class CsvWriter : OutputWriter {
 public:
  CsvWriter(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
            const OutputRun& run, OutputSink& sink)
      : OutputWriter(owner, context, project, options, run),
        m_sink(sink),
        m_d(m_dec),
        m_c(currencyText(context.settings.Waehrung)) {}

  bool run();

 private:
  std::string heading() const;
  bool write(const std::string& text);
  // One row of the project table; false when a write failed.
  bool row();
  bool position(dbf::Table& catalogue);

  OutputSink& m_sink;
  const int m_d;
  const std::string m_c;
  int m_headRows = 0;
  // Project totals, added up by position(). The two yields grow only when the calculation is asked
  // for, which is also the only case in which run() prints them.
  double m_net = 0, m_minutes = 0, m_materialYield = 0, m_wageYield = 0;
};

// All output after the heading passes through here, so that one failed write marks the whole run
// as cancelled.
bool CsvWriter::write(const std::string& text) {
  if (m_sink.write(text)) return true;
  m_context.cancel = true;
  return false;
}

std::string CsvWriter::heading() const {
  std::string h = "Projekt-Druck vom " + stampText(m_run.now) + " Uhr" + kCrLf + "Projekt : " + m_run.projectName +
                  kCrLf + kCrLf;
  if (m_options.current) {
    // The setting can hold several parts separated by semicolons; the first is the copper price,
    // shown with as many places as it was entered with.
    const std::string copper = TOKEN(m_context.settings.TRohNotiz, 1, ";");
    h += std::string("Berechnung und Kalkulation nach aktueller Stückliste und aktuellen Kalkulationswerten") +
         kCrLf + "Tagesnotiz CU = " + n(val(copper), placesOf(copper)) + m_c + "/100Kg";
  } else {
    h += "Berechnung und Kalkulation nach gespeicherten Projektdaten";
  }
  h += std::string(kCrLf) + kCrLf +
       "Leistungsposition; Vor-Positionstext; Mat.Netto; Mat+Zuschlag; Bauzeit/Min; Lohn/Min; Menge; Einzelpreis; "
       "Gesamtpreis" +
       kCrLf;
  return h;
}

bool CsvWriter::run() {
  // Written directly to the sink and flushed at once, so a file that cannot be written is told
  // before any record is worked on.
  if (!m_sink.write(heading() + kCrLf) || !m_sink.flush()) {
    m_owner.error("Fehler", "CSV-Datei konnte nicht geschrieben werden !\r\n"
                      "Möglicherweise ist die Datei durch eien andere Anwendung geöffnet.");
    return false;
  }
  const bool done = eachRecord([this] { return row(); });
  write(std::string(kCrLf) + kCrLf);
  // A run that was broken off gets no totals, since they would cover only a part of the project.
  if (!done) return false;

  // The tax is taken from the sum of the already rounded line totals: 1000 net at 19 percent gives
  // 190 tax and 1190 in the end.
  const double vat = round(m_net * val(m_context.settings.MWST) / 100, 2);
  write("Projekt-Summe: ;;;" + n(m_net, m_d) + m_c + kCrLf + m_context.settings.MWST + " % gesetzl. Mwst.: ;;;" +
        money(vat, 9) + m_c + kCrLf + "Projekt-Endsumme: ;;;" + money(m_net + vat, 11) + m_c + kCrLf + kCrLf);
  if (m_options.calculation) {
    // The yield is what the surcharges and wages bring above cost. With 1000 net and 250 yield,
    // the project's own cost is 750 and the contribution 25 percent.
    const double yield = m_wageYield + m_materialYield;
    std::string statistic = std::string("*----Projektstatistik----*") + kCrLf + "Bauzeit-Summe: " +
                            n(m_minutes, m_options.current ? m_d : kMinutePlaces) + " Min." + kCrLf +
                            "Materialertrag: " + n(m_materialYield, m_d) + m_c + kCrLf + "Lohnertrag: " +
                            n(m_wageYield, m_d) + m_c + kCrLf + "Projekt-Selbstkosten: " + n(m_net - yield, m_d) +
                            m_c + kCrLf + "Deckungsbeitrag: " + n(yield, m_d) + m_c;
    // A project without value has no percentage; the test avoids a division by zero.
    if (m_net != 0) statistic += " = " + n(100 * yield / m_net, m_d) + " %";
    write(statistic + kCrLf + std::string(40, '-') + kCrLf + kCrLf);
  }
  return !m_context.cancel;
}

// Handles one project record: head rows are collected, unknown numbers and lines without quantity
// get a short note, and the rest goes to position(). Only the last kind adds to the totals.
bool CsvWriter::row() {
  const std::string number = alltrim(fieldText(m_project, "LPOSNR"));
  if (isHeadRow(number)) {
    addHeadRow(++m_headRows);
    return true;
  }
  // The head text is written once, in front of the first record that is not a head row, and then
  // cleared so that it is not repeated.
  if (!m_head.empty()) {
    if (!write("\"" + m_head + "\"" + kCrLf + kCrLf)) {
      m_owner.error("Fehler", "Der Projekt-Text konnte nicht geschrieben werden !");
    }
    m_head.clear();
  }
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  // A successful search also places the catalogue on the record that position() reads from.
  if (!seekKey(catalogue, number)) {
    return write(kCrLf + number + " Leistungsposition nicht im Datenbestand" + kCrLf + kCrLf);
  }
  // A quantity of zero or less marks a line without a price; its number is shown between
  // asterisks.
  if (fieldNumber(m_project, "MENGE") <= 0) return write(std::string(kCrLf) + "**  " + number + "  **" + kCrLf + kCrLf);
  return position(*catalogue);
}

// Writes one position: the text cell, the amounts and, by option, the bill of material and the
// calculation. False as soon as a write fails.
bool CsvWriter::position(dbf::Table& catalogue) {
  const Line l = currentLine(catalogue);
  const double m = l.quantity, mat = l.mat, matPercent = l.matPercent, ae60 = l.ae60, wageRate = l.wageRate;
  const double material = l.material, minutes = l.minutes;
  const PositionRates& rates = l.rates;
  const std::vector<calc::BillListRow>& bill = l.bill;
  const std::string lposnr = fieldText(catalogue, "LPOSNR");
  const bool current = m_options.current;
  const double wage = rates.wage.value, surcharge = rates.surcharge.value;

  const std::string preText = VORTEXTSUCHE(catalogue, m_context.tables.VT_Server.get(), m_context.switches.preText);
  const std::string positionText = fieldText(catalogue, "PNOTIZ");
  std::string text;
  if (m_options.width > 0) {
    text = TEXTFORM(preText, m_options.width, true) + TEXTFORM(positionText, m_options.width, true);
  } else {
    // Inside a quoted cell a bare line feed is a line break within the cell, whereas CR LF is what
    // ends the rows of this file.
    text = strtran(preText.empty() ? positionText : preText + kCrLf + positionText, kCrLf, " \n");
  }
  // MASK is applied to the text alone, before the quotes that enclose the cell are added.
  if (!write(DELTAGS("\" " + alltrim(lposnr) + "\";\"" + MASK(text) + "\"", false) + ";")) return false;

  std::string second;
  double total = 0;
  if (current) {
    // Material and wage are rounded separately, so that the two printed parts add up to the
    // printed price. Material 10 with 20 percent surcharge is 12, 30 minutes at 50 per hour are
    // 25, the price is 37, and a quantity of 3 gives 111.
    const double price = round(material * (1 + surcharge / 100), m_d) + round(minutes * wage / 60, m_d);
    total = round(m * price, m_d);
    second = " " + n(material, m_d) + m_c + "; " + n(material * (1 + surcharge / 100), m_d) + m_c + ";" +
             n(minutes, kMinutePlaces) + "; " + n(minutes * wage / 60, m_d) + m_c + ";" + n(m, kQuantityPlaces) +
             "; " + n(price, m_d) + m_c + "; " + n(total, m_d) + m_c;
    m_minutes += round(m * minutes, m_d);
  } else {
    // The stored unit price is rounded before it is multiplied, so the total agrees with the
    // printed price: with two places, 12.346 becomes 12.35, and three of them cost 37.05.
    total = round(m * round(l.ep, m_d), m_d);
    second = " " + n(mat, kMatPlaces) + m_c + "; " + n(mat * (1 + matPercent / 100), m_d) + m_c + ";" +
             n(ae60, kMinutePlaces) + ";" + n(ae60 * wageRate / 60, m_d) + m_c + ";" + n(m, kQuantityPlaces) + ";" +
             n(l.ep, m_d) + m_c + ";" + n(total, m_d) + m_c;
    m_minutes += round(m * ae60, 2);
  }
  // Adding rounded totals makes the project sum equal to the sum of the printed column.
  m_net += total;
  if (!write(second + kCrLf)) return false;

  if (m_options.bill) {
    std::string block;
    if (bill.empty()) {
      block = std::string("keine Stückliste") + kCrLf;
    } else {
      block = std::string("Stückliste (Preise mit Zuschlag)") + kCrLf + "Artikel-Nummer; Bezeichnung; Menge" +
              (m_options.prices ? "; Preis*Menge; Bauzeit/Min." : "") + kCrLf;
      // The articles get the same surcharge percentage as the position's material above, current
      // or stored.
      const double p = current ? surcharge : matPercent;
      for (const calc::BillListRow& line : bill) {
        block += "\"" + alltrim(line.article) + "\";\"" + alltrim(line.description) + " " + alltrim(line.type) +
                 "\";" + n(line.quantity, 4) + ";";
        if (m_options.prices) {
          block += n(round(line.price * (1 + p / 100), m_d), m_d) + m_c + ";" + n(line.minutes, kMinutePlaces);
        }
        block += kCrLf;
      }
    }
    if (!write(block)) return false;
  }

  if (m_options.calculation) {
    const UnitCalculation unit = unitCalculation(l);
    const std::string calculation = (current ? kCrLf : "") + calculationBlock(l, unit, m_c);
    // unitCalculation gives amounts for one unit, so they are multiplied by the quantity for the
    // project: a surcharge of 2 per unit adds 6 for a quantity of 3.
    m_materialYield += unit.surcharge * m;
    m_wageYield += unit.wageYield * m;
    if (!write(calculation + kCrLf)) return false;
  }
  if (m_options.bill && !write(std::string(50, '-') + kCrLf)) return false;
  return true;
}

}  // namespace

bool writeProjectCsv(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                     const OutputRun& run, OutputSink& sink) {
  CsvWriter writer(owner, context, project, options, run, sink);
  const bool done = writer.run();
  // The flush comes first in the condition so that it also takes place after a failed run, and
  // what was written until then reaches the file.
  return sink.flush() && done;
}

void DRUCKCSV(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, OpenFileProbe& probe) {
  const std::filesystem::path file = projectFolder(context) / (run.projectName + ".CSV");
  // Asked before BIN_CREATE, so that a file still open in another program is reported before the
  // attempt to create it anew.
  if (DATEI_OFFEN(owner, probe, file)) return;
  FileHandle handle = BIN_CREATE(owner, file);
  if (!handle) {
    owner.error("Fehler", "CSV-Datei konnte nicht erzeugt werden !");
    return;
  }
  handle->seekToEnd();
  CodePageFileSink sink(owner, context, *handle, platform::CodePage::Windows1252);
  const bool done = writeProjectCsv(owner, context, project, options, run, sink) && sink.finish();
  // Closed before the file is shown, so the program that opens it does not meet a file still held
  // here. The sink refers to this handle and must not be used afterwards.
  handle.reset();
  if (done && !context.cancel && platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
}

}  // namespace common::project
