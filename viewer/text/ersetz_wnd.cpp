/*
 * Collects the terms, text kind, range and options of a search-and-replace run and gives them to
 * texts::runReplace, with the dialog itself as the run's monitor. Words and sequences exclude each
 * other: whichever pair was completed last sets m_sequenceMode, and that flag decides which field
 * PUSHSUCH takes the search text from. The run happens on the GUI thread inside PUSHSUCH, and
 * progress() processes events in the middle of it. Therefore m_running blocks a second start and
 * turns a request to close into m_stop, which the run can ask for. SETUP presets the controls and
 * belongs before the first run.
 */
#include "viewer/text/ersetz_wnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

namespace texts = common::texts;

// The validator belongs to the edit and is deleted with it. Its pattern also accepts an empty
// text, so code that reads a digits field has to cope with one.
QLineEdit* entry(QWidget* parent, const char* name, int limit, bool digits = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(limit);
  if (digits) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(name);
  return caption;
}

// Radio buttons with the same parent exclude each other, so each group box is a choice of its own.
// The group must already have a layout, which group() gives it.
QRadioButton* radio(QGroupBox* group, const char* name, const QString& text) {
  auto* button = new QRadioButton(text, group);
  button->setObjectName(name);
  group->layout()->addWidget(button);
  return button;
}

// The layout installs itself on the box through its parent argument; radio() and buildControls
// fetch it again with layout().
QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  new QVBoxLayout(box);
  return box;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

ERSETZ_WND::ERSETZ_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Ersetz_wnd"), ui::FilterKind::EscAndEnter),
      m_clock(texts::localNow) {
  setWindowTitle(QStringLiteral("Suchen und Ersetzen von Wörtern"));
  setHelpTopic(QStringLiteral("Ersetze"));
  setModal(true);
  buildControls();
  setupLayout();
  ui::centreOnScreen(*this);
}

// The three groups fill the left column; the right side is filled from top to bottom with a
// running row number, so the order of the statements is the order on screen.
void ERSETZ_WND::buildControls() {
  auto* grid = new QGridLayout(this);
  QGroupBox* scope = group(this, "100", QStringLiteral("Durchsuche"));
  // The single choice of its group: it is checked here, kept in no member and not read by
  // options().
  radio(scope, "101", QStringLiteral("Leistungspositionen"))->setChecked(true);
  QGroupBox* kinds = group(this, "102", QStringLiteral("Ersetze in"));
  m_info = radio(kinds, "103", QStringLiteral("Infotext"));
  m_short = radio(kinds, "104", QStringLiteral("Kurztext"));
  m_preText = radio(kinds, "105", QStringLiteral("Vortext"));
  m_position = radio(kinds, "106", QStringLiteral("Positionstext"));
  QGroupBox* ranges = group(this, "107", QStringLiteral("Bereichswahl"));
  m_current = radio(ranges, "108", QStringLiteral("nur im aktuellen Datensatz"));
  m_all = radio(ranges, "109", QStringLiteral("in der gesamten Datei"));
  m_between = radio(ranges, "110", QStringLiteral("im Bereich von"));
  auto* bounds = new QGridLayout;
  m_from = entry(ranges, "111", 6, true);
  m_to = entry(ranges, "112", 6, true);
  bounds->addWidget(label(ranges, "125", QStringLiteral("von")), 0, 0);
  bounds->addWidget(m_from, 0, 1);
  bounds->addWidget(label(ranges, "129", QStringLiteral("bis")), 1, 0);
  bounds->addWidget(m_to, 1, 1);
  bounds->addWidget(label(ranges, "131", QStringLiteral("6 stlg.ohne Punkte")), 2, 0, 1, 2);
  // The cast relies on group() having created a QVBoxLayout; the QLayout that layout() returns has
  // no addLayout.
  static_cast<QVBoxLayout*>(ranges->layout())->addLayout(bounds);
  auto* left = new QVBoxLayout;
  for (QGroupBox* box : {scope, kinds, ranges}) left->addWidget(box);
  left->addStretch();
  // The span of 12 matches the right side: five entries, three check boxes, the bar, the count,
  // the note and the buttons take rows 0 to 11. Another row there needs a larger span.
  grid->addLayout(left, 0, 0, 12, 1);

  m_term = entry(this, "113", 100);
  m_replacement = entry(this, "114", 100);
  m_width = entry(this, "115", 3, true);
  m_first = entry(this, "116", 10);
  m_second = entry(this, "117", 10);
  const std::pair<QLabel*, QLineEdit*> rows[] = {
      {label(this, "126", QStringLiteral("Suchen")), m_term},
      {label(this, "127", QStringLiteral("Ersetzen")), m_replacement},
      {label(this, "132", QStringLiteral("Sequenz1")), m_first},
      {label(this, "133", QStringLiteral("Sequenz2")), m_second},
      {label(this, "128", QStringLiteral("neuer Umbruch ")), m_width},
  };
  int row = 0;
  for (const auto& [caption, edit] : rows) {
    grid->addWidget(caption, row, 1);
    grid->addWidget(edit, row++, 2, 1, 2);
  }
  m_matchCase = check(this, "118", QStringLiteral("Groß-Kleinschreibung im Suchwort/Sequenz beachten"));
  m_keepBreaks = check(this, "119", QStringLiteral("CRLF im Text nicht entfernen"));
  m_removeBetween = check(this, "120", QStringLiteral("Text zwischen den Sequenzen entfernen"));
  for (QCheckBox* box : {m_matchCase, m_keepBreaks, m_removeBetween}) grid->addWidget(box, row++, 1, 1, 3);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName("123");
  m_bar->setRange(1, 100);
  m_bar->setTextVisible(false);
  grid->addWidget(m_bar, row++, 1, 1, 3);
  m_count = label(this, "134", QString());
  grid->addWidget(label(this, "124", QStringLiteral("gefunden")), row, 1);
  grid->addWidget(m_count, row++, 2);
  grid->addWidget(label(this, "130", QStringLiteral("Beachten Sie die Informationen in der Hilfe (F1-Taste) !")), row++,
                  1, 1, 3);
  m_search = ui::imageButton(this, QStringLiteral("121"), ui::SUCHE(), QStringLiteral("Suchen"),
                             QStringLiteral("Suche starten"));
  m_close = ui::imageButton(this, QStringLiteral("122"), ui::RAUS(), QStringLiteral("Beenden"),
                            QStringLiteral("Fenster schließen - Beenden"));
  grid->addWidget(m_search, row, 2);
  grid->addWidget(m_close, row, 3);
  grid->setColumnStretch(2, 1);

  // The signal textEdited comes from the user's typing and not from setText or clear. So
  // wordsChanged and sequencesChanged can empty each other's fields without calling one another.
  for (QLineEdit* edit : {m_term, m_replacement}) connect(edit, &QLineEdit::textEdited, this, &ERSETZ_WND::wordsChanged);
  for (QLineEdit* edit : {m_first, m_second}) {
    connect(edit, &QLineEdit::textEdited, this, &ERSETZ_WND::sequencesChanged);
  }
  for (QRadioButton* button : {m_current, m_all, m_between}) {
    // Also sent for the user's click and not for setChecked, which is why SETUP sets the state of
    // the two bounds itself.
    connect(button, &QRadioButton::clicked, this, &ERSETZ_WND::rangeClicked);
  }
  connect(m_search, &QPushButton::clicked, this, &ERSETZ_WND::PUSHSUCH);
  connect(m_close, &QPushButton::clicked, this, &ERSETZ_WND::PSHCANCEL);
}

bool ERSETZ_WND::SETUP(const QString& positionDigits) {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->SENDTOCHILDREN("PSHCANCEL");
  const std::string width = common::alltrim(common::GETREG_EINZELWERT(context(), "HKCU", "", "Umbruch"));
  // Without a stored width the field shows 0 instead of staying empty.
  m_width->setText(QString::fromStdString(width.empty() ? "0" : width));
  // The start is filled in although it is locked: the preset range is the current record, and the
  // number is ready when the user switches to "im Bereich von".
  m_from->setText(positionDigits);
  m_from->setEnabled(false);
  m_to->clear();
  m_to->setEnabled(false);
  m_preText->setChecked(true);
  m_current->setChecked(true);
  m_matchCase->setChecked(true);
  m_keepBreaks->setChecked(true);
  m_removeBetween->setChecked(false);
  m_search->setEnabled(false);
  m_sequenceMode = false;
  m_term->setFocus();
  return true;
}

// Both fields must hold something before Search is offered, so a word cannot be replaced by
// nothing in this mode. Once they do, the sequences are emptied and the mode goes back to word
// search.
void ERSETZ_WND::wordsChanged() {
  const bool both = !m_term->text().isEmpty() && !m_replacement->text().isEmpty();
  if (both) {
    m_first->clear();
    m_second->clear();
    m_sequenceMode = false;
  }
  m_search->setEnabled(both);
}

// Each sequence needs at least two characters: "#1" and "#" leave Search off, "#1" and "#2" turn
// it on. The replacement is kept when the term is cleared, because PUSHSUCH passes it in both
// modes.
void ERSETZ_WND::sequencesChanged() {
  const bool both = m_first->text().size() >= 2 && m_second->text().size() >= 2;
  if (both) {
    m_term->clear();
    m_sequenceMode = true;
  }
  m_search->setEnabled(both);
}

// Leaving the range empties its end but keeps its start, so the position number from SETUP is
// still there when the range is chosen again.
void ERSETZ_WND::rangeClicked() {
  const bool between = m_between->isChecked();
  if (!between) m_to->clear();
  m_from->setEnabled(between);
  m_to->setEnabled(between);
  if (between) m_from->setFocus();
}

// The radio buttons and check boxes are not locked: options() reads them at the moment of each
// call, so a change during a run shows in the next call.
void ERSETZ_WND::setInputsEnabled(bool on) {
  for (QWidget* control : std::initializer_list<QWidget*>{m_term, m_replacement, m_width, m_search}) {
    control->setEnabled(on);
  }
}

void ERSETZ_WND::PUSHSUCH() {
  if (m_running) return;
  // Has to be set before runReplace, because events processed in progress() can bring another
  // Enter or click here.
  m_running = true;
  setInputsEnabled(false);
  m_from->setEnabled(false);
  m_to->setEnabled(false);
  m_count->setText(QStringLiteral("0"));
  // The texts are copied before the run starts; later typing in the sequence fields, which stay
  // open, does not reach it.
  const texts::ReplaceTerms terms{m_sequenceMode, (m_sequenceMode ? m_first : m_term)->text().toStdString(),
                                  m_replacement->text().toStdString(), m_second->text().toStdString()};
  const texts::ReplaceRange range = m_all->isChecked()       ? texts::ReplaceRange::All
                                    : m_between->isChecked() ? texts::ReplaceRange::Between
                                                             : texts::ReplaceRange::Current;
  common::Context& c = context();
  const auto changed = texts::runReplace(c.prompter(), c, terms, range, m_from->text().toStdString(),
                                         m_to->text().toStdString(), *this, m_clock);
  if (changed) ui::callIfPresent(parentWidget(), "UPDATE");
  setInputsEnabled(true);
  m_running = false;
  // A close asked for during the run was only noted; the dialog ends here, when runReplace has
  // returned and no longer needs its monitor.
  if (m_stop) done(QDialog::Rejected);
}

// Ending the dialog at once would hide it while runReplace is still on the stack and calling back
// into it, so a running search only gets the flag.
void ERSETZ_WND::PSHCANCEL() {
  if (m_running) {
    m_stop = true;
    return;
  }
  done(QDialog::Rejected);
}

// QDialog calls reject() for Esc and for closing the window; the override makes these wait for a
// run too. No loop arises, since done() does not call reject().
void ERSETZ_WND::reject() { PSHCANCEL(); }

texts::ReplaceOptions ERSETZ_WND::options() {
  texts::ReplaceOptions o;
  const std::pair<QRadioButton*, texts::TextKind> kinds[] = {{m_info, texts::TextKind::Info},
                                                             {m_short, texts::TextKind::Short},
                                                             {m_preText, texts::TextKind::PreText},
                                                             {m_position, texts::TextKind::Position}};
  for (const auto& [button, kind] : kinds) {
    // The buttons exclude each other, so at most one assignment happens; with none checked the
    // default of ReplaceOptions would stay.
    if (button->isChecked()) o.kind = kind;
  }
  o.matchCase = m_matchCase->isChecked();
  o.removeBetween = m_removeBetween->isChecked();
  o.form.keepLineBreaks = m_keepBreaks->isChecked();
  // An empty width converts to 0.
  o.form.width = m_width->text().toInt();
  return o;
}

void ERSETZ_WND::progress(int percent) {
  // The bar runs from 1 to 100 and QProgressBar ignores values outside its range, so 0 is raised
  // to 1; otherwise a second run would keep showing the old value at its start.
  m_bar->setValue(std::max(1, percent));
  // Repaints the bar and lets Esc or the close button reach PSHCANCEL; without it m_stop could not
  // be set during a run.
  QApplication::processEvents();
}

// The number replaces the one shown and is not added to it, so it has to be the total so far.
void ERSETZ_WND::changed(int count) { m_count->setText(QString::number(count)); }

}  // namespace viewer
