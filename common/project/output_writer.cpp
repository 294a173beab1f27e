#include "common/project/output_writer.h"

#include "common/domain/wage_parameter_table.h"
#include "common/strings/text.h"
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
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  const std::uint32_t catalogueRecord = catalogue ? catalogue->recno() : 0;
  m_context.cancel = false;
  m_wageRows = HOLELOHNMONT(m_owner, m_context);
  const std::uint32_t last = m_project.recordCount();
  for (std::uint32_t recno = 1; recno <= last; ++recno) {
    if (m_context.cancel) break;
    if (m_run.pumpEvents) m_run.pumpEvents();
    if (!m_project.goTo(recno) || m_project.deleted()) continue;
    if (!row()) break;
  }
  m_project.goTo(1);
  if (catalogue && catalogueRecord > 0) catalogue->goTo(catalogueRecord);
  return !m_context.cancel;
}

void OutputWriter::addHeadRow(int count) {
  if (count == 1) m_head += "Projekt vom: ";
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

}  // namespace common::project
