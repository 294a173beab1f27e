// The entry field of a typed position number or a scanned GTIN (basic/view/position_entry.h), and the
// bill of material of the shown position as CSV (basic/view/bill_csv.h).
#include <QCoreApplication>

#include "basic/main_window/kap_wnd.h"
#include "basic/view/bill_csv.h"
#include "basic/view/position_entry.h"
#include "basic/view/position_list.h"
#include "basic/view/position_rows.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/texts/link_csv.h"

namespace basic {

void KAP_WND::EDITCHANGE() {
  common::Context& c = context();
  const QString field = m_sle1->text();
  const EntryStep step = entryStep(field.toStdString(), m_chk10->isChecked(), c.edition.POSNR_LAENGE,
                                   c.edition.POSNR_SCHEMA, c.settings.Katalog);
  if (step.waiting) return;
  if (step.undefinedGtin) c.prompter().information("undefinierte GTIN", *step.undefinedGtin);
  if (!step.key.empty() && common::SERVER_OK(c.tables.H_Server)) {
    // A miss leaves the catalogue on the position shown.
    if (seekShownPosition(*c.tables.H_Server, step.key)) {
      UPDATE();
    } else if (field.size() > 1) {
      m_sle1->setText(field.left(field.size() - 1));
    }
    m_sle1->setFocus();
    m_sle1->deselect();
    m_sle1->end(false);
  }
  if (step.scanned) {
    m_sle1->selectAll();
    QCoreApplication::processEvents();
  }
}

void KAP_WND::PSHCSV() {
  common::Context& c = context();
  common::GlobalTables& tables = c.tables;
  if (!common::SERVER_OK(tables.H_Server)) return;
  // A number from imported data never leads out of the temp folder.
  const std::filesystem::path file =
      common::texts::linkCsvPath(c.folders.temp, common::fieldText(*tables.H_Server, "LPOSNR"));
  const std::vector<BillRow> rows = common::SERVER_OK(tables.P_Server) ? readBillRows(*tables.P_Server) : std::vector<BillRow>{};
  const std::string text = billCsvText(rows, m_setup.options.startGHKZ, m_chk4->isChecked());
  // The button stays as it was when another program holds the file.
  if (common::DATEI_OFFEN(c.prompter(), *m_openFileProbe, file, "Stückliste")) return;
  m_csv->setEnabled(false);
  common::texts::writeCsvFile(c.prompter(), c, file, text);
}

}  // namespace basic
