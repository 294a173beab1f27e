/*
 * Prints the open project table as a text file or a Word document through one writer that knows
 * its destination only as a PrintTarget. DRUCKWORD picks the destination; printText and printWord
 * prepare it, put out the heading and call writeProjectPrint. Its PrintWriter then goes through
 * the records, gathers head rows, prints position rows and adds up the totals that sums puts at
 * the end. The context's cancel flag ties the steps together: a failed write sets it, and the
 * result is opened or saved only after a run that returned true.
 */
#include "common/project/project_print.h"

#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/office/word_setup.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_position.h"
#include "common/project/output_save.h"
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
constexpr int kQuantityPlaces = 3, kBillQuantityPlaces = 4, kMinutePlaces = 2;
constexpr int kLeft = VBA_WORD::kTabLeft, kDecimal = VBA_WORD::kTabDecimal;
constexpr auto kBold = VBA_WORD::FontStyle::Bold;
constexpr auto kItalic = VBA_WORD::FontStyle::Italic;

std::string n(double value, int places) { return numberText(value, places); }

// Separator used for the text file only; Word gets blank lines in its place.
const std::string kDashes = std::string(50, '-') + kCrLf;

// The totals start at 0 and are not reset, so one object serves one run. A false from row or
// position means a failed write, which has already set the cancel flag.
class PrintWriter : OutputWriter {
 public:
  PrintWriter(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, PrintTarget& target)
      : OutputWriter(owner, context, project, options, run),
        m_target(target),
        m_word(target.word()),
        m_c(" " + context.settings.Waehrung) {}

  bool run();

 private:
  bool write(const std::string& text);
  bool row();
  bool position(dbf::Table& catalogue);
  void sums();

  PrintTarget& m_target;
  const bool m_word;
  const std::string m_c;  // " " + currency
  // Number of the head row within the current run of head rows, counted from 1 and handed to
  // addHeadRow.
  int m_headRows = 0;
  // m_net and m_minutes grow with each priced position, the two yields only when the calculation
  // option is on.
  double m_net = 0, m_minutes = 0, m_materialYield = 0, m_wageYield = 0;
};

// All output of the class passes through here, so a failure reaches the cancel flag even where the
// caller drops the result.
bool PrintWriter::write(const std::string& text) {
  if (m_target.write(text)) return true;
  m_context.cancel = true;
  return false;
}

bool PrintWriter::run() {
  const bool done = eachRecord([this] { return row(); });
  // Written after a cancelled run too; its result can be ignored because write records a failure
  // in the flag that the last line tests.
  write(std::string(kCrLf) + kCrLf);
  if (!done) return false;
  sums();
  // sums returns nothing, so a write that failed in it shows only in this flag.
  return !m_context.cancel;
}

// Sorts a record into one of four cases: head row, number unknown to the catalogue, quantity of
// zero or less, or a full position. Only the last adds to the totals.
bool PrintWriter::row() {
  const std::string number = alltrim(fieldText(m_project, "LPOSNR"));
  if (isHeadRow(number)) {
    addHeadRow(++m_headRows);
    return true;
  }
  // The first row after a run of head rows prints the collected head. Clearing it keeps it from
  // being printed again, and resetting the counter lets a later run start at 1.
  if (!m_head.empty()) {
    m_headRows = 0;
    if (!write(m_head + kCrLf)) return false;
    m_head.clear();
  }
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  // Besides testing the number, this places the catalogue on the record that position reads its
  // texts from.
  if (!seekKey(catalogue, number)) {
    const std::string line = number + " Leistungsposition nicht im Datenbestand" + kCrLf + kCrLf;
    return write(m_word ? line : kCrLf + line);
  }
  // Such a line prints just its number between asterisks, without price or texts.
  if (fieldNumber(m_project, "MENGE") <= 0) {
    const std::string line = "**  " + number + "  **" + kCrLf;
    return write(m_word ? line : kCrLf + line + kCrLf);
  }
  return position(*catalogue);
}

// Prints one position in fixed order: price line, texts, then shares, bill and calculation as
// ticked. The current option takes prices from today's bill and rates, otherwise the values stored
// in the project count. Totals are added before the first write, which does no harm, since a
// failed write means sums is not reached.
bool PrintWriter::position(dbf::Table& catalogue) {
  const Line l = currentLine(catalogue);
  const double m = l.quantity, mat = l.mat, matPercent = l.matPercent, ae60 = l.ae60, wageRate = l.wageRate;
  const double material = l.material, minutes = l.minutes;
  const PositionRates& rates = l.rates;
  const std::vector<calc::BillListRow>& bill = l.bill;
  const std::string lposnr = fieldText(catalogue, "LPOSNR");
  const bool current = m_options.current;
  const double wage = rates.wage.value, surcharge = rates.surcharge.value;

  m_target.tabStops({{2.0, kLeft}, {5.75, kLeft}, {10.75, kLeft}, {14.5, kDecimal}});
  std::string line;
  double total = 0;
  if (current) {
    // Material and wage are rounded separately, then added. With two places, material 10.00 at 20
    // % gives 12.00, and 30 minutes at 50.00 an hour give 25.00, so the unit price is 37.00; a
    // quantity of 2.5 makes 92.50.
    const double price = round(material * (1 + surcharge / 100), m_dec) + round(minutes * wage / 60, m_dec);
    total = round(m * price, m_dec);
    line = alltrim(lposnr) + "\tMenge: " + n(m, kQuantityPlaces) + "\tEinzelpreis: " + n(price, m_dec) + m_c;
    // The total is left out when its text equals that of zero.
    if (n(total, m_dec) != ltrim(str(0, m_dec + 2, m_dec))) line += "\tGesamtpreis: \t" + n(total, m_dec) + m_c;
    m_minutes += round(m * minutes, m_dec);
  } else {
    // The unit price is rounded before it is multiplied, so the printed figures agree: 3.333
    // becomes 3.33, and three of them make 9.99, not 10.00.
    total = round(m * round(l.ep, m_dec), m_dec);
    line = alltrim(fieldText(m_project, "LPOSNR")) + "\tMenge: " + n(m, kQuantityPlaces) + "\tEinzelpreis: " +
           n(l.ep, m_dec) + m_c + "\tGesamtpreis: " + n(total, m_dec) + m_c;
    m_minutes += round(m * ae60, 2);
  }
  // Adds the rounded line total, so the project sum matches the totals printed above it.
  m_net += total;
  if (m_word) {
    m_target.style(kBold, true);
    if (!write(line + kCrLf)) return false;
    m_target.style(kBold, false);
    m_target.clearTabStops();
  } else if (!write(kCrLf + line + kCrLf)) {
    return false;
  }

  const std::string preText = VORTEXTSUCHE(catalogue, m_context.tables.VT_Server.get(), m_context.switches.preText);
  const std::string positionText = fieldText(catalogue, "PNOTIZ");
  // With a width set, each text is reflowed on its own and the two are joined directly. Without
  // one, a CR LF separates them, but only if there is a pre-text, to avoid an empty first line.
  const std::string text = m_options.width > 0 ? TEXTFORM(preText, m_options.width) + TEXTFORM(positionText, m_options.width)
                                               : (preText.empty() ? positionText : preText + kCrLf + positionText);
  if (!write(DELTAGS(text, false) + kCrLf)) return false;

  if (m_options.shares) {
    // Shares are for one unit and not multiplied by the quantity. Minutes times hourly rate is
    // divided by 60 only on output.
    const double base = current ? material * (1 + surcharge / 100) : mat * (1 + matPercent / 100);
    const double wageMinutes = current ? minutes * wage : ae60 * wageRate;
    if (!write("Material " + n(round(base, m_dec), m_dec) + "  Lohn " + n(round(wageMinutes / 60, m_dec), m_dec) +
               kCrLf)) {
      return false;
    }
  }

  if (m_options.bill) {
    if (bill.empty()) {
      if (!write(std::string("keine Stückliste") + kCrLf)) return false;
    } else {
      if (!write(std::string("Stückliste: ( Menge - Art.Nummer - Bezeichnung - Preis*Menge - Bauzeit/Min. )") +
                 kCrLf)) {
        return false;
      }
      m_target.tabStops({{0.5, kDecimal}, {1.5, kLeft}, {5.0, kLeft}, {13.0, kDecimal}, {15.0, kDecimal}});
      // The same percentage that raised the material in the price line is applied to each bill
      // row.
      const double p = current ? surcharge : matPercent;
      double billSum = 0;
      for (const calc::BillListRow& row : bill) {
        std::string billLine = "\t" + n(row.quantity, kBillQuantityPlaces) + " \t" + alltrim(row.article) + " \t" +
                               alltrim(row.description) + " " + alltrim(row.type);
        if (m_options.prices) {
          const double price = round(row.price * (1 + p / 100), m_dec);
          billLine = padr(billLine, 55) + " \t" + n(price, m_dec) + " \t" + n(row.minutes, kMinutePlaces);
          // Sums the rounded row prices, so the figure under the column equals what a reader adds
          // up; the minutes beside it come from the line, not from the rows.
          billSum += price;
        }
        if (!write(billLine + kCrLf)) return false;
      }
      if (m_options.prices) {
        if (!write("\t\t\t\t" + n(billSum, m_dec) + "\t" + n(minutes, kMinutePlaces) + kCrLf)) return false;
        m_target.clearTabStops();
      }
    }
  }

  if (m_options.calculation) {
    const UnitCalculation unit = unitCalculation(l);
    const std::string block = calculationBlock(l, unit, m_c);
    // unitCalculation works per unit, so the quantity is applied here before the statistic uses
    // the yields.
    m_materialYield += unit.surcharge * m;
    m_wageYield += unit.wageYield * m;
    if (m_word) {
      m_target.style(kItalic, true);
      if (!write(kCrLf + block + kCrLf)) return false;
      m_target.style(kItalic, false);
    } else if (!write(block + kCrLf)) {
      return false;
    }
  }
  return write(m_word ? std::string(kCrLf) + kCrLf : kDashes);
}

void PrintWriter::sums() {
  // MWST is kept as text: its value is used for the calculation and its original spelling for the
  // label. A net sum of 1000.00 at 19 gives 190.00 tax and 1190.00 in the end.
  const double vat = round(m_net * val(m_context.settings.MWST) / 100, 2);
  const std::string text = std::string("\tProjekt-Summe: \t") + n(m_net, m_dec) + m_c + kCrLf + "\t" +
                           m_context.settings.MWST + "% gesetzl. Mwst.: \t" + ltrim(str(vat, 9, 2)) + m_c + kCrLf +
                           "\tProjekt-Endsumme: \t" + ltrim(str(m_net + vat, 11, 2)) + m_c + kCrLf;
  m_target.tabStops({{8.5, kLeft}, {14.5, kDecimal}});
  // No test for Word is needed here, because style and tab stops do nothing in the base
  // PrintTarget.
  m_target.style(kBold, true);
  if (!write(text + kCrLf)) return;
  m_target.style(kBold, false);
  m_target.clearTabStops();
  if (!m_options.calculation) return;
  // Drops the leading blank of m_c, so in the statistic the currency follows the number directly.
  const std::string currency = alltrim(m_c);
  // What the project earns above its own cost: a net sum of 1000 with yields of 100 on material
  // and 150 on wages gives 750 own cost and a contribution of 250, or 25 %.
  const double yield = m_wageYield + m_materialYield;
  std::string statistic = std::string("*----Projektstatistik----*") + kCrLf + "Bauzeit-Summe: " +
                          n(m_minutes, m_options.current ? m_dec : kMinutePlaces) + " Min." + kCrLf +
                          "Materialertrag: " + n(m_materialYield, 2) + currency + kCrLf + "Lohnertrag: " +
                          n(m_wageYield, 2) + currency + kCrLf + "Projekt-Selbstkosten: " + n(m_net - yield, 2) +
                          currency + kCrLf + "Deckungsbeitrag: " + n(yield, 2) + currency;
  // Guards the division; a project without priced lines has a net sum of 0 and gets no percentage.
  if (m_net != 0) statistic += " = " + n(100 * yield / m_net, 2) + " %";
  if (m_word) {
    m_target.style(kItalic, true);
    write(statistic + kCrLf);
    m_target.style(kItalic, false);
  } else {
    write(statistic + kCrLf + std::string(40, '-') + kCrLf + kCrLf);
  }
}

void printText(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
               const OutputRun& run, OpenFileProbe& probe) {
  const std::filesystem::path file = projectFolder(context) / (run.projectName + ".TXT");
  // Has to come before the create, so that a file held open elsewhere is left as it is.
  if (DATEI_OFFEN(owner, probe, file)) return;
  FileHandle handle = BIN_CREATE(owner, file);
  if (!handle) {
    owner.error("Fehler", "Druckausgabe-Datei konnte nicht erzeugt werden !");
    return;
  }
  handle->seekToEnd();
  CodePageFileSink sink(owner, context, *handle, platform::CodePage::Windows1252);
  TextPrintTarget target(sink);
  // The heading is flushed at once, so a file that cannot be written ends the print before any
  // record is read.
  if (!target.write(printHeading(context, options, run) + kDashes) || !sink.flush()) {
    context.cancel = true;
    return;
  }
  const bool printed = writeProjectPrint(owner, context, project, options, run, target);
  // finish stands first so that it also runs after a cancelled print; the other way round, the
  // short circuit would skip it.
  const bool done = sink.finish() && printed;
  // The file must be closed before another program is asked to open it.
  handle.reset();
  if (done && platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
}

void printWord(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
               const OutputRun& run) {
  const std::filesystem::path templateFile = context.folders.program / "Start.DOTX";
  std::optional<WordOutput> opened = OPENWORD(owner, templateFile);
  if (!opened) {
    // A refused template question ends the output: the user learns that no document came of it.
    if (!platform::fileExists(platform::findPath(templateFile))) {
      owner.information("Microsoft-Word", "Es wurde kein Word-Dokument erstellt.");
    }
    return;
  }
  // Takes over the opened Word output, so opened must not be used after this.
  VBA_WORD word(std::move(*opened));
  // The callback is optional; an empty one must not be called.
  if (run.pumpEvents) run.pumpEvents();
  MSWORDDATEINEU(context, word.output());
  word.SEITENANSICHT(VBA_WORD::kPrintLayoutView);
  word.SEITENZAHL();
  const std::filesystem::path header = platform::findPath(context.folders.data / "HEADER.RTF");
  // Each return from here down to the save leaves before saveOutputDocument, so an incomplete
  // document is not stored as the project's file.
  if (options.header && !word.INSERTFILE(owner, header)) return;
  word.TYPETEXT(printHeading(context, options, run) + kCrLf);
  WordPrintTarget target(word);
  if (!writeProjectPrint(owner, context, project, options, run, target)) return;
  const std::filesystem::path footer = platform::findPath(context.folders.data / "FOOT.RTF");
  if (options.footer && !word.INSERTFILE(owner, footer)) return;
  // The paragraph format needs the whole text selected, so both calls come after the footer, the
  // last text inserted.
  word.ALLESMARKIEREN();
  word.ABSATZ();
  // Saving is passed in as a callback, so saveOutputDocument needs no knowledge of Word.
  saveOutputDocument(
      owner, context, projectFolder(context) / (run.projectName + ".DOCX"),
      [&](const std::filesystem::path& file) { return word.SAVEAS(file); }, context.settings.TextProg,
      "Speichern Sie die Datei manuell unter einem anderen Namen.");
}

}  // namespace

std::string printHeading(const Context& context, const OutputOptions& options, const OutputRun& run) {
  const GlobalSettings& s = context.settings;
  std::string h = "Projekt-Druck vom " + stampText(run.now) + " Uhr" + kCrLf + "Projekt : " + run.projectName + kCrLf +
                  kCrLf;
  if (options.current) {
    // Only the part of the setting before the first semicolon is the copper price; placesOf takes
    // the number of decimals from that same text.
    const std::string copper = TOKEN(s.TRohNotiz, 1, ";");
    h += std::string("Berechnung und Kalkulation nach aktueller Stückliste und aktuellen Kalkulationswerten") + kCrLf +
         "Tagesnotiz CU = " + n(val(copper), placesOf(copper)) + " " + s.Waehrung + "/100Kg" + kCrLf + "Lohn/Std. " +
         s.LOHN1 + " " + s.Waehrung + "  - Materialaufschlag " + s.ZU1 + " %" + kCrLf + kCrLf +
         "Leistung / Menge / Einzelpreis / Gesamtpreis" + kCrLf + "Vor-Positionstext" + kCrLf;
  } else {
    h += std::string("Berechnung und Kalkulation nach gespeicherten Projektdaten") + kCrLf;
  }
  return h;
}

bool writeProjectPrint(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                       const OutputRun& run, PrintTarget& target) {
  PrintWriter writer(owner, context, project, options, run, target);
  return writer.run();
}

void DRUCKWORD(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
               const OutputRun& run, bool word, OpenFileProbe& probe) {
  // The probe serves the text file only.
  if (word) {
    printWord(owner, context, project, options, run);
  } else {
    printText(owner, context, project, options, run, probe);
  }
}

void openPrintBlock(Prompter& owner, Context& context, std::string_view fileName) {
  const std::filesystem::path file = platform::findPath(context.folders.data / std::string(fileName));
  if (platform::fileExists(file)) CALLEXPLORER(owner, context, file.string());
}

}  // namespace common::project
