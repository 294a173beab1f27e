// The maintainer's edit mode of the article window: opening the fields, following the changes, saving.
#include "common/article/article_edit.h"
#include "common/strings/amount_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "viewer/article/mat_wnd.h"

namespace viewer {

// Runs the edit mode from opening the fields to saving them. PSHEDIT opens the fields and sets
// m_edit; from then on editedInEditMode follows each change, opens further raw-material slots and
// releases the save button. PSHSAVE collects the fields, has them written, locks the form and
// shows the record again through UPDATE. m_edit also keeps the number search and the supplier
// change quiet meanwhile.
void MAT_WND::openRawSlot(int n) {
  CLEARCONTROL(n + 4, n + 4, QStringLiteral("CMB"), true, false);
  CLEARCONTROL(2 * n + 10, 2 * n + 11, QStringLiteral("SLE"), true, false);
}

void MAT_WND::PSHEDIT() {
  MatControls& u = m_ui;
  // Everything goes off first, then closing is allowed again; the other order would disable it
  // too.
  BUTTONSET(false);
  u.PSHCANCEL->setEnabled(true);
  // The wholesaler number stays locked, with its text kept.
  CLEARCONTROL(7, 7, QStringLiteral("SLE"), false, false);
  CLEARCONTROL(1, 6, QStringLiteral("SLE"), true, false);
  CLEARCONTROL(1, 3, QStringLiteral("CMB"), true, false);
  // The filled slots and the first empty one are open.
  for (int n = 0; n < 4; ++n) {
    openRawSlot(n);
    // Tested after opening, so the first empty slot is open as well: with only slot 0 filled,
    // slots 0 and 1 open.
    if (u.kind[n]->currentData().toString().isEmpty()) break;
  }
  m_edit = true;
  m_priceChanged = false;
  u.PSHSAVE->setEnabled(false);
}

void MAT_WND::editedInEditMode(QWidget* control) {
  if (!m_edit) return;
  MatControls& u = m_ui;
  // Only a changed price is parsed and handed over; otherwise edit.price stays unset.
  if (control == u.SLE6) m_priceChanged = true;
  for (int n = 0; n < 4; ++n) {
    // A slot without a kind keeps no weight or basis.
    if (control == u.kind[n] && u.kind[n]->currentData().toString().isEmpty()) {
      u.weight[n]->clear();
      u.basis[n]->clear();
    }
    // Weight and basis of a slot open the next one.
    if (n < 3 && (control == u.weight[n] || control == u.basis[n]) && !u.weight[n]->text().isEmpty() &&
        !u.basis[n]->text().isEmpty()) {
      openRawSlot(n + 1);
    }
  }
  u.PSHSAVE->setEnabled(true);
}

void MAT_WND::PSHSAVE() {
  common::Context& c = context();
  MatControls& u = m_ui;
  u.PSHSAVE->setEnabled(false);
  common::article::ArticleEdit edit;
  const auto text = [](const QLineEdit* line) { return line->text().toStdString(); };
  const auto code = [](const QComboBox* list) { return list->currentData().toString().toStdString(); };
  edit.BZ1 = text(u.SLE1);
  edit.BZ2 = text(u.SLE2);
  edit.TYP = text(u.SLE3);
  edit.HNAME = text(u.SLE4);
  edit.VMG = text(u.SLE5);
  edit.VPA = code(u.CMB1);
  edit.MGE = code(u.CMB2);
  edit.PEH = code(u.CMB3);
  // The check comes before anything is written, so an unreadable price leaves the record as it
  // was.
  if (m_priceChanged) {
    edit.price = common::article::priceText(text(u.SLE6));
    if (!edit.price) {
      c.prompter().information("Hinweis", common::noAmountNotice("Preis", text(u.SLE6), "12,50"));
      u.PSHSAVE->setEnabled(true);  // the edit mode stays open for a correction
      return;
    }
  }
  edit.listPrice = u.CHK1->isChecked();
  for (std::size_t n = 0; n < 4; ++n) edit.rawSlots[n] = {code(u.kind[n]), text(u.weight[n]), text(u.basis[n])};
  const common::article::ArticleSave saved = common::article::saveArticleEdit(c.prompter(), c, m_recno, m_rawRecno, edit);

  m_edit = false;
  CLEARCONTROL(1, 7, QStringLiteral("SLE"), false, false);
  CLEARCONTROL(10, 17, QStringLiteral("SLE"), false, false);
  CLEARCONTROL(1, 7, QStringLiteral("CMB"), false, false);
  // The number edit is opened again after the general locking, for the next search.
  CLEARCONTROL(7, 7, QStringLiteral("SLE"), true, false);
  // Reads the record back, so the form and m_rawRecno show what the tables now hold. The message
  // below uses both.
  UPDATE(m_recno);
  if (!saved.articleWritten) return;
  if (!saved.complete) {
    c.prompter().error("Fehler", "Daten konnten nicht gespeichert werden !");
    return;
  }
  const bool attached = articles() && common::alltrim(common::fieldText(*articles(), "RKZ")) == "1";
  c.prompter().information("Info", "geänderte Daten wurden gespeichert !\r\n\r\nArtikel-Satz " + std::to_string(m_recno) +
                                       "\r\nRohstoff-Satz " +
                                       (attached ? std::to_string(m_rawRecno) : std::string("Kein angehängter Satz")));
}

}  // namespace viewer
