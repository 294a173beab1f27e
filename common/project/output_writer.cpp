/*
 * Carries what the outputs share: a walk over the project records and the arithmetic for one line.
 * Within the walk a derived output reads the record with currentLine, passes the Line to
 * unitCalculation and hands both to calculationBlock for the text. The walk must come first,
 * because it loads the wage rows that currentLine looks up. The option flag current decides in
 * both later steps whether bill and rates or the stored values count, so the two branches must
 * stay in step.
 */
#include "common/project/output_writer.h"

#include "common/domain/wage_parameter_table.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/record_walk.h"
#include "common/tables/table_fields.h"

namespace common::project {

OutputWriter::OutputWriter(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                           const OutputRun& run)
    : m_owner(owner),
      m_context(context),
      m_project(project),
      m_options(options),
      m_run(run),
      m_engine(context),
      m_dec(context.settings.Nachkomma) {}

bool OutputWriter::eachRecord(const std::function<bool()>& row) {
  // The catalogue may be absent; its record number is kept here because the walk can move it.
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  const std::uint32_t catalogueRecord = catalogue ? catalogue->recno() : 0;
  // Loaded anew for each walk, before the first row is called, since currentLine takes its rates
  // from these rows.
  m_wageRows = HOLELOHNMONT(m_owner, m_context);
  const GlobalTables& t = m_context.tables;
  common::eachRecord(
      m_context, m_project,
      {&m_project, catalogue, t.VT_Server.get(), t.M_Server.get(), t.A_Server.get(), t.C_Server.get(),
       t.E_Server.get(), t.Z_Server.get(), t.P_Server.get()},
      m_run.pumpEvents, [&](ScopedReads&) { return row(); });
  m_project.goTo(1);
  if (catalogue && catalogueRecord > 0) catalogue->goTo(catalogueRecord);
  return !m_context.cancel;
}

void OutputWriter::addHeadRow(int count) {
  if (count == 1) m_head += "Projekt vom: ";
  // A line break left inside INFO would read like the LF that ends the later head rows.
  m_head += strtran(alltrim(fieldText(m_project, "INFO")), "\r\n", " ");
  m_head += count <= 5 ? "|" : "\n";
}

OutputWriter::Line OutputWriter::currentLine(dbf::Table& catalogue) {
  Line line;
  line.quantity = fieldNumber(m_project, "MENGE");
  line.mat = fieldNumber(m_project, "MAT");
  line.matPercent = fieldNumber(m_project, "MATPROZ");
  line.ae60 = fieldNumber(m_project, "AE60");
  line.wageRate = fieldNumber(m_project, "LOHNSTD");
  line.ep = fieldNumber(m_project, "EP");
  // The rates go by the project's own LPOSNR, the bill by the catalogue's, so the catalogue must
  // already stand on the matching record. With both flags off, rates, bill and sums stay at zero.
  if (m_options.current || m_options.bill) {
    line.rates = positionRates(m_context, m_wageRows, fieldText(m_project, "LPOSNR"), fieldText(catalogue, "LOHNGR"));
    line.bill = billRows(m_owner, m_engine, fieldText(catalogue, "LPOSNR"), m_options);
    for (const calc::BillListRow& row : line.bill) {
      line.material += row.price;
      line.minutes += row.minutes;
    }
  }
  return line;
}

OutputWriter::UnitCalculation OutputWriter::unitCalculation(const Line& line) const {
  const double cost = line.rates.cost.value;
  if (m_options.current) {
    const double wage = line.rates.wage.value;
    // Rates are per hour and times in minutes, hence the 60. Material 40 at 15 % gives 6
    // surcharge; 30 minutes at wage 50 and cost 35 give 25 wage and 25 - 17.5 = 7.5 yield.
    return {round(line.material * line.rates.surcharge.value / 100, m_dec), round(line.minutes * wage / 60, m_dec),
            round(wage / 60 * line.minutes - cost / 60 * line.minutes, m_dec)};
  }
  // From the stored values, wage and yield are rounded to two places whatever m_dec is: 12 minutes
  // at wage 50 and cost 35 give 10.00 and 3.00.
  return {round(line.mat * line.matPercent / 100, m_dec), round(line.ae60 * line.wageRate / 60, 2),
          round(line.ae60 * (line.wageRate - cost) / 60, 2)};
}

std::string OutputWriter::calculationBlock(const Line& line, const UnitCalculation& unit,
                                           const std::string& currency) const {
  constexpr int kMinutePlaces = 2, kPercentPlaces = 2, kWagePlaces = 2;
  const auto n = [](double value, int places) { return numberText(value, places); };
  if (m_options.current) {
    const Rate& surcharge = line.rates.surcharge;
    const Rate& wage = line.rates.wage;
    return std::string("Kalkulation bei Menge=1 bezogen auf aktuelle Kalkulationswerte\r\nMat/Netto: ") +
           n(line.material, m_dec) + currency + "   Mat/Aufschlag: " + n(surcharge.value, placesOf(surcharge.text)) +
           " % = " + n(unit.surcharge, m_dec) + currency + " = " + n(line.material + unit.surcharge, m_dec) + currency +
           "\r\nBauzeit/Min.: " + n(line.minutes, kMinutePlaces) + "  Lohn/Std.: " + n(wage.value, placesOf(wage.text)) +
           currency + " = " + n(unit.wage, m_dec) + currency + "\r\n";
  }
  return std::string("Kalkulation bei Menge=1 bezogen auf Projekt-Übergabewerte\r\nMat/Netto: ") + n(line.mat, m_dec) +
         currency + "   Mat/Aufschlag: " + n(line.matPercent, kPercentPlaces) + " % = " + n(unit.surcharge, m_dec) +
         currency + "  > " + n(line.mat + unit.surcharge, m_dec) + currency + "\r\nBauzeit/Min.: " +
         n(line.ae60, kMinutePlaces) + "   Lohn/Std.: " + n(line.wageRate, kWagePlaces) + currency + " = " +
         n(unit.wage, 2) + currency + "\r\n";
}

}  // namespace common::project
