/*
 * Turns clicks and typed numbers into rows of a project table, either as a run over a number range
 * or chapter or as single positions handled by SingleEntry. SETUP fills the project list,
 * LISTBOXCLICK picks a project and unlocks the mode radios, BUTTONCLICK opens the fields of the
 * chosen mode, and EDITCHANGE looks up what is typed until PSHOK or PSHSAVE can be pressed. Two
 * pieces of state link these steps: the text of SLE5, which names the project to open, and the
 * current record of the catalogue H_Server, which a lookup sets and display and saving read.
 */
#include "ui/windows/schnell_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QSignalBlocker>

#include "common/project/entry_lookup.h"
#include "common/project/entry_run.h"
#include "common/project/entry_tables.h"
#include "common/project/project_commands.h"
#include "common/project/project_files.h"
#include "common/domain/wage_parameter_table.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace ui {
namespace {

namespace p = common::project;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Clears a whole radio group. Qt refuses to uncheck the checked button of an auto-exclusive group,
// so exclusivity is lifted for the moment of the change. setChecked raises no clicked signal, so
// BUTTONCLICK does not run from here.
void unpress(std::initializer_list<QRadioButton*> radios) {
  for (QRadioButton* radio : radios) {
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
  }
}

}  // namespace

// The order of the calls matters: SingleEntry copies the control pointers, so buildControls must
// have filled them, and the connected handlers use m_single, so it must exist before
// connectControls.
SCHNELL_WND::SCHNELL_WND(QWidget* owner, common::Context& context, SearchOpener openSearch)
    : DialogWindow(owner, context, QStringLiteral("SCHNELL_WND"), FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Projekt-Schnellerfassung"));
  setHelpTopic(QStringLiteral("Schnell"));
  setModal(true);
  buildControls();
  m_single = std::make_unique<SingleEntry>(*this, m_ui.single, std::move(openSearch));
  connectControls();
  setupLayout();
}

SCHNELL_WND::~SCHNELL_WND() = default;

void SCHNELL_WND::connectControls() {
  SingleEntryControls& s = m_ui.single;
  connect(m_ui.LISTBOX1, &QListWidget::itemDoubleClicked, this, [this] { LISTBOXCLICK(); });
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_ui.RDB1, m_ui.RDB2, m_ui.RDB3, s.CHK10}) {
    connect(button, &QAbstractButton::clicked, this, [this, button] { BUTTONCLICK(button); });
  }
  for (QLineEdit* field : {m_ui.SLE1, m_ui.SLE2, m_ui.SLE6, s.SLE3, s.SLE4, m_ui.SLE5}) {
    // Text set by code raises textChanged just as typing does, so every setText or clear on these
    // fields runs its handler at once unless a QSignalBlocker holds it back.
    connect(field, &QLineEdit::textChanged, this, [this, field] { EDITCHANGE(field); });
  }
  connect(m_ui.PSHOK, &QPushButton::clicked, this, &SCHNELL_WND::PSHOK);
  connect(s.PSHSAVE, &QPushButton::clicked, this, &SCHNELL_WND::PSHSAVE);
  connect(m_ui.PSHCANCEL, &QPushButton::clicked, this, &SCHNELL_WND::PSHCANCEL);
  connect(m_ui.PSHNEU, &QPushButton::clicked, this, &SCHNELL_WND::PSHNEU);
  connect(m_ui.PSHDEL, &QPushButton::clicked, this, &SCHNELL_WND::PSHDEL);
  connect(s.PSHSUCH, &QPushButton::clicked, this, &SCHNELL_WND::PSHSUCH);
  connect(s.PSHKAPITEL, &QPushButton::clicked, this, &SCHNELL_WND::PSHKAPITEL);
  m_ui.SLE5->installEventFilter(this);
}

// Runs before the edit handles its own focus loss and does not swallow the event. A locked SLE5
// shows a picked project, not a typed name, and is therefore not checked.
bool SCHNELL_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_ui.SLE5 && event->type() == QEvent::FocusOut && m_ui.SLE5->isEnabled()) EDITFOCUSCHANGE();
  return DialogWindow::eventFilter(watched, event);
}

SCHNELL_WND::Mode SCHNELL_WND::mode() const {
  if (m_ui.RDB1->isChecked()) return Mode::Range;
  if (m_ui.RDB2->isChecked()) return Mode::Chapter;
  if (m_ui.RDB3->isChecked()) return Mode::Single;
  return Mode::None;
}

// Also called after a project was created or deleted, so it must work repeatedly: the list is
// emptied before it is filled, and the count of added rows and the new-name state start over.
bool SCHNELL_WND::SETUP() {
  common::Context& c = context();
  m_newName = false;
  fillProjectList();
  m_added = 0;
  if (m_ui.LISTBOX1->count() == 0) {
    c.prompter().information("Projektdaten", p::kNoProjectsText);
    return false;
  }
  for (QLineEdit* field : {m_ui.SLE1, m_ui.SLE2, m_ui.single.SLE3}) {
    // The limit is worked out from the field's present one, which buildControls sets to 6 for SLE1
    // and SLE2 and 8 for SLE3. On a later call the value passed in is the result of the earlier
    // one.
    field->setMaxLength(p::numberFieldLimit(field->maxLength(), c.edition));
  }
  if (const std::string hint = p::numberFormatHint(c.edition); !hint.empty()) m_ui.TXT9->setText(qs(hint));
  return true;
}

void SCHNELL_WND::fillProjectList() {
  m_ui.LISTBOX1->clear();
  for (const std::string& name : p::listProjects(context(), false, false)) m_ui.LISTBOX1->addItem(qs(name));
}

void SCHNELL_WND::LISTBOXCLICK() {
  common::Context& c = context();
  QListWidgetItem* item = m_ui.LISTBOX1->currentItem();
  m_ui.SLE5->setEnabled(false);
  paintDisplay(m_ui.SLE5);
  // From here on SLE5 holds the project name for counting, saving, running and deleting. The list
  // selection is not asked again. Without a current item the name becomes empty and the method
  // stops below.
  m_ui.SLE5->setText(item ? item->text() : QString());
  if (projectName().isEmpty()) return;
  m_ui.TXT102->clear();
  const std::optional<std::uint32_t> rows =
      p::projectRowCount(c.prompter(), c, projectName().toStdString(), !m_exclusiveProjects);
  if (!rows) return;
  m_ui.TXT102->setText(QString::number(*rows));
  if (p::openEntryTables(c.prompter(), c) != p::EntryTables::Open) return;
  m_ui.TXT103->setText(QStringLiteral("0"));
  m_added = 0;
  // With no radio checked mode() is None, so the user has to choose a method again for the newly
  // picked project.
  unpress({m_ui.RDB1, m_ui.RDB2, m_ui.RDB3});
  for (QRadioButton* radio : {m_ui.RDB1, m_ui.RDB2, m_ui.RDB3}) radio->setEnabled(true);
  RESET();
  m_ui.single.TXT104->setText(QStringLiteral("Wählen Sie die Erfassungsmethode !"));
  m_ui.PSHNEU->setEnabled(true);
  // Setting the name above ran nameChanged, which takes more than three characters for a newly
  // typed name. Without this reset the next click on PSHNEU would try to create the picked project
  // instead of opening the field.
  m_newName = false;
  m_ui.PSHDEL->setEnabled(true);
}

void SCHNELL_WND::RESET() {
  // Children are closed before the controls are locked, because a closing search or chapter window
  // reports back through SETBUTTON or PSHKAPENABLE, and these enable the buttons and CHK10 again.
  SENDTOCHILDREN("PSHCANCEL");
  SingleEntryControls& s = m_ui.single;
  s.CHK10->setChecked(false);
  s.CHK10->setEnabled(false);
  for (QLineEdit* field : {m_ui.SLE1, m_ui.SLE2, s.SLE3, s.SLE4, m_ui.SLE6}) {
    // Without the blocker, clear would run the change handlers in the middle of the reset;
    // rangeToChanged, for one, would overwrite the hint.
    const QSignalBlocker quiet(field);
    field->clear();
    field->setEnabled(false);
    paintNeutral(field);
  }
  for (QPushButton* button : {s.PSHSAVE, s.PSHKAPITEL, s.PSHSUCH, m_ui.PSHOK}) button->setEnabled(false);
  clearShown();
}

void SCHNELL_WND::clearShown() {
  m_ui.single.MLE1->clear();
  m_ui.single.TXT106->clear();
}

void SCHNELL_WND::BUTTONCLICK(QAbstractButton* button) {
  SingleEntryControls& s = m_ui.single;
  if (button == s.CHK10) {
    s.SLE3->setFocus();
    // A decoded scan is left selected in the field. Switching between typing and scanning removes
    // it, while an unselected, half-typed number stays.
    if (s.SLE3->hasSelectedText()) s.SLE3->del();
    return;
  }
  RESET();
  auto open = [](QLineEdit* field) {
    field->setEnabled(true);
    paintInput(field);
  };
  if (button == m_ui.RDB1) {
    open(m_ui.SLE1);
    open(m_ui.SLE2);
    s.TXT104->setText(QStringLiteral("Erfassung von Nummernkreisen\nerste Leistungspositionsnummer eingeben"));
    m_ui.SLE1->setFocus();
  } else if (button == m_ui.RDB2) {
    open(m_ui.SLE6);
    s.TXT104->setText(QStringLiteral("Geben Sie die Kapitelnummer ggf. mit führenden Nullen ein."));
    m_ui.SLE6->setFocus();
  } else {
    for (QWidget* control : std::initializer_list<QWidget*>{s.CHK10, s.PSHSUCH, s.PSHKAPITEL}) control->setEnabled(true);
    open(s.SLE3);
    open(s.SLE4);
    s.TXT104->setText(QStringLiteral("Erfassung von Einzelpositionen\nLeistungspositionsnummer eingeben"));
    s.SLE3->setFocus();
  }
}

void SCHNELL_WND::EDITCHANGE(QLineEdit* field) {
  if (field == m_ui.SLE1) {
    rangeFromChanged();
  } else if (field == m_ui.SLE2) {
    rangeToChanged();
  } else if (field == m_ui.SLE6) {
    chapterChanged();
  } else if (field == m_ui.single.SLE3) {
    m_single->numberChanged();
  } else if (field == m_ui.single.SLE4) {
    m_single->quantityChanged();
  } else if (field == m_ui.SLE5) {
    nameChanged();
  }
}

// Looks up the first number of a range as it is typed, from two characters on, since these name
// the chapter. A hit does not enable PSHOK; that is left to the second number.
void SCHNELL_WND::rangeFromChanged() {
  common::Context& c = context();
  const std::string typed = m_ui.SLE1->text().trimmed().toStdString();
  if (common::len(typed) <= 1) {
    clearShown();
    m_ui.PSHOK->setEnabled(false);
    return;
  }
  if (!m_single->tablesOpen()) return;
  const p::Lookup found = p::lookUpNumber(*c.tables.H_Server, c.edition, typed);
  if (found.kind == p::Lookup::Kind::Found) {
    UPDATE();
  } else if (found.kind == p::Lookup::Kind::NotFound) {
    clearShown();
    m_ui.PSHOK->setEnabled(false);
    c.prompter().information("Falsche Eingabe", p::numberMissingText(found.next));
    // The suggested number goes in without its dots. A changed text runs this method again, so the
    // suggestion is looked up and shown before the focus moves on to the second number.
    m_ui.SLE1->setText(qs(found.next).remove(QLatin1Char('.')));
    m_ui.SLE2->setFocus();
  } else {
    chapterMissing(common::left(typed, 2));
  }
}

void SCHNELL_WND::rangeToChanged() {
  // This compares texts, not numbers: the first differing character decides, so "0102" counts as
  // greater than "010101" because of its fourth character. Two equal numbers do not make a range.
  const bool greater = m_ui.SLE2->text() > m_ui.SLE1->text();
  m_ui.PSHOK->setEnabled(greater);
  m_ui.single.TXT104->setText(greater ? QStringLiteral("OK-Button anklicken")
                                      : QStringLiteral("Zweite Leistungsposition eingeben."));
}

void SCHNELL_WND::chapterChanged() {
  common::Context& c = context();
  const std::string chapter = m_ui.SLE6->text().trimmed().toStdString();
  // Anything but two characters is ignored, so "1" waits for more input while "01" is looked up.
  if (common::len(chapter) != 2 || !m_single->tablesOpen()) return;
  const p::Lookup found = p::lookUpChapter(*c.tables.H_Server, c.edition, chapter);
  if (found.kind == p::Lookup::Kind::Found) {
    UPDATE();
    m_ui.PSHOK->setEnabled(true);
    m_ui.single.TXT104->setText(QStringLiteral("OK-Button anklicken"));
  } else if (found.kind == p::Lookup::Kind::NoChapter) {
    chapterMissing(chapter);
  }
}

void SCHNELL_WND::chapterMissing(const std::string& chapter) {
  clearShown();
  m_ui.PSHOK->setEnabled(false);
  context().prompter().information("Falsche Eingabe", p::chapterMissingText(chapter, context().edition.KAPITEL_LISTE));
}

void SCHNELL_WND::nameChanged() {
  // "Bad" leaves PSHNEU disabled, "Haus" enables it. m_newName stays set when the name is
  // shortened again; the disabled button then prevents creation.
  const bool longEnough = m_ui.SLE5->text().size() > 3;
  if (longEnough) m_newName = true;
  m_ui.PSHNEU->setEnabled(longEnough);
}

void SCHNELL_WND::EDITFOCUSCHANGE() {
  const std::string name = m_ui.SLE5->text().trimmed().toStdString();
  // checkedProjectName gets the prompter to report through. A refused name takes the focus back,
  // but an empty field may be left freely.
  if (name.empty() || common::project::checkedProjectName(context().prompter(), name)) return;
  m_ui.SLE5->setFocus();
}

// Called after a successful lookup here and by name from the children. It reads the current
// catalogue record, so the table must already stand on the wanted position.
void SCHNELL_WND::UPDATE() {
  switch (mode()) {
    case Mode::Range:
      m_single->showPosition();
      m_ui.single.TXT104->setText(QStringLiteral("Leistungsposition gefunden\nNummer erweitern oder zweite Nummer eingeben"));
      if (m_ui.SLE1->text().trimmed().size() > 7) m_ui.SLE2->setFocus();
      break;
    case Mode::Single:
      m_single->showPositionForQuantity();
      break;
    default:
      m_single->showPosition();
  }
}

// Opens the project table for this one line and closes it again. The count is shown once before
// appending, because the table may have changed since it was picked, and again after a successful
// append.
void SCHNELL_WND::PSHSAVE() {
  common::Context& c = context();
  const std::optional<double> quantity = m_single->quantityToSave();
  if (!quantity) return;
  // Disabled until quantityChanged finds a position and a quantity again, so a second click cannot
  // append the same line twice.
  m_ui.single.PSHSAVE->setEnabled(false);
  common::TableObject project = p::openEntryProject(c.prompter(), c, projectName().toStdString());
  if (!project) return;
  m_ui.TXT102->setText(QString::number(project->recordCount()));
  if (m_single->appendLine(*project, *quantity)) {
    m_ui.TXT102->setText(QString::number(project->recordCount()));
    m_ui.TXT103->setText(QString::number(++m_added));
  }
  common::CLOSE_SERVER(c.prompter(), project);
  m_single->readyForNext();
}

// Writes a whole range or chapter in one run. Both kinds of bounds are read whatever the mode;
// RESET emptied the fields of the other mode, and chapterRun tells which ones count.
void SCHNELL_WND::PSHOK() {
  common::Context& c = context();
  common::Prompter& owner = c.prompter();
  m_ui.PSHOK->setEnabled(false);
  p::RunBounds bounds;
  bounds.chapterRun = mode() == Mode::Chapter;
  bounds.lower = p::runBound(m_ui.SLE1->text().toStdString());
  bounds.upper = p::runBound(m_ui.SLE2->text().toStdString());
  bounds.chapter = m_ui.SLE6->text().trimmed().toStdString();
  {
    // The quantity is 1; the quantity field is not open in these modes.
    const QSignalBlocker quiet(m_ui.single.SLE4);
    m_ui.single.SLE4->setText(QStringLiteral("1"));
  }
  common::TableObject project = p::openEntryProject(owner, c, projectName().toStdString());
  if (!project || !m_single->tablesOpen()) return;
  m_ui.TXT102->setText(QString::number(project->recordCount()));
  dbf::Table& catalogue = *c.tables.H_Server;
  // The run follows the table's active order, so CHK1 changes the sequence in which rows reach the
  // project, not which bounds apply.
  if (m_ui.CHK1->isChecked()) catalogue.setOrder(0);
  const std::vector<common::WageParameterRow> rows = common::HOLELOHNMONT(owner, c);
  const p::RunResult result =
      p::runEntry(owner, c.waiter(), *project, catalogue, bounds,
                  {rows, c.settings, {m_ui.single.CHK2->isChecked(), m_ui.single.CHK3->isChecked()}});
  // The lookups seek on the position key again.
  catalogue.setOrder("INPOS");
  // Runs and single saves add to the same counter, so 5 rows from a run and 2 single lines show as
  // 7 until a project is picked again.
  m_added += result.written;
  m_ui.TXT102->setText(QString::number(project->recordCount()));
  m_ui.TXT103->setText(QString::number(m_added));
  {
    const QSignalBlocker quiet(m_ui.single.SLE4);
    m_ui.single.SLE4->clear();
  }
  common::CLOSE_SERVER(owner, project);
  owner.information("Projektdaten", "Die Daten wurden dem Projekt zugefügt");
}

// Works in two clicks. The first finds m_newName false and opens an empty name field; typing more
// than three characters sets m_newName and enables the button, and the second click creates the
// project.
void SCHNELL_WND::PSHNEU() {
  common::Context& c = context();
  m_ui.PSHNEU->setEnabled(false);
  if (!m_newName) {
    m_ui.SLE5->setEnabled(true);
    paintInput(m_ui.SLE5);
    m_ui.SLE5->clear();
    m_ui.SLE5->setFocus();
    return;
  }
  const p::NewProject made = p::createEntryProject(c.prompter(), c, m_ui.SLE5->text().toStdString());
  if (!made.plain) {
    // The refused name waits in the field for a correction and "Neu" again.
    m_ui.SLE5->setText(qs(made.name));
    m_ui.SLE5->setFocus();
    return;
  }
  QApplication::processEvents();
  // Reads the list again so that the new project appears, and clears m_newName so that the next
  // click starts with an empty field. The new project still has to be picked before entry.
  SETUP();
  m_ui.SLE5->setEnabled(false);
  paintDisplay(m_ui.SLE5);
}

void SCHNELL_WND::PSHDEL() {
  common::Context& c = context();
  m_ui.PSHDEL->setEnabled(false);
  // PSHDEL stays disabled even when the project was kept; picking a project enables it again.
  if (p::deleteEntryProject(c.prompter(), c, m_ui.SLE5->text().toStdString()) == p::Deletion::Kept) return;
  SETUP();
}

void SCHNELL_WND::PSHSUCH() { m_single->PSHSUCH(); }
void SCHNELL_WND::PSHKAPITEL() { m_single->PSHKAPITEL(); }
void SCHNELL_WND::UPDATEPOSNR(const QString& number) { m_single->takeNumber(number); }
void SCHNELL_WND::LPOSANSLE(const QString& number) { m_single->takeNumber(number); }
void SCHNELL_WND::SETBUTTON() { m_single->searchClosed(); }
void SCHNELL_WND::PSHKAPENABLE() { m_single->chaptersClosed(); }

void SCHNELL_WND::PSHCANCEL() {
  common::DATABASECLOSE(context().tables);
  close();
}

// Runs for every way of closing the window, also after PSHCANCEL. An open G_Server means that
// PSHKAPITEL opened the group table for a chapter window.
void SCHNELL_WND::closeEvent(QCloseEvent* event) {
  if (common::SERVER_OK(context().tables.G_Server)) common::DATABASECLOSE(context().tables);
  SENDTOCHILDREN("PSHCANCEL");
  DialogWindow::closeEvent(event);
}

}  // namespace ui
