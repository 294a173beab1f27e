// The windows the position window opens on the shown position, their call-backs, the pre-text jumps, the
// minutes/hours switch and the history.
#include "common/strings/date_conversion.h"
#include "common/domain/pre_text_table.h"
#include "common/position/history_table.h"
#include "common/tables/table_objects.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "viewer/article/ghvgl_wnd.h"
#include "viewer/article/mat_wnd.h"
#include "viewer/calculation/kalk_wnd.h"
#include "viewer/calculation/postree_wnd.h"
#include "viewer/calculation/roh_wnd.h"
#include "viewer/position/buch_wnd.h"
#include "viewer/position/historie_wnd.h"
#include "ui/windows/kap_wnd.h"
#include "viewer/position/qorv_wnd.h"
#include "viewer/search/such_wnd.h"
#include "viewer/text/ersetz_wnd.h"
#include "ui/windows/info_wnd.h"
#include "viewer/text/memo_wnd.h"
#include "viewer/text/verkn_wnd.h"

namespace viewer {

// PSHVTHINWEIS is not in the table because it takes a bool and returns one, while the table holds
// pointers to slots without either.
void QORV_WND::connectControls() {
  QorvControls& c = m_ui;
  const std::pair<QPushButton*, void (QORV_WND::*)()> buttons[] = {
      {c.PSHLEISTUNGSNUMMER, &QORV_WND::PSHLEISTUNGSNUMMER},
      {c.PSHEDITK, &QORV_WND::PSHEDITK},
      {c.PSHEDITI, &QORV_WND::PSHEDITI},
      {c.PSHGESTEXT, &QORV_WND::PSHGESTEXT},
      {c.PSHERSETZE, &QORV_WND::PSHERSETZE},
      {c.PSHEDITV, &QORV_WND::PSHEDITV},
      {c.PSHEDITP, &QORV_WND::PSHEDITP},
      {c.PSHBUCH, &QORV_WND::PSHBUCH},
      {c.PSHZEIT, &QORV_WND::PSHZEIT},
      {c.PUSHROH, &QORV_WND::PUSHROH},
      {c.PSHGHVERGLEICH, &QORV_WND::PSHGHVERGLEICH},
      {c.PSHMERGE, &QORV_WND::PSHMERGE},
      {c.PSHKALK, &QORV_WND::PSHKALK},
      {c.PSHPOSTREE, &QORV_WND::PSHPOSTREE},
      {c.PSHHISTORIE, &QORV_WND::PSHHISTORIE},
      {c.PSHHISTORIESAVE, &QORV_WND::PSHHISTORIESAVE},
      {c.PUSHSUCH, &QORV_WND::PUSHSUCH},
      {c.PSHKAPITEL, &QORV_WND::PSHKAPITEL},
      {c.PSHNVT, &QORV_WND::PSHNVT},
      {c.PSHVVT, &QORV_WND::PSHVVT},
      {c.PSHSTART, &QORV_WND::PSHSTART},
      {c.PSHBACK, &QORV_WND::PSHBACK},
      {c.PSHNEXT, &QORV_WND::PSHNEXT},
      {c.PSHEND, &QORV_WND::PSHEND},
      {c.PSHCANCEL, &QORV_WND::PSHCANCEL},
  };
  for (const auto& [button, handler] : buttons) connect(button, &QPushButton::clicked, this, handler);
  connect(c.PSHVTHINWEIS, &QPushButton::clicked, this, [this] { PSHVTHINWEIS(false); });
  // clicked comes from the user and not from setChecked, so code that sets CHK2 or CHK5 itself
  // does not run checkBoxClicked and has to call UPDATE on its own.
  for (QCheckBox* box : {c.CHK1, c.CHK2, c.CHK3, c.CHK4, c.CHK5, c.CHK6, c.CHK10}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxClicked(box); });
  }
  // activated reports a choice by the user, not a change made by code. The lambda drops the index,
  // which UPDATE has no use for.
  connect(c.CMB1, &QComboBox::activated, this, [this] { UPDATE(); });
  // textChanged also fires for setText. LPOSANSLE relies on that to start a search, while code
  // that must not search sets m_turn around its change.
  connect(c.SLE1, &QLineEdit::textChanged, this, [this] { editChange(); });
  // An item view gets its mouse events through its viewport, so a filter on the view itself would
  // miss them.
  c.DATALISTVIEW1->viewport()->installEventFilter(this);
}

// --- Windows of the calculation branch -------------------------------------------------------------------

void QORV_WND::openOwnCalculation() {
  // KALK_WND starts with the same kind of figures, in the same order, that display() later sends
  // it as KALKUPDATE.
  const QStringList figures = calculationFigures();
  const auto window = ui::showAfterSetup(std::make_unique<KALK_WND>(this, context()), [&](KALK_WND& w) {
    return w.SETUP(figures[0], figures[1], figures[2], figures[3]);
  });
  // The button stays usable when no window came up; otherwise it is locked until PSHKALKENABLE, so
  // that it cannot open a second calculation window.
  if (window) m_ui.PSHKALK->setEnabled(false);
}

void QORV_WND::openRawMaterialSummary() {
  ui::execAfterSetup(std::make_unique<ROH_WND>(this, context()), [](ROH_WND& w) { return w.SETUP(); });
}

void QORV_WND::openBillTree() {
  // TXT1 is taken as shown: after PSHLEISTUNGSNUMMER it may hold LPOSNR_A instead of LPOSNR.
  const QString number = m_ui.TXT1->text();
  ui::execAfterSetup(std::make_unique<POSTREE_WND>(this, context()), [&](POSTREE_WND& w) { return w.SETUP(number); });
}

void QORV_WND::PSHKALK() {
  openOwnCalculation();
  focusNumberField();
}

void QORV_WND::PUSHROH() {
  openRawMaterialSummary();
  focusNumberField();
}

void QORV_WND::PSHPOSTREE() {
  openBillTree();
  focusNumberField();
}

// The link editor is modal; its saves show the position anew through UPDATE.
void QORV_WND::PSHMERGE() {
  ui::execAfterSetup(std::make_unique<VERKN_WND>(this, context()), [](VERKN_WND& w) { return w.SETUP(); });
  focusNumberField();
}

// --- Windows of later subsystems --------------------------------------------------------------------------

void QORV_WND::PUSHSUCH() {
  if (ui::showAfterSetup(std::make_unique<SUCH_WND>(this, context()), [](SUCH_WND& window) { return window.SETUP(); })) {
    // Locked until the search window reports back through PUSHSUCHENABLE.
    m_ui.PUSHSUCH->setEnabled(false);
  }
}
void QORV_WND::PSHKAPITEL() {
  // m_turn makes editChange return at once; without it, emptying the field would be handled as an
  // entry.
  m_turn = true;
  m_ui.SLE1->clear();
  m_turn = false;
  if (ui::showAfterSetup(std::make_unique<ui::KAP_WND>(this, context()),
                         [](ui::KAP_WND& window) { return window.SETUP(); })) {
    m_ui.PSHKAPITEL->setEnabled(false);
  }
}
void QORV_WND::PSHGHVERGLEICH() {
  ui::execAfterSetup(std::make_unique<GHVGL_WND>(this, context()), [](GHVGL_WND& w) { return w.SETUP(); });
  focusNumberField();
}

void QORV_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  // A double click in an empty list is ignored without the hint below.
  if (m_billModel.rowCount() == 0) return;
  const QModelIndex current = m_ui.DATALISTVIEW1->currentIndex();
  // An index can stay current without being selected, so both are tested before the row is used.
  if (!current.isValid() || !m_ui.DATALISTVIEW1->selectionModel()->isSelected(current)) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  // The record number is read from the EL_RECNO text of the clicked row, so it does not depend on
  // where the table's record pointer stands.
  const auto recno = static_cast<std::uint32_t>(common::val(m_billModel.text(current.row(), "EL_RECNO").toStdString()));
  ui::execAfterSetup(std::make_unique<MAT_WND>(this, context()), [&](MAT_WND& w) { return w.SETUP(recno); });
  focusNumberField();
}

// --- Call-backs of the modeless children --------------------------------------------------------------------

void QORV_WND::PUSHSUCHENABLE() {
  m_ui.PUSHSUCH->setEnabled(true);
  focusNumberField();
}

void QORV_WND::PSHKAPENABLE() {
  m_ui.PSHKAPITEL->setEnabled(true);
  focusNumberField();
}

// This call-back and the next leave the focus where it is, unlike the two above.
void QORV_WND::PSHKALKENABLE() { m_ui.PSHKALK->setEnabled(true); }
void QORV_WND::PSHGESTEXTRES() { m_ui.PSHGESTEXT->setEnabled(true); }

void QORV_WND::PUSHHISTENABLE() {
  m_ui.PSHHISTORIE->setEnabled(true);
  m_ui.PSHHISTORIESAVE->setEnabled(true);
  focusNumberField();
}

// --- Windows built so far ---------------------------------------------------------------------------------

void QORV_WND::PSHEDITK() { openTextEditor('K'); }
void QORV_WND::PSHEDITV() { openTextEditor('V'); }
void QORV_WND::PSHEDITP() { openTextEditor('P'); }
void QORV_WND::PSHEDITI() { openTextEditor('I'); }

// The editor is modal; the position is shown again as the editor left it.
void QORV_WND::openTextEditor(char kind) {
  ui::execAfterSetup(std::make_unique<MEMO_WND>(this, context()), [kind](MEMO_WND& w) { return w.SETUP(true, kind); });
  UPDATE();
}

// Modal; the dialog updates the position window after each run, and once more when it ends.
void QORV_WND::PSHERSETZE() {
  // remove works on a copy of the label's text, so TXT1 keeps its dots: a shown 01.02.003 goes to
  // the dialog as 0102003.
  const QString digits = m_ui.TXT1->text().remove(QLatin1Char('.'));
  ui::execAfterSetup(std::make_unique<ERSETZ_WND>(this, context()), [&](ERSETZ_WND& w) { return w.SETUP(digits); });
  UPDATE();
}

void QORV_WND::PSHGESTEXT() {
  // Locked before the window is built. If it does not open, the button is freed below; if it does,
  // PSHGESTEXTRES frees it later.
  m_ui.PSHGESTEXT->setEnabled(false);
  // The window gets the state of CHK6 at this moment; later clicks on the box reach it as the TAG
  // message from checkBoxClicked.
  const bool hints = m_ui.CHK6->isChecked();
  if (!ui::showAfterSetup(std::make_unique<ui::INFO_WND>(this, context()),
                          [hints](ui::INFO_WND& window) { return window.SETUP(hints); })) {
    m_ui.PSHGESTEXT->setEnabled(true);
  }
}

void QORV_WND::PSHBUCH() {
  // BUCH_WND receives the texts as they stand in the labels, so the minutes come in the notation
  // PSHZEIT last left there.
  const QString minutes = m_ui.TXT51->text();
  const QString material = m_ui.TXT50->text();
  ui::execAfterSetup(std::make_unique<BUCH_WND>(this, context()),
                     [&](BUCH_WND& window) { return window.SETUP(minutes, material); });
}

void QORV_WND::PSHHISTORIE() {
  // The lock has to come first: SETUP may already call PUSHHISTENABLE, and locking afterwards
  // would undo that.
  m_ui.PSHHISTORIE->setEnabled(false);
  // A window that does not open has given the button back through PUSHHISTENABLE where it should.
  ui::showAfterSetup(std::make_unique<HISTORIE_WND>(this, context()), [](HISTORIE_WND& window) { return window.SETUP(); });
}

void QORV_WND::PSHHISTORIESAVE() {
  common::Context& c = context();
  {
    // The inner block ends the guard before the history window is told to update.
    BusyGuard guard(*this);
    common::saveHistoryEntry(c.prompter(), c,
                             {m_ui.TXT1->text().toStdString(), m_ui.TXT4->text().toStdString(), common::historyStampNow()});
  }
  if (GETCHILD(QStringLiteral("Historie_wnd"))) SENDCHILD(QStringLiteral("Historie_wnd"), "UPDATE");
}

// --- Pre-text jumps and the minutes switch --------------------------------------------------------------

void QORV_WND::PSHNVT() { jumpToOtherPreText(true); }
void QORV_WND::PSHVVT() { jumpToOtherPreText(false); }

// Skips while the pre-text stays the one of the shown position: forward to the first position of the next
// pre-text (or the last record), back to the last position of the previous one (or the first record).
void QORV_WND::jumpToOtherPreText(bool forward) {
  if (navigationBlocked()) return;
  (forward ? m_ui.PSHNVT : m_ui.PSHVVT)->setEnabled(false);
  common::Context& c = context();
  dbf::Table& qor = *c.tables.H_Server;
  // Without an open pre-text table VORTEXTSUCHE is called with a null pointer, and the jump still
  // runs.
  dbf::Table* preTexts = common::SERVER_OK(c.tables.VT_Server) ? c.tables.VT_Server.get() : nullptr;
  // Evaluated anew at the current record of qor on each call, so the loops below need only move
  // the table.
  auto preText = [&] { return common::alltrim(common::VORTEXTSUCHE(qor, preTexts, c.switches.preText)); };
  const std::string reference = preText();
  if (forward) {
    while (!qor.eof() && preText() == reference) qor.skip(1);
    if (qor.eof()) qor.goBottom();
  } else {
    // The condition does the stepping: compare, go back one record, then test for the beginning.
    // With the pre-texts A A B B and the last record shown, it passes both B and stops on the
    // second A.
    while (preText() == reference && qor.skip(-1) && !qor.bof()) {
    }
  }
  // Showing the position runs PRUEFPOS, whose setNavigation also sets the jump button locked above
  // to its proper state.
  UPDATE();
}

void QORV_WND::PSHZEIT() {
  // The label itself holds the state of the switch; the next showTotals writes the minutes afresh.
  m_ui.TXT51->setText(QString::fromStdString(common::TIMEKONVERT(m_ui.TXT51->text().toStdString())));
}

}  // namespace viewer
