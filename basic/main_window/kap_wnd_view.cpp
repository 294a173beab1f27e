// The text pane: the shown position rendered by basic/view/position_text.h, and its copy to the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

#include "basic/main_window/kap_wnd.h"
#include "basic/view/position_rows.h"
#include "common/calc/bill_of_material.h"
#include "common/tables/table_objects.h"

namespace basic {

// Reads the record the catalogue stands on, so callers must seek first. It works out the bill if
// wanted, renders the text, marks the search term and sets the buttons. The result is true in each
// case, also without an open catalogue.
bool KAP_WND::UPDATE(const QString& searchTerm, bool caseSensitive) {
  common::Context& c = context();
  common::GlobalTables& tables = c.tables;
  if (!common::SERVER_OK(tables.H_Server)) return true;
  const KapOptions& stored = m_setup.options;
  const ShownPosition position = readShownPosition(
      *tables.H_Server, common::SERVER_OK(tables.VT_Server) ? tables.VT_Server.get() : nullptr, c.switches.preText);

  PaneOptions options{m_chk1->isChecked(), m_chk2->isChecked(), false, m_chk4->isChecked(), m_lTags};
  // The bill needs three things at once: the ticked box, the edition's switch and an open
  // P_Server.
  options.bill = m_chk3->isChecked() && c.switches.billOfMaterial && common::SERVER_OK(tables.P_Server);
  std::vector<BillRow> bill;
  if (options.bill) {
    // Emptied before MAT_FIND, so that rows of the position shown before do not mix with the new
    // ones. PSHCSV reads the same table later without calculating anew.
    if (!tables.P_Server->zap()) {
      c.prompter().information("ZAP-Problem", "Der Inhalt der Stücklisten-Sammel-Datei konnte nicht gelöscht werden.");
    }
    common::calc::STUECKLISTE engine(c, common::calc::BillEdition::Basic);
    common::calc::MatFindOptions find;
    find.wholesaler = stored.startGHKZ;
    engine.MAT_FIND(c.prompter(), find);
    bill = readBillRows(*tables.P_Server);
  }

  PaneSettings settings{stored.lohn, stored.matZu, stored.kalk, stored.startGHKZ, c.settings.Nachkomma,
                        c.settings.Waehrung, c.settings.RohBezug, c.settings.rawMaterials};
  const PaneText pane = positionPaneText(position, options, m_setup.wageRows, settings, bill);
  m_aLohnMont = pane.wageRow;
  // The pane breaks lines with LF.
  const QString shown = QString::fromStdString(pane.text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  m_mle1->setPlainText(shown);
  // The search runs on the text after the line-break change, as each CRLF would shift the mark by
  // one. searchMark counts from 1, with 0 for no hit: a hit at 5 with a term of 4 characters
  // selects from cursor position 4 to 8.
  if (const std::size_t at = searchMark(shown.toStdString(), searchTerm.toStdString(), caseSensitive); at > 0) {
    QTextCursor cursor = m_mle1->textCursor();
    cursor.setPosition(static_cast<int>(at) - 1);
    cursor.setPosition(static_cast<int>(at) - 1 + static_cast<int>(searchTerm.size()), QTextCursor::KeepAnchor);
    m_mle1->setTextCursor(cursor);
  }
  BUTTONSET(!shown.isEmpty());
  // Callers that want the focus elsewhere set it after this call.
  m_cancel->setFocus();
  return true;
}

void KAP_WND::PSHCLIP() {
  QGuiApplication::clipboard()->setText(m_mle1->toPlainText());
  m_mle1->setFocus();
}

}  // namespace basic
