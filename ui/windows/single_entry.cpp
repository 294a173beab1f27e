/*
 * Carries a single catalogue position from the typed, scanned or handed-in number to a row in the
 * project. numberChanged interprets the number and lookUp places the catalogue H_Server on its
 * record; showPosition displays that record and appendLine later reads the same one, so nothing
 * may move the catalogue in between. The text in MLE1 stands for a valid current record: wherever
 * the position is lost, MLE1 is cleared and saving disabled.
 */
#include "ui/windows/single_entry.h"

#include <QApplication>
#include <QRegularExpressionValidator>

#include "common/domain/pre_text_table.h"
#include "common/domain/wage_parameter_table.h"
#include "common/position/position_entry.h"
#include "common/project/entry_line.h"
#include "common/project/entry_lookup.h"
#include "common/project/entry_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace ui {
namespace {

namespace p = common::project;

// Texts joined or stored with "\r\n" reach the display widgets with plain "\n" line ends.
QString qs(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

void paint(QWidget* field, const char* colour) {
  field->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(colour)));
}

}  // namespace

void paintInput(QWidget* field) { paint(field, "#ffffd8"); }
void paintDisplay(QWidget* field) { paint(field, "#e4e4e4"); }
void paintNeutral(QWidget* field) { paint(field, "#ffffff"); }
void paintShown(QWidget* field) { paint(field, "#eaf2fb"); }
void paintHint(QWidget* field) { paint(field, "#e6f4e0"); }

QLineEdit* digitEdit(QWidget* window, const char* name, int limit) {
  auto* edit = new QLineEdit(window);
  edit->setObjectName(name);
  edit->setMaxLength(limit);
  // The pattern also accepts an empty text, so the field can be cleared. The validator restricts
  // user input but does not filter text set by code. The edit owns it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// Copies the pointers but does not own the widgets, and keeps a reference to the window, so the
// window must outlive this object.
SingleEntry::SingleEntry(DialogWindow& window, const SingleEntryControls& controls, SearchOpener openSearch)
    : m_window(window), m_ui(controls), m_openSearch(std::move(openSearch)) {}

bool SingleEntry::tablesOpen() {
  return p::openEntryTables(m_window.context().prompter(), m_window.context()) == p::EntryTables::Open;
}

void SingleEntry::numberChanged() {
  common::Context& c = m_window.context();
  const p::SingleNumber single = p::singleNumber(m_ui.SLE3->text().toStdString(), m_ui.CHK10->isChecked(), c.edition);
  if (single.step == p::SingleNumber::Step::Wait) {
    // The scanner types on.
    QApplication::processEvents();
    return;
  }
  if (single.undefinedGtin) c.prompter().information("undefinierte GTIN", common::undefinedGtinText(single.number));
  if (single.step == p::SingleNumber::Step::TooShort) {
    m_ui.MLE1->clear();
    m_ui.TXT104->setText(QStringLiteral("Erfassung von Einzelpositionen\nLeistungspositionsnummer eingeben"));
    m_ui.PSHSAVE->setEnabled(false);
    return;
  }
  if (p::singleNumberLooksUp(common::alltrim(c.settings.Katalog))) lookUp(single.number);
  if (single.decoded) {
    // The next scan replaces the code.
    m_ui.SLE3->selectAll();
    QApplication::processEvents();
  }
}

void SingleEntry::lookUp(const std::string& number) {
  if (!tablesOpen()) return;
  common::Context& c = m_window.context();
  const p::Lookup found = p::lookUpNumber(*c.tables.H_Server, c.edition, number);
  if (found.kind == p::Lookup::Kind::Found) {
    showPositionForQuantity();
    return;
  }
  if (found.kind == p::Lookup::Kind::NotFound) {
    const QString text = m_ui.SLE3->text();
    // A changed text runs numberChanged at once: "010109" becomes "01010", which is looked up
    // before this call continues. The inner lookup may move the focus to the quantity, hence the
    // setFocus afterwards.
    if (text.size() > 1) m_ui.SLE3->setText(text.chopped(1));
    m_ui.SLE3->setFocus();
    m_ui.SLE3->end(false);
  }
  m_ui.MLE1->clear();
  m_ui.PSHSAVE->setEnabled(false);
  c.prompter().information("Falsche Eingabe", found.kind == p::Lookup::Kind::NotFound
                                                  ? p::numberMissingText(found.next)
                                                  : p::chapterMissingText(common::left(number, 2), c.edition.KAPITEL_LISTE));
}

void SingleEntry::quantityChanged() {
  // Both conditions are needed: a quantity without a shown position would have no catalogue record
  // to append.
  const bool ready = !m_ui.SLE4->text().isEmpty() && !m_ui.MLE1->toPlainText().isEmpty();
  m_ui.PSHSAVE->setEnabled(ready);
  if (ready) m_ui.TXT104->setText(QStringLiteral("Eingabe speichern"));
}

void SingleEntry::showPosition() {
  common::Context& c = m_window.context();
  if (!common::SERVER_OK(c.tables.H_Server)) return;
  const dbf::Table& catalogue = *c.tables.H_Server;
  // The pre-text table is optional; without it the search gets a null pointer and the position is
  // still shown.
  dbf::Table* preTexts = common::SERVER_OK(c.tables.VT_Server) ? c.tables.VT_Server.get() : nullptr;
  const std::string preText = common::alltrim(common::VORTEXTSUCHE(catalogue, preTexts, c.switches.preText));
  // An empty pre-text adds no line break, so the display does not start with a blank line.
  m_ui.TXT106->setText(qs(common::alltrim(common::fieldText(catalogue, "LPOSNR"))));
  m_ui.MLE1->setPlainText(qs(preText + (preText.empty() ? "" : "\r\n") +
                             common::alltrim(common::fieldText(catalogue, "PNOTIZ"))));
}

void SingleEntry::showPositionForQuantity() {
  showPosition();
  m_ui.TXT104->setText(QStringLiteral("Leistungsposition gefunden\nMenge eingeben"));
  m_ui.SLE4->setFocus();
  m_ui.SLE4->selectAll();
}

// Turns "01.01.01" into "010101". The number must be set first: its lookup fills MLE1, and only
// then does the "1" make quantityChanged enable saving.
void SingleEntry::takeNumber(const QString& number) {
  m_ui.SLE3->setText(QString(number).remove(QLatin1Char('.')));
  m_ui.SLE4->setText(QStringLiteral("1"));
}

void SingleEntry::PSHSUCH() {
  // Numbers handed in by the search window are to be read as typed positions, not as scanner
  // codes. searchClosed unlocks the box again.
  m_ui.CHK10->setChecked(false);
  m_ui.CHK10->setEnabled(false);
  if (m_openSearch && m_openSearch(&m_window)) m_ui.PSHSUCH->setEnabled(false);
}

void SingleEntry::PSHKAPITEL() {
  m_ui.CHK10->setChecked(false);
  m_ui.CHK10->setEnabled(false);
  common::Context& c = m_window.context();
  common::Prompter& owner = c.prompter();
  // A reference into the shared tables, so the assignment below opens the table for the chapter
  // window and for closeEvent to see.
  common::TableObject& groups = c.tables.G_Server;
  groups = common::OPEN_SERVER(owner, c, c.folders.data / "GRUPPEN.DBF");
  if (!common::SERVER_OK(groups)) {
    // The lookups open the catalogue and pre-texts again (tablesOpen); the shown position is gone.
    common::DATABASECLOSE(c.tables);
    m_ui.MLE1->clear();
    m_ui.PSHSAVE->setEnabled(false);
    return;
  }
  common::openIndex(owner, *groups, "INGRUPPE", true);
  std::unique_ptr<KAP_WND> chapters =
      m_createChapters ? m_createChapters(&m_window) : std::make_unique<KAP_WND>(&m_window, c);
  // A shown window needs the group table, which therefore stays open, and chaptersClosed enables
  // the button again. If its set-up refuses, the table is closed here.
  if (showAfterSetup(std::move(chapters), [](KAP_WND& window) { return window.SETUP(); })) {
    m_ui.PSHKAPITEL->setEnabled(false);
  } else {
    common::CLOSE_SERVER(owner, groups);
  }
  m_ui.SLE3->clear();
}

void SingleEntry::searchClosed() {
  m_ui.PSHSUCH->setEnabled(true);
  m_ui.CHK10->setEnabled(true);
}

void SingleEntry::chaptersClosed() {
  m_ui.PSHKAPITEL->setEnabled(true);
  m_ui.SLE3->setFocus();
  // Puts the cursor at the end without selecting, so further digits extend the number instead of
  // replacing it.
  m_ui.SLE3->end(false);
  m_ui.CHK10->setEnabled(true);
}

std::optional<double> SingleEntry::quantityToSave() {
  const std::optional<double> quantity =
      p::checkedQuantity(m_window.context().prompter(), m_ui.SLE4->text().toStdString());
  if (!quantity) {
    m_ui.SLE4->setFocus();
    m_ui.SLE4->selectAll();
  }
  return quantity;
}

// Takes the position from the catalogue's current record, not from the number field. Wage rows and
// rate boxes are read anew for every line, so a change applies from the next save on.
bool SingleEntry::appendLine(dbf::Table& project, double quantity) {
  common::Context& c = m_window.context();
  if (!tablesOpen()) return false;
  const std::vector<common::WageParameterRow> rows = common::HOLELOHNMONT(c.prompter(), c);
  return p::appendEntryLine(c.prompter(), c.waiter(), project, p::readEntryPosition(*c.tables.H_Server), quantity,
                            {rows, c.settings, {m_ui.CHK2->isChecked(), m_ui.CHK3->isChecked()}});
}

// The selected number is replaced by the next input. Position and quantity stay, so changing the
// quantity allows the same position to be saved once more.
void SingleEntry::readyForNext() {
  m_ui.TXT104->setText(QStringLiteral("Erfassung von Einzelpositionen\nLeistungspositionsnummer eingeben"));
  m_ui.SLE3->setFocus();
  m_ui.SLE3->selectAll();
}

}  // namespace ui
