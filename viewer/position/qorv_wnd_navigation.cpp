// Choosing the shown position: the navigation buttons, the number and scanner entry, the record order,
// the supplier box and the option check boxes.
#include "common/strings/number_text.h"
#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/position/position_entry.h"
#include "common/settings/registry.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "common/strings/text.h"
#include "viewer/position/qorv_wnd.h"

namespace viewer {

// Asked before the shared table is moved: stepping it while display() is reading would mix the
// data of two positions.
bool QORV_WND::navigationBlocked() const { return busy() || !common::SERVER_OK(context().tables.H_Server); }

void QORV_WND::PSHSTART() {
  if (navigationBlocked()) return;
  context().tables.H_Server->goTop();
  // UPDATE fills TXT1, and SCHREIBSLE1 copies the number from there, so the two calls cannot
  // change places. The same holds for the other three buttons.
  UPDATE();
  SCHREIBSLE1();
}

void QORV_WND::PSHBACK() {
  if (navigationBlocked()) return;
  context().tables.H_Server->skip(-1);
  UPDATE();
  SCHREIBSLE1();
}

void QORV_WND::PSHNEXT() {
  if (navigationBlocked()) return;
  dbf::Table& qor = *context().tables.H_Server;
  qor.skip(1);
  // "+" in the number field reaches here on the last position too: it stays shown.
  if (qor.eof()) qor.goBottom();
  UPDATE();
  SCHREIBSLE1();
}

void QORV_WND::PSHEND() {
  if (navigationBlocked()) return;
  context().tables.H_Server->goBottom();
  UPDATE();
  SCHREIBSLE1();
}

void QORV_WND::BUTTONENABLE(bool enable) {
  for (QPushButton* button : {m_ui.PSHBACK, m_ui.PSHNEXT, m_ui.PSHEND, m_ui.PSHSTART}) button->setEnabled(enable);
  // Enabling switches on all four buttons first; PRUEFPOS then locks those that lead nowhere from
  // the shown record.
  if (enable) PRUEFPOS();
  focusNumberField();
}

void QORV_WND::LPOSANSLE(const QString& number) {
  // The search needs the index order: a number handed back while record order is on is ignored.
  if (navigationBlocked() || m_ui.CHK3->isChecked()) return;
  // Empty or non-numeric text counts as zero and is dropped.
  if (common::val(number.toStdString()) <= 0) return;
  // m_turn is left unset on purpose: the change of text runs editChange and with it the search.
  m_ui.SLE1->setText(number);
}

void QORV_WND::SCHREIBSLE1() {
  // Without m_turn the number written back would start a search for the position that is already
  // shown.
  m_turn = true;
  // The entry field works without dots; searchEntry puts them in again according to the number
  // scheme.
  m_ui.SLE1->setText(QString::fromStdString(common::alltrim(common::strtran(m_ui.TXT1->text().toStdString(), ".", ""))));
  m_turn = false;
  focusNumberField();
}

void QORV_WND::PSHLEISTUNGSNUMMER() {
  if (!common::SERVER_OK(context().tables.H_Server)) return;
  const dbf::Table& qor = *context().tables.H_Server;
  const std::string number = common::alltrim(common::fieldText(qor, "LPOSNR"));
  // No flag is kept: the text in the label decides which number comes next, and a new display
  // starts with LPOSNR again.
  const bool showsNumber = common::alltrim(m_ui.TXT1->text().toStdString()) == number;
  m_ui.TXT1->setText(QString::fromStdString(showsNumber ? common::alltrim(common::fieldText(qor, "LPOSNR_A")) : number));
}

void QORV_WND::BEZUGANAUS() {
  // setChecked does not emit clicked, so checkBoxClicked does not store the setting again and
  // UPDATE has to be called here.
  m_ui.CHK5->setChecked(context().settings.RohBezug);
  UPDATE();
}

void QORV_WND::editChange() {
  if (m_turn || navigationBlocked()) return;
  // Stopped at each change, so the pause counts from the last character received.
  m_scanPause.stop();
  if (m_ui.CHK10->isChecked()) {
    const int standard = context().edition.POSNR_LAENGE;
    const int length = static_cast<int>(m_ui.SLE1->text().size());
    // The scanner is still sending.
    if (length < standard) return;
    // A length no GTIN of this catalogue ends with may be a scan still under way: it is classified once the
    // scanner has paused.
    if (length < kLongGtinLength && !(standard == kShortGtinLength && length == kShortGtinLength)) {
      m_scanPause.start();
      return;
    }
  }
  searchEntry();
}

void QORV_WND::searchEntry() {
  // Asked again here because the search may start after the scan pause, when the window may have
  // become busy.
  if (m_turn || navigationBlocked()) return;
  common::Context& c = context();
  const QString field = m_ui.SLE1->text();
  std::string t = common::alltrim(field.toStdString());
  bool decoded = false;
  if (m_ui.CHK10->isChecked()) {
    if (const std::optional<std::string> number = common::decodeScannedGtin(t, c.edition.POSNR_LAENGE)) {
      t = *number;
      decoded = true;
    } else {
      // After the message the entry is still searched as it was typed.
      c.prompter().information("undefinierte GTIN", common::undefinedGtinText(t));
    }
  }
  // A single character starts no search; this also ends the shortening below.
  if (field.size() >= 2) {
    if (c.settings.Katalog == "01") {
      const std::string key = common::insertPositionDots(t, c.edition.POSNR_SCHEMA);
      // Counts the dots too; showTotals compares it with the standard length before it shows its
      // message.
      m_lenPosNr = static_cast<int>(common::len(key));
      dbf::Table& qor = *c.tables.H_Server;
      const std::uint32_t shown = qor.recno();
      bool found = false;
      qor.seek(key, dbf::SeekMode::Soft, found);
      if (found) {
        UPDATE();
      } else {
        // The shown position stays current: children read it from the shared table.
        qor.goTo(shown);
        // A scan is classified once: in scanner mode the shortened code is not taken for a new scan.
        const bool scanner = m_ui.CHK10->isChecked();
        if (scanner) m_turn = true;
        // Outside scanner mode this change of text starts the next search, so an unknown number is
        // shortened until a key is found: 0199, then 019, then 01.
        m_ui.SLE1->setText(field.left(field.size() - 1));
        if (scanner) m_turn = false;
        focusNumberField();
      }
    }
    PRUEFPOS();
  }
  // The decoded scan stays visible but selected, so the next one overwrites it.
  if (decoded) m_ui.SLE1->selectAll();
}

void QORV_WND::checkBoxClicked(QCheckBox* box) {
  common::Context& c = context();
  QorvControls& ui = m_ui;
  const bool checked = box->isChecked();
  if (box == ui.CHK1) {
    ui.CHK2->setEnabled(checked);
    // Does not emit clicked, so the evaluation runs once. Without list prices CHK2 is always
    // cleared.
    ui.CHK2->setChecked(checked && c.settings.NoRoLiPr);
    UPDATE();
  } else if (box == ui.CHK2) {
    UPDATE();
  } else if (box == ui.CHK3) {
    switchRecordOrder(checked);
  } else if (box == ui.CHK4) {
    // display() reads the factor from this label, so it has to be set before UPDATE.
    ui.TXT42->setText(checked ? QString::fromStdString(c.settings.BZFAKT) : QStringLiteral("1,000"));
    UPDATE();
  } else if (box == ui.CHK5) {
    c.settings.RohBezug = checked;
    common::SAVEREG_EINZELWERT(c, "HKCU", "", "RohBezug", checked ? "TRUE" : "FALSE");
    UPDATE();
  } else if (box == ui.CHK6) {
    if (!common::SERVER_OK(c.tables.H_Server)) return;
    const dbf::Table& qor = *c.tables.H_Server;
    dbf::Table* preTexts = common::SERVER_OK(c.tables.VT_Server) ? c.tables.VT_Server.get() : nullptr;
    auto shown = [](const std::string& text) { return QString::fromStdString(common::strtran(text, "\r\n", "\n")); };
    // The box changes how tags are shown and nothing in the bill, so the two texts are rewritten
    // directly and the evaluation is spared.
    ui.MLE1->setPlainText(shown(common::VORTEXTSUCHE(qor, preTexts, c.switches.preText, checked)));
    ui.MLE2->setPlainText(shown(common::DELTAGS(common::fieldText(qor, "PNOTIZ"), checked)));
    if (GETCHILD(QStringLiteral("Info_wnd"))) {
      // The child has to know the new state before it draws its text again.
      SENDCHILD(QStringLiteral("Info_wnd"), "TAG", checked);
      SENDCHILD(QStringLiteral("Info_wnd"), "UPDATE");
    }
  } else if (box == ui.CHK10) {
    // The empty text does pass through editChange, but it is too short to start a search.
    ui.SLE1->clear();
    focusNumberField();
  }
}

void QORV_WND::switchRecordOrder(bool recordOrder) {
  common::Context& c = context();
  if (!common::SERVER_OK(c.tables.H_Server)) return;
  dbf::Table& qor = *c.tables.H_Server;
  if (recordOrder) {
    // The table stays on its record; merely the sequence of its neighbours changes, so the
    // position is not shown anew.
    qor.clearOrders();
  } else {
    // Opening the index may move the table, so the record is remembered and restored before
    // UPDATE.
    const std::uint32_t shown = qor.recno();
    common::openIndex(c.prompter(), qor, "INPOS", true);
    qor.goTo(shown);
    UPDATE();
  }
  // These controls are usable in index order alone.
  for (QWidget* control : std::initializer_list<QWidget*>{m_ui.PSHEDITV, m_ui.PSHKAPITEL, m_ui.PUSHSUCH, m_ui.SLE1}) {
    control->setEnabled(!recordOrder);
  }
  // The neighbours are different in record order. On the way back UPDATE has already tested them.
  if (recordOrder) PRUEFPOS();
}

}  // namespace viewer
