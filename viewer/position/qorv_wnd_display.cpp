// Showing the current position: identification, texts, book values, the bill of material evaluated anew
// into P_TEMP.DBF with its sums and the comparison with the book values, then the children's updates.
#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/domain/book_values.h"
#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/domain/units.h"
#include "common/strings/number_text.h"
#include "common/position/bill_totals.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "viewer/position/qorv_wnd.h"
#include "viewer/text/infomle_wnd.h"

namespace viewer {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Catalogue texts break lines with CR LF; the text controls with LF.
QString shownText(const std::string& text) {
  QString shown = qs(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

// Turns a table that is not open into a null pointer. The pointer is borrowed; the table object
// keeps ownership.
dbf::Table* openTable(const common::TableObject& table) { return common::SERVER_OK(table) ? table.get() : nullptr; }

}  // namespace

// While the window is busy a call leaves just the flag behind: it returns true although nothing
// has been drawn yet, and its search text is not kept. The guard makes calls that arrive during
// display(), for example from the children it informs, end here instead of starting a second
// evaluation inside the first.
bool QORV_WND::UPDATE(const QString& searchText, bool caseSensitive) {
  if (busy()) {
    m_updatePending = true;
    return true;
  }
  BusyGuard guard(*this);
  return display(searchText, caseSensitive);
}

bool QORV_WND::display(const QString& searchText, bool caseSensitive) {
  common::Context& c = context();
  common::GlobalTables& t = c.tables;
  QorvControls& ui = m_ui;
  if (!common::SERVER_OK(t.H_Server)) return false;
  common::calc::STUECKLISTE engine(c);

  PRUEFPOS();
  // This flag and the two hidden labels are cleared first because the later steps merely set or
  // show them; a value from the previous position would otherwise stay.
  m_changedTimes = false;
  ui.TXT501->hide();
  ui.TXT502->hide();
  showPosition();
  // Has to follow showPosition: setting the texts anew would drop the selection made here.
  markSearchText(searchText, caseSensitive);

  // The list lets go of the old table before it is rebuilt.
  m_billModel.setTable(nullptr, m_billColumns);
  // On failure the list stays without a table, and neither the sums nor the children are updated.
  if (!common::calc::renewPTemp(c.prompter(), c)) return false;
  common::calc::MatFindOptions options;
  // The first four characters of the entry are the key handed to the search; the rest of the entry
  // is not passed on.
  options.wholesaler = common::left(ui.CMB1->currentText().toStdString(), 4);
  options.factor = ui.TXT42->text().toStdString();
  options.listPrice = ui.CHK1->isChecked();
  options.noSurcharge = ui.CHK2->isChecked();
  engine.MAT_FIND(c.prompter(), options);
  // Needs the result of MAT_FIND, and showTotals needs this one: a reported change makes TXT500
  // visible for a bill that has records.
  m_changedTimes = engine.LESTCKL();
  showTotals();

  // The list gets the table back once the evaluation and the sums are finished, so it never reads
  // a half-built bill.
  m_billModel.setTable(t.P_Server.get(), m_billColumns);
  if (m_billModel.rowCount() > 0) ui.DATALISTVIEW1->scrollToTop();

  SENDCHILD(QStringLiteral("Info_wnd"), "UPDATE");
  const QStringList figures = calculationFigures();
  SENDCHILD(QStringLiteral("Kalk_wnd"), "KALKUPDATE", figures[0], figures[1], figures[2], figures[3]);
  SENDCHILD(QStringLiteral("Verkn_wnd"), "UPDATE");
  // This child is set up again in place of receiving an UPDATE message.
  SENDCHILD(QStringLiteral("Roh_wnd"), "SETUP");
  focusNumberField();
  return true;
}

// Fills the labels and texts from the current record of H_Server without moving that table; the
// group and pre-text tables are searched on the way.
void QORV_WND::showPosition() {
  common::Context& c = context();
  common::GlobalTables& t = c.tables;
  QorvControls& ui = m_ui;
  const dbf::Table& qor = *t.H_Server;
  auto trimmed = [&](const char* field) { return qs(common::alltrim(common::fieldText(qor, field))); };

  ui.TXT1->setText(trimmed("LPOSNR"));
  ui.TXT2->setText(trimmed("ILN"));
  ui.TXT3->setText(trimmed("LFDNR"));
  ui.TXT4->setText(trimmed("INFO"));
  ui.TXT5->setText(trimmed("KATALOG"));
  ui.TXT6->setText(qs(common::EXMENGENEINHEIT(common::fieldText(qor, "MEH"))));
  ui.TXT7->setText(qs(common::str(common::fieldNumber(qor, "GRUND"), 13, 2)));
  // A table without the field JAHR gives an index below zero, and the label is left empty.
  ui.TXT8->setText(qor.fieldIndex("JAHR") >= 0 ? trimmed("JAHR") : QString());
  // searchEntry reads this setting and searches by number just when it is 01, so it has to follow
  // the shown position.
  c.settings.Katalog = ui.TXT5->text().toStdString();

  dbf::Table* groups = openTable(t.G_Server);
  const std::string number = ui.TXT1->text().toStdString();
  // The whole key: a chapter that is missing must not be named after one of its groups.
  auto groupName = [&](long length) {
    // A table that is not open, a failed seek and a missing key all end in the same placeholder.
    // For a number such as 01.02.003 the calls below look up 01 and 01.02; the five characters
    // include the dot.
    bool found = false;
    if (!groups || !groups->seek(common::left(number, length), dbf::SeekMode::Exact, found).isOk() || !found) {
      return QStringLiteral("k.A.");
    }
    return qs(common::alltrim(common::fieldText(*groups, "BEZ")));
  };
  ui.TXT9->setText(groupName(2));
  ui.TXT12->setText(groupName(5));

  dbf::Table* preTexts = openTable(t.VT_Server);
  const bool preTextOn = c.switches.preText;
  const std::string positionText = common::fieldText(qor, "PNOTIZ");
  const std::string marked =
      common::upper(common::VORTEXTSUCHE(qor, preTexts, preTextOn, false, true) + positionText);
  // The text was put in upper case above, so lower-case tags count too. The box can be used when
  // either the pre-text or the position text carries one of the two tags.
  ui.CHK6->setEnabled(marked.find("<B>") != std::string::npos || marked.find("<G>") != std::string::npos);
  // Called with true, the method opens no window and puts the pre-text table back on its record;
  // its answer decides the state of the button.
  ui.PSHVTHINWEIS->setEnabled(PSHVTHINWEIS(true));

  const bool hints = ui.CHK6->isChecked();
  ui.MLE4->setPlainText(shownText(common::fieldText(qor, "KNOTIZ")));
  ui.MLE1->setPlainText(shownText(common::VORTEXTSUCHE(qor, preTexts, preTextOn, hints)));
  ui.MLE2->setPlainText(shownText(common::DELTAGS(positionText, hints)));

  ui.TXT30->setText(qs(c.settings.Waehrung));
  const common::BookValueTexts book = common::readBookValues(qor);
  ui.TXT41->setText(qs(book.minutes));
  ui.TXT40->setText(qs(book.material));
  ui.TXT80->setText(QString::number(qor.recno()));
  ui.TXT81->setText(QString::number(qor.recordCount()));
}

// Selects the first hit in each of the three texts; a text without a hit keeps its cursor.
void QORV_WND::markSearchText(const QString& searchText, bool caseSensitive) {
  if (searchText.isEmpty()) return;
  // Without regard to case, both the term and the text are compared in upper case, while the
  // selection is made in the text as shown.
  const std::string term = caseSensitive ? searchText.toStdString() : common::upper(searchText.toStdString());
  const long length = static_cast<long>(common::len(term));
  for (QPlainTextEdit* edit : {m_ui.MLE1, m_ui.MLE2, m_ui.MLE4}) {
    const std::string text = edit->toPlainText().toStdString();
    const std::size_t p = common::at(term, caseSensitive ? text : common::upper(text));
    // at() counts from 1 and gives 0 for no hit, whereas the cursor counts from 0. The term ROHR
    // in "Das Rohr" gives 5, so the selection runs from 4 to 8.
    if (p == 0) continue;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(static_cast<int>(p) - 1);
    cursor.setPosition(static_cast<int>(p) - 1 + static_cast<int>(length), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
  }
}

void QORV_WND::showTotals() {
  common::Context& c = context();
  common::GlobalTables& t = c.tables;
  QorvControls& ui = m_ui;
  const dbf::Table& qor = *t.H_Server;
  dbf::Table& bill = *t.P_Server;

  ui.TXT500->setVisible(bill.recordCount() > 0 && (common::fieldLogical(qor, "STCKL") || m_changedTimes));
  // Starts locked; one of the four weights other than zero is enough to open the summary.
  ui.PUSHROH->setEnabled(false);
  for (const char* field : {"ROHGEW1", "ROHGEW2", "ROHGEW3", "ROHGEW4"}) {
    if (common::val(common::fieldText(qor, field)) != 0) {
      ui.PUSHROH->setEnabled(true);
      break;
    }
  }

  // Stays at its initial values for an empty bill. The texts are written all the same, so no sums
  // of the previous position remain in the labels.
  common::BillTotals totals;
  if (bill.recordCount() == 0) {
    for (QPushButton* button : {ui.PSHMERGE, ui.PSHGHVERGLEICH, ui.PSHPOSTREE}) button->setEnabled(false);
  } else {
    totals = common::sumBill(bill);
    if (totals.zeroQuantity) ui.TXT501->show();
    // Links cannot be edited while CHK4 has put another factor into TXT42.
    ui.PSHMERGE->setEnabled(!ui.CHK4->isChecked());
    // A comparison needs more than one entry in the supplier box; with fewer, the button keeps the
    // state it had.
    if (ui.CMB1->count() > 1) ui.PSHGHVERGLEICH->setEnabled(true);
    ui.PSHPOSTREE->setEnabled(true);
  }
  const common::BillTotalTexts texts = common::billTotalTexts(totals, c.settings.Nachkomma);
  ui.TXT51->setText(qs(texts.realMinutes));
  ui.TXT52->setText(qs(texts.industrialMinutes));
  ui.TXT50->setText(qs(texts.material));
  ui.TXT54->setText(qs(texts.rawShare));

  // The book values are compared just with the standard evaluation. A supplier chosen in the box
  // or list prices would make a difference meaningless; TXT502 is already hidden by display().
  if (!c.switches.billOfMaterial || ui.CMB1->currentIndex() > 0 || ui.CHK1->isChecked()) return;
  auto number = [](const QLabel* label) { return common::val(label->text().toStdString()); };
  // Compares the numbers as the labels show them, so a difference lost in rounding for display
  // does not count.
  if (number(ui.TXT40) == number(ui.TXT50) && number(ui.TXT41) == number(ui.TXT51)) return;
  ui.TXT502->show();
  // m_lenPosNr is the length of the last searched key. Asking for the full length keeps the
  // message box from interrupting the entry while a number is still being typed.
  if (c.settings.maintainerMode && c.settings.RohBezug && m_lenPosNr == c.edition.POSNR_LAENGE) {
    c.prompter().information("Hinweis",
                             "Die aktuell errechneten Werte der Stückliste sind ungleich der kumulierten Werte der "
                             "Buchausgabe.\r\nEine Kontrolle und ggf. eine Änderung ist per Button -QOR-Buchwerte- "
                             "möglich.");
  }
}

// Finds out whether there are neighbours by stepping the shared table itself, so each way out
// first returns to the shown record.
void QORV_WND::PRUEFPOS() {
  if (!common::SERVER_OK(context().tables.H_Server)) return;
  dbf::Table& qor = *context().tables.H_Server;
  const std::uint32_t shown = qor.recno();
  qor.skip(-1);
  if (qor.bof()) {
    // At the first record the forward buttons are enabled without looking ahead; PSHNEXT copes
    // with the end by returning to the last record.
    setNavigation(false, true);
    qor.goTo(shown);
    return;
  }
  // skip is relative: without going back first, skip(1) would merely land on the shown record
  // again.
  qor.goTo(shown);
  qor.skip(1);
  // Has to be read before goTo, which leaves the end of the table.
  const bool atEnd = qor.eof();
  qor.goTo(shown);
  setNavigation(true, !atEnd);
}

void QORV_WND::setNavigation(bool back, bool forward) {
  for (QPushButton* button : {m_ui.PSHBACK, m_ui.PSHSTART, m_ui.PSHVVT}) button->setEnabled(back);
  for (QPushButton* button : {m_ui.PSHNEXT, m_ui.PSHEND, m_ui.PSHNVT}) button->setEnabled(forward);
}

bool QORV_WND::PSHVTHINWEIS(bool check) {
  common::Context& c = context();
  common::GlobalTables& t = c.tables;
  if (!common::SERVER_OK(t.VT_Server) || !common::SERVER_OK(t.H_Server)) return false;
  dbf::Table& preTexts = *t.VT_Server;
  const std::uint32_t remembered = preTexts.recno();
  const int standard = c.edition.POSNR_LAENGE;
  // Length of the common prefix: a standard length of 11 gives 8, any other gives one less than
  // itself, so 9 gives 8 too.
  const long n = standard == 11 ? standard - 3 : standard - 1;
  const std::string own = common::alltrim(common::fieldText(*t.H_Server, "METAVTNR"));
  const std::string key = common::left(own, n);

  std::string hints;
  bool found = false;
  if (c.switches.preText && n > 0 && common::seekKey(&preTexts, key)) {
    // Relies on the order of the table: pre-texts with the same prefix follow one another, and the
    // first different prefix ends the walk.
    while (!preTexts.eof() && common::left(common::fieldText(preTexts, "VT_ID"), n) == key) {
      const std::string id = common::alltrim(common::fieldText(preTexts, "VT_ID"));
      // The position's own pre-text is passed over, since it is already shown in the position
      // window.
      if (id != own) {
        const std::string text = common::fieldText(preTexts, "VT_BEZ");
        if (common::upper(text).find("<B>") != std::string::npos) {
          hints += "(" + id + ") " + common::DELTAGS(common::alltrim(text), true) + "\r\n";
          found = true;
        }
        if (check) break;
      }
      if (!preTexts.skip(1)) break;
    }
  }
  // In check mode, or when nothing was collected, the record pointer goes back and no window
  // opens.
  if (check || hints.empty()) {
    preTexts.goTo(remembered);
    return found;
  }
  // Removes the line break added after the last entry; the next line takes off one more break
  // character that the entry's own text may have brought along.
  if (hints.ends_with("\r\n")) hints.resize(hints.size() - 2);
  if (!hints.empty() && (hints.back() == '\r' || hints.back() == '\n')) hints.pop_back();
  const QString caption = qs("Vortext-Zusatzhinweis >" + own + " (" + key + ")");
  ui::execAfterSetup(std::make_unique<INFOMLE_WND>(this, c),
                     [&](INFOMLE_WND& window) { return window.SETUP(caption, shownText(hints), QString()); });
  return found;
}

}  // namespace viewer
