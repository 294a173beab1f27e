/*
 * Builds the settings window and links its controls to the loading, saving and closing functions.
 * Edits are kept in a map by control name, and SETUP fills them all from a fresh load, both for
 * showing the window and after a save. Switches and Office radios act at once when clicked, while
 * the lower group's edits only mark the form as changed until PSHSAVE. Save takes one of two
 * routes, a data-path switch or a parameter save, and ends in SETUP either way. Setting a text
 * from code also marks a change, so the order of filling and resetting matters.
 */
#include "settings/paths/pfad_wnd.h"

#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "common/programs/outside_programs.h"
#include "common/settings/registry.h"
#include "common/strings/number_text.h"
#include "settings/paths/office_choice.h"
#include "settings/paths/pfad_close.h"
#include "settings/paths/pfad_values.h"
#include "settings/paths/pickers.h"
#include "settings/wages/lomopara_wnd.h"
#include "ui/dialog_units.h"
#include "ui/icons.h"
#include "ui/program_main.h"
#include "ui/sle_betrag.h"
#include "ui/window_position.h"
#include "ui/windows/metnot_wnd.h"

namespace settings {
namespace {

// Both conversions use UTF-8, so umlauts pass unharmed between the settings and the controls.
QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

// An "&" in the text makes the following letter the Alt shortcut, so "A&bbrechen" answers to
// Alt+B. The object name is more than a label: BUTTONCLICK, for one, finds its setting by it.
QPushButton* button(QWidget* parent, const char* name, const char* text, const char* tip = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  if (tip) b->setToolTip(QString::fromUtf8(tip));
  return b;
}

QLabel* label(QWidget* parent, const char* text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setAlignment(alignment);
  return l;
}

// Holds no control name; that comes from kSwitchBoxes at the same index.
struct SwitchForm {
  const char* caption;
  const char* tip;
};
// The upper group's check boxes in the order of kSwitchBoxes.
const std::array<SwitchForm, 7> kSwitchForms = {{
    {"Start-Fenster zeigen", "zeigt beim Programmstart ein Info-Fenster"},
    {"0-Wert Betragserhöhung", "setzt alle Beträge unter 1 Cent auf 1 Cent"},
    {"1% Bezugskosten bei Rohstoffberechnung", "Berechnung der Großhändler Bezugskosten für rohstoffhaltige Artikel"},
    {"keine Rohstoffberechnung bei Listenpreisen", "in Listenpreisen sind möglicherweise die Rohstoffkosten eingebunden"},
    {"Fensterbegrenzung aus", "Dialoge können über die Bildschirmbegrenzung geschoben werden"},
    {"Vortexte immer aus QOR-DB", "holt die Vortexte immer aus der QOR-Tabelle statt aus der Vortext-Tabelle"},
    {"Visualisierung >= Win 7", "setzt die Controls auf Windows 10 Visualisierung"},
}};
// The order in which the form shows them (CHK1, CHK8, CHK9, CHK4, CHK10, CHK2, CHK5).
const std::array<int, 7> kSwitchFormOrder = {0, 4, 5, 2, 6, 1, 3};

// Caption i belongs to the button with id i + 1, the numbering officeRadio and
// officeVersionOfRadio use.
const std::array<const char*, 6> kRadioCaptions = {"Office 97-2003SP2", "Office 2003SP3",    "Office 2007",
                                                   "Office 2010",       "Office 2013",       "Office 2016-19 (365)"};

// The limit counts characters including the comma, so "1,000" just fits the 5 of SLE112.
struct AmountForm {
  const char* name;
  const char* caption;
  int limit;
};
// Row n of this table and row n of kPercentFields share a line of the form and are built by one
// loop, so both need the same length.
const std::array<AmountForm, 4> kWageFields = {{{"SLE104", "StundenVsatz 1", 8},
                                                {"SLE106", "Personalkosten 1", 8},
                                                {"SLE110", "StundenVsatz 2", 8},
                                                {"SLE111", "Personalkosten 2", 8}}};
const std::array<AmountForm, 4> kPercentFields = {{{"SLE105", "Materialaufschlag1 %", 5},
                                                   {"SLE113", "Materialaufschlag 2 %", 5},
                                                   {"SLE112", "Bauzeitfaktor %", 5},
                                                   {"SLE107", "gesetzl. Mwst. %", 4}}};
struct WordForm {
  const char* name;
  const char* caption;
  const char* unit;
  int limit;
  bool digits;
};
// The position here is the position in ParameterFields::word, in PfadValues::word and so in the
// stored WordParam. A new order would put saved values into the wrong fields.
const std::array<WordForm, 8> kWordFields = {{{"SLE21", "Datei-Format", "", 5, false},
                                              {"SLE22", "Schriftart", "", 50, false},
                                              {"SLE23", "Schriftgröße", "pts.", 2, true},
                                              {"SLE24", "Oberer Rand", "mm", 3, true},
                                              {"SLE25", "Unterer Rand", "mm", 3, true},
                                              {"SLE26", "Linker Rand", "mm", 3, true},
                                              {"SLE27", "Rechter Rand", "mm", 3, true},
                                              {"SLE28", "Tabulatoren", "mm", 3, true}}};

// Edits whose letters are turned into capitals as they are typed.
void capitalsOnly(QLineEdit* edit) {
  // textEdited comes only from the user's input and not from setText, so the handler does not call
  // itself. Texts set by the program therefore keep their case.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    // setText moves the cursor to the end; without putting it back, typing in the middle of a word
    // would jump.
    const int at = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(at);
  });
}

}  // namespace

// Only builds the form; its values arrive with SETUP. Both function arguments may be empty: now()
// then uses the system clock and PSHSAVE uses copyDataFolder.
PFAD_WND::PFAD_WND(QWidget* owner, common::Context& context, Clock clock, DataCopy copy)
    : ui::DialogWindow(owner, context, QStringLiteral("PFAD_WND"), ui::FilterKind::EscOnly),
      m_clock(std::move(clock)),
      m_copy(std::move(copy)) {
  routeCloseToCancel();
  setKeptOnScreen(true);
  setWindowTitle(QStringLiteral("Systemeinstellungen"));
  setHelpTopic(QStringLiteral("System"));
  auto* layout = new QVBoxLayout(this);
  auto* upper = new QGroupBox(QStringLiteral("alle Änderungen dieser Gruppe werden automatisch gespeichert"), this);
  upper->setObjectName("122");
  auto* lower = new QGroupBox(QStringLiteral("alle Änderungen dieser Gruppe müssen manuell gespeichert werden"), this);
  lower->setObjectName("159");
  // Both groups have to be built before the connections below, since edit() fills m_sle and
  // buildLowerGroup creates the supplier box.
  buildUpperGroup(upper);
  buildLowerGroup(lower);
  layout->addWidget(upper);
  layout->addWidget(lower);

  auto* buttons = new QHBoxLayout;
  m_save = button(this, "PSHSAVE", "&Speichern", "Daten speichern");
  m_save->setIcon(ui::SAFE());
  m_cancel = button(this, "PSHCANCEL", "A&bbrechen", "Abbrechen - Fenster schliessen");
  m_cancel->setIcon(ui::RAUS());
  auto* standard = button(this, "PSHSTANDARD", "Standard herstellen akt. Jahr", "füllt alle Felder mit den Standard-Parametern");
  buttons->addWidget(standard);
  buttons->addStretch();
  buttons->addWidget(m_save);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);
  connect(m_save, &QPushButton::clicked, this, &PFAD_WND::PSHSAVE);
  connect(m_cancel, &QPushButton::clicked, this, &PFAD_WND::PSHCANCEL);
  connect(standard, &QPushButton::clicked, this, &PFAD_WND::PSHSTANDARD);

  // SLE1, SLE21 ... SLE28, SLE30 and SLE100 ... SLE113 count as changes; the read-only paths never do.
  for (auto& [name, field] : m_sle) {
    // Cuts off "SLE" and reads the rest as a number. A key without digits there would make stoi
    // throw, so each edit's name has to keep this form.
    const int number = std::stoi(name.substr(3));
    // textChanged also fires for setText, which is why SETUP clears the change mark after filling
    // and PSHPFAD1 blocks the signal.
    if (number == 1 || number >= 20) connect(field, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
  }
  // Looking up a name that is not in the map would insert a null pointer, so this relies on SLE112
  // having been built.
  m_sle["SLE112"]->installEventFilter(this);
  connect(m_suppliers, &QComboBox::currentIndexChanged, this, [this] { LISTBOXSELECT(); });
  switchOffDefaultButtons();
  adjustSize();
  // The fixed size is a lower bound: the window grows beyond 521 by 408 dialog units when the
  // layout needs more.
  resize(size().expandedTo(ui::dialogUnits(0, 0, 521, 408).size()));
  setupLayout();
}

QLineEdit* PFAD_WND::edit(const char* name, int limit) {
  // The quotation, wage and surcharge fields are amount edits; the decimals and the currency are not.
  const int number = std::stoi(std::string(name).substr(3));
  const bool amount = number >= 100 && number != 108 && number != 109;
  // The window is just the first parent; adding the field to a group's grid hands it to that
  // group.
  QLineEdit* field = amount ? new ui::SLEBETRAG(this) : new QLineEdit(this);
  field->setObjectName(name);
  field->setMaxLength(limit);
  // Names have to be unique, as a second edit of the same name would replace the first in the map
  // and cut it off from loading and saving.
  m_sle[name] = field;
  return field;
}

void PFAD_WND::buildUpperGroup(QWidget* group) {
  auto* grid = new QGridLayout(group);
  struct PathRow {
    const char* labelButton;  // a button standing as the label, or null
    const char* caption;
    const char* tip;
    const char* field;
    const char* choose;
    const char* chooseTip;
    void (PFAD_WND::*chooser)();
  };
  const std::array<PathRow, 4> rows = {{
      {"PSHEXPLTEMP", "Temporär-Pfad (Explorer)", "Öffnet den Temporär-Datenpfad im Explorer", "SLE5", "PSHPFAD5",
       "Temporären Pfad ändern", &PFAD_WND::PSHPFAD5},
      {nullptr, "Programm Anzeige Text-Datei", nullptr, "SLE2", "PSHPFAD2",
       "Programm zur Anzeige von Text- und Protokoll-Dateien wählen", &PFAD_WND::PSHPFAD2},
      {nullptr, "Programm Anzeige CSV-Datei", nullptr, "SLE6", "PSHPFAD6", "Programm zur Anzeige von CSV-Dateien wählen",
       &PFAD_WND::PSHPFAD6},
      {nullptr, "Pfad zu Microsoft-Excel", nullptr, "SLE3", "PSHPFAD3", "Pfad zu Microsoft-Excel auswählen",
       &PFAD_WND::PSHPFAD3},
  }};
  int row = 0;
  for (const PathRow& r : rows) {
    // Every button standing as a label opens the temporary folder. A second row of this kind would
    // need a slot of its own in PathRow.
    if (r.labelButton) {
      auto* b = button(group, r.labelButton, r.caption, r.tip);
      connect(b, &QPushButton::clicked, this, &PFAD_WND::PSHEXPLTEMP);
      grid->addWidget(b, row, 0);
    } else {
      grid->addWidget(label(group, r.caption), row, 0);
    }
    QLineEdit* field = edit(r.field, 100);
    // The user changes these paths only through the "Wahl" button beside them.
    field->setReadOnly(true);
    grid->addWidget(field, row, 1, 1, 4);
    auto* choose = button(group, r.choose, "Wahl", r.chooseTip);
    connect(choose, &QPushButton::clicked, this, r.chooser);
    grid->addWidget(choose, row, 5);
    ++row;
  }
  m_office = new QButtonGroup(this);
  for (int i = 0; i < 6; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kRadioCaptions[i]), group);
    radio->setObjectName(QStringLiteral("RDB%1").arg(i + 1));
    m_radios[i] = radio;
    m_office->addButton(radio, i + 1);
    // Three radios to a line, each two columns wide: i = 4 lands in the second line at column 2.
    grid->addWidget(radio, row + i / 3, i % 3 * 2, 1, 2);
  }
  // idClicked answers the user's clicks only. SETUP and PSHPFAD3 can press a radio with setChecked
  // without starting CHANGEOFFICE.
  connect(m_office, &QButtonGroup::idClicked, this,
          [this](int radio) { CHANGEOFFICE(context(), m_installedOffice, radio, true); });
  // Steps over the two lines of radios; the check boxes start below them.
  row += 2;
  for (std::size_t n = 0; n < kSwitchFormOrder.size(); ++n) {
    // n is the place on the form and i the index in kSwitchBoxes. The second place, n = 1, shows i
    // = 4, which is CHK8. Storing the box under i lets SETUP go through the switches without
    // knowing the form's order.
    const auto i = static_cast<std::size_t>(kSwitchFormOrder[n]);
    auto* box = new QCheckBox(QString::fromUtf8(kSwitchForms[i].caption), group);
    box->setObjectName(kSwitchBoxes[i].control);
    box->setToolTip(QString::fromUtf8(kSwitchForms[i].tip));
    m_switches[i] = box;
    // clicked and not toggled, so filling the boxes from code writes nothing to the registry.
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
    grid->addWidget(box, row + static_cast<int>(n) / 3, static_cast<int>(n) % 3 * 2, 1, 2);
  }
}

void PFAD_WND::buildLowerGroup(QWidget* group) {
  auto* grid = new QGridLayout(group);
  auto* explorer = button(group, "PSHEXPLORER", "DB-Server-Pfad (Explorer)", "Öffnet den Server-Datenpfad im Explorer");
  connect(explorer, &QPushButton::clicked, this, &PFAD_WND::PSHEXPLORER);
  grid->addWidget(explorer, 0, 0);
  grid->addWidget(edit("SLE1", 100), 0, 1, 1, 4);
  auto* choose = button(group, "PSHPFAD1", "Wahl", "Server-Pfad auswählen");
  connect(choose, &QPushButton::clicked, this, &PFAD_WND::PSHPFAD1);
  grid->addWidget(choose, 0, 5);
  auto* reset = button(group, "PSHPFADRESET", "Reset auf Installationspfad", "Reset auf den Installations-Datenpfad");
  connect(reset, &QPushButton::clicked, this, &PFAD_WND::PSHPFADRESET);
  grid->addWidget(reset, 1, 0);
  m_copyData = new QCheckBox(QStringLiteral("Daten in den neu angewählten Pfad übernehmen"), group);
  m_copyData->setObjectName("CHK7");
  m_copyData->setToolTip(QStringLiteral("kopiert alle Datendes Installationspfades  in den neu gewählten Datenpfad"));
  // Stays off until PSHPFAD1 has chosen a folder other than the one shown; a path typed into SLE1
  // does not enable it.
  m_copyData->setEnabled(false);
  grid->addWidget(m_copyData, 1, 1, 1, 5);
  // States what PSHSAVE does: after a path switch it reloads all fields without saving the
  // parameters.
  auto* hint = label(group, "Hinweis: Bei Pfadwechsel werden die folgenden, falls geänderten Parameter nicht gespeichert");
  hint->setObjectName("TXT206");
  hint->setStyleSheet(QStringLiteral("color: #b00000"));
  grid->addWidget(hint, 2, 0, 1, 6);

  auto* raw = new QGroupBox(QStringLiteral("Parameter für Rohstoffberechnung"), group);
  raw->setObjectName("134");
  auto* rawGrid = new QGridLayout(raw);
  rawGrid->addWidget(label(raw, "Rohstoffbasis", Qt::AlignCenter), 0, 1, 1, 2);
  rawGrid->addWidget(label(raw, "Tagesnotiz", Qt::AlignCenter), 0, 3);
  // The names are derived from the row: n = 2 gives the caption "Roh3" and the controls TXT102,
  // TXT106 and SLE102.
  for (int n = 0; n < 4; ++n) {
    rawGrid->addWidget(label(raw, ("Roh" + std::to_string(n + 1)).c_str()), n + 1, 0);
    m_kinds[n] = label(raw, "", Qt::AlignCenter);
    m_kinds[n]->setObjectName(QStringLiteral("TXT%1").arg(100 + n));
    m_bases[n] = label(raw, "", Qt::AlignRight | Qt::AlignVCenter);
    m_bases[n]->setObjectName(QStringLiteral("TXT%1").arg(104 + n));
    // The temporary string lives until edit() has returned, which is enough because the name is
    // copied into the map.
    QLineEdit* quotation = edit(("SLE" + std::to_string(100 + n)).c_str(), 6);
    // SETUP enables the field when its row has a kind.
    quotation->setEnabled(false);
    rawGrid->addWidget(m_kinds[n], n + 1, 1);
    rawGrid->addWidget(m_bases[n], n + 1, 2);
    rawGrid->addWidget(quotation, n + 1, 3);
  }
  auto* internet = button(raw, "PSHINTER", "Rohstoff-Notiz\nim Internet",
                          "öffnet eine URL im Internet zur Abfrage der Rohstoff-Tagesnotizen");
  connect(internet, &QPushButton::clicked, this, &PFAD_WND::PSHINTER);
  rawGrid->addWidget(internet, 5, 0, 1, 2);
  rawGrid->addWidget(edit("SLE30", 100), 5, 2, 1, 2);
  grid->addWidget(raw, 3, 0, 1, 2);

  auto* calc = new QGroupBox(QStringLiteral("Kalkulationsparameter"), group);
  calc->setObjectName("144");
  auto* calcGrid = new QGridLayout(calc);
  for (int n = 0; n < 4; ++n) {
    calcGrid->addWidget(label(calc, kWageFields[n].caption), n, 0);
    calcGrid->addWidget(edit(kWageFields[n].name, kWageFields[n].limit), n, 1);
    // The currency beside the wage; SETUP fills all four labels from the stored currency, so a
    // newly typed one appears here after a save.
    m_currencies[n] = label(calc, "", Qt::AlignCenter);
    m_currencies[n]->setObjectName(QStringLiteral("TXT%1").arg(108 + n));
    calcGrid->addWidget(m_currencies[n], n, 2);
    calcGrid->addWidget(label(calc, kPercentFields[n].caption), n, 3);
    calcGrid->addWidget(edit(kPercentFields[n].name, kPercentFields[n].limit), n, 4);
  }
  auto* wages = button(calc, "PSHLOHNMONT", "weitere Kalkulations\nParameter",
                       "erstellen weiterer Lohn-Material-Verrechnungssätze");
  connect(wages, &QPushButton::clicked, this, &PFAD_WND::PSHLOHNMONT);
  calcGrid->addWidget(wages, 4, 3, 1, 2);
  grid->addWidget(calc, 3, 2, 1, 4);

  auto* word = new QGroupBox(QStringLiteral("Microsoft Winword Parameter"), group);
  word->setObjectName("FRM2");
  auto* wordGrid = new QGridLayout(word);
  // One validator serves the Word number fields and SLE108. It accepts an empty text, and it
  // checks typing but not texts set from code.
  const auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  for (int n = 0; n < 8; ++n) {
    const WordForm& form = kWordFields[n];
    QLineEdit* field = edit(form.name, form.limit);
    if (form.digits) field->setValidator(digitsOnly);
    if (n < 3) capitalsOnly(field);
    // Four fields to a line, each taking caption, edit and unit columns: n = 5, SLE26, stands in
    // the second line at columns 3 to 5.
    wordGrid->addWidget(label(word, form.caption), n / 4, (n % 4) * 3);
    wordGrid->addWidget(field, n / 4, (n % 4) * 3 + 1);
    wordGrid->addWidget(label(word, form.unit), n / 4, (n % 4) * 3 + 2);
  }
  grid->addWidget(word, 4, 0, 1, 6);

  grid->addWidget(label(group, "Artikel-Lieferant"), 5, 0);
  m_suppliers = new QComboBox(group);
  m_suppliers->setObjectName("CMB1");
  grid->addWidget(m_suppliers, 5, 1);
  grid->addWidget(label(group, "Nachkommastellen der Beträge in der Stückliste  0-4 Stellen"), 5, 2, 1, 3);
  QLineEdit* decimals = edit("SLE108", 1);
  // Length and validator still allow 5 to 9 here; saveParameters brings them down to 4.
  decimals->setValidator(digitsOnly);
  grid->addWidget(decimals, 5, 5);
  grid->addWidget(label(group, "aktuelle Währung"), 6, 2, 1, 3);
  grid->addWidget(edit("SLE109", 4), 6, 5);
  auto* note = label(group, "Die Werte der Nachkommastellen und die 0-Wert Betragserhöhung (siehe Checkbox oben) findet "
                            "in den Prüfroutinen keine Anwendung.");
  note->setObjectName("173");
  note->setWordWrap(true);
  grid->addWidget(note, 6, 0, 1, 2);
}

void PFAD_WND::setVisualStyles(bool on) { ui::setVisualStyles(on, QStringLiteral("Fusion")); }

// Waits in an event loop of its own, so the window goes on painting. It also goes on taking input,
// and other slots can run before this returns.
void PFAD_WND::pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void PFAD_WND::loadLanguageModule() { ui::loadGermanTexts(); }

// The stored position is applied first, so FENSTERPOSNEW starts from where the window is meant to
// stand.
void PFAD_WND::place(bool moveToStored, int x, int y) {
  if (moveToStored) move(x, y);
  ui::FENSTERPOSNEW(*this, context().windowSettings().wndMove(), true);
  raise();
}

// Replaces everything on the form with stored values, so input not yet saved is lost. The
// quotations use m_decimals, which has to be up to date before the call.
bool PFAD_WND::SETUP() {
  const PfadValues v = loadPfadValues(context(), m_decimals);
  setWindowTitle(q(v.caption));
  // Kept for CHANGEOFFICE and chooseSpreadsheetProgram, which are given it along with the new
  // choice.
  m_installedOffice = v.office;
  const std::pair<const char*, const std::string*> paths[] = {{"SLE1", &v.dataPath},    {"SLE2", &v.textProgram},
                                                              {"SLE3", &v.excelProgram}, {"SLE5", &v.tempPath},
                                                              {"SLE6", &v.tableProgram}, {"SLE30", &v.quotationPage}};
  for (const auto& [name, text] : paths) m_sle[name]->setText(q(*text));
  for (int n = 0; n < 4; ++n) {
    m_kinds[n]->setText(q(v.raw[n].kind));
    m_bases[n]->setText(q(v.raw[n].basis));
    QLineEdit* quotation = m_sle["SLE" + std::to_string(100 + n)];
    quotation->setText(q(v.raw[n].quotation));
    if (v.raw[n].quotationEnabled) quotation->setEnabled(true);
  }
  for (int n = 0; n < 8; ++n) m_sle[kWordFields[n].name]->setText(q(v.word[n]));
  const std::pair<const char*, const std::string*> numbers[] = {
      {"SLE104", &v.lohn1}, {"SLE110", &v.lohn2}, {"SLE105", &v.zu1},      {"SLE113", &v.zu2},     {"SLE106", &v.pk1},
      {"SLE111", &v.pk2},   {"SLE107", &v.mwst},  {"SLE108", &v.decimals}, {"SLE112", &v.bzfakt}, {"SLE109", &v.currency}};
  for (const auto& [name, text] : numbers) m_sle[name]->setText(q(*text));
  for (QLabel* currency : m_currencies) currency->setText(q(v.currency));
  for (std::size_t i = 0; i < m_switches.size(); ++i) m_switches[i]->setChecked(v.switches[i]);
  // officeRadio returns 1 to 6, so the index stays within the six buttons.
  m_radios[static_cast<std::size_t>(v.officeRadio) - 1]->setChecked(true);
  m_suppliers->clear();
  for (const common::SupplierRow& row : v.suppliers) m_suppliers->addItem(q(row.text), row.recno);
  // An index of -1 leaves the box without a selection, which fields() later turns into entry 0.
  m_suppliers->setCurrentIndex(v.selectedSupplier);
  // Has to come after all filling: the texts and the supplier box above have called EDITCHANGE,
  // and the freshly loaded form would otherwise count as changed.
  m_changed = false;
  m_save->setEnabled(false);
  return true;
}

// The two marks are separate on purpose of use: PSHCANCEL clears only m_changed, so Save stays
// available after its warning.
void PFAD_WND::EDITCHANGE() {
  m_save->setEnabled(true);
  m_changed = true;
}

void PFAD_WND::LISTBOXSELECT() { EDITCHANGE(); }

// Sets the live switch and its registry value together and leaves m_changed alone, since nothing
// remains to be saved by hand.
void PFAD_WND::BUTTONCLICK(QCheckBox* box) {
  const std::string control = s(box->objectName());
  for (const SwitchBox& item : kSwitchBoxes) {
    if (control != item.control) continue;
    switchOf(context(), control) = box->isChecked();
    common::SAVEREG_EINZELWERT(context(), "HKCU", "", item.value, box->isChecked() ? "TRUE" : "FALSE");
  }
  // The style is switched after the value is stored, and takes effect without a restart of the
  // window.
  if (control == "CHK10") setVisualStyles(box->isChecked());
}

// Keeps SLE112 between 0,85 and 2,00, both included: "0,5" becomes "0,85", "2,5" becomes "2,00"
// and "1,250" stays. An empty field counts as 0 and so becomes "0,85".
void PFAD_WND::EDITFOCUSCHANGE() {
  QLineEdit* factor = m_sle["SLE112"];
  const double value = common::val(s(factor->text()));
  const char* bound = value < 0.85 ? "minimal 0,85" : value > 2.00 ? "maximal 2,00" : nullptr;
  if (!bound) return;
  // Corrected before the notice opens, so a further check while it is showing finds a value within
  // the range.
  factor->setText(value < 0.85 ? QStringLiteral("0,85") : QStringLiteral("2,00"));
  context().prompter().information("Hinweis", std::string("Der Bauzeitwert kann ") + bound + " sein.");
}

bool PFAD_WND::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the event still goes on to the base class, and the edit handles its loss of
  // focus as usual.
  if (watched == m_sle["SLE112"] && event->type() == QEvent::FocusOut) EDITFOCUSCHANGE();
  return ui::DialogWindow::eventFilter(watched, event);
}

void PFAD_WND::keyPressEvent(QKeyEvent* event) {
  // Return moves on to the next control, as Tab does, and is accepted here so that the dialog does
  // not act on it. With a modifier held it takes the ordinary way.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    focusNextChild();
    event->accept();
    return;
  }
  ui::DialogWindow::keyPressEvent(event);
}

// Leaving with changes takes two attempts. The first shows the warning and clears the mark, the
// second finds it cleared and closes; a new edit in between brings the warning back.
void PFAD_WND::PSHCANCEL() {
  if (m_changed) {
    context().prompter().information(
        "Hinweis", "Sie haben Änderungen durchgeführt !\r\nSpeichern Sie diese oder verlassen Sie das Programm erneut.");
    m_changed = false;
    return;
  }
  // The geometry is stored while the window is still open, and done() comes last because it ends
  // the dialog.
  storeGeometry();
  closeSettings(context(), now());
  done(0);
}

// Reads the texts as typed; trimming and number forms are left to saveParameters. The data path is
// not among them, as PSHSAVE handles it separately.
ParameterFields PFAD_WND::fields() const {
  // at() is needed in a const method, and throws on an unknown name where the index operator would
  // add an empty entry.
  const auto text = [this](const char* name) { return s(m_sle.at(name)->text()); };
  ParameterFields f;
  for (int n = 0; n < 4; ++n) f.quotations[n] = text(("SLE" + std::to_string(100 + n)).c_str());
  f.quotationPage = text("SLE30");
  f.lohn1 = text("SLE104");
  f.lohn2 = text("SLE110");
  f.pk1 = text("SLE106");
  f.pk2 = text("SLE111");
  f.bzfakt = text("SLE112");
  f.zu1 = text("SLE105");
  f.zu2 = text("SLE113");
  f.mwst = text("SLE107");
  f.decimals = text("SLE108");
  for (int n = 0; n < 8; ++n) f.word[n] = text(kWordFields[n].name);
  f.currency = text("SLE109");
  // The box counts from 0 and the stored entry from 1; no selection, -1, becomes 0.
  f.supplierEntry = m_suppliers->currentIndex() + 1;
  return f;
}

// Leaves the supplier box as it is; callers set it themselves or through SETUP. Each text that
// differs from the shown one calls EDITCHANGE, so standard values can be saved straight away.
void PFAD_WND::showFields(const ParameterFields& f) {
  for (int n = 0; n < 4; ++n) m_sle["SLE" + std::to_string(100 + n)]->setText(q(f.quotations[n]));
  const std::pair<const char*, const std::string*> texts[] = {
      {"SLE30", &f.quotationPage}, {"SLE104", &f.lohn1}, {"SLE110", &f.lohn2},    {"SLE106", &f.pk1},
      {"SLE111", &f.pk2},          {"SLE112", &f.bzfakt}, {"SLE105", &f.zu1},     {"SLE113", &f.zu2},
      {"SLE107", &f.mwst},         {"SLE108", &f.decimals}, {"SLE109", &f.currency}};
  for (const auto& [name, text] : texts) m_sle[name]->setText(q(*text));
  for (int n = 0; n < 8; ++n) m_sle[kWordFields[n].name]->setText(q(f.word[n]));
}

void PFAD_WND::PSHSAVE() {
  m_save->setEnabled(false);
  const std::string field = s(m_sle["SLE1"]->text());
  // A changed path takes precedence: only the switch is carried out, and the other fields are
  // reloaded instead of saved.
  if (dataPathChanged(field, context().folders.data.string())) {
    // The fallback captures this, which holds because switchDataPath calls the copy before it
    // returns.
    const DataCopy copy = m_copy ? m_copy : [this](const std::filesystem::path& from, const std::filesystem::path& to) {
      return copyDataFolder(context(), from, to);
    };
    m_oldDataPath = switchDataPath(context(), field, m_copyData->isChecked(), now(), copy);
    // The choice to copy counts for one switch only; the next one has to ask for it again.
    m_copyData->setChecked(false);
    m_copyData->setEnabled(false);
    // Shows the path now in effect, which is the old one again if the user said No or the copy
    // failed.
    SETUP();
    return;
  }
  ParameterFields f = fields();
  // Assigned before SETUP, which writes the quotations with this number of decimals: with 3 saved,
  // 612,5 is shown as "612,500".
  m_decimals = saveParameters(context(), f, now());
  showFields(f);
  SETUP();
  m_changed = false;
}

void PFAD_WND::PSHSTANDARD() {
  // Puts back the path in effect, so a Save that follows takes the parameter route and stores the
  // standard values.
  m_sle["SLE1"]->setText(q(context().folders.data.string()));
  showFields(standardValues(context()));
  // The indices are those of kSwitchBoxes, not the places on the form.
  m_switches[0]->setChecked(true);   // CHK1
  m_switches[1]->setChecked(false);  // CHK2
  m_switches[2]->setChecked(true);   // CHK4
  // Index 0 is the entry 1 that standardValues asks for; an empty list has nothing to select.
  if (m_suppliers->count() > 0) m_suppliers->setCurrentIndex(0);
}

void PFAD_WND::PSHPFAD1() {
  m_oldDataPath = s(m_sle["SLE1"]->text());
  const FolderChoice choice = FOLDER(context().prompter(), common::alltrim(m_oldDataPath));
  // A refusal turns Save off, but a text that differs from the old one turns it on again through
  // EDITCHANGE below.
  if (choice.refused) m_save->setEnabled(false);
  // Without the block setText would mark a change by itself; the comparison below is to decide
  // that.
  const QSignalBlocker quiet(m_sle["SLE1"]);
  m_sle["SLE1"]->setText(q(common::alltrim(choice.text)));
  if (common::alltrim(choice.text) != m_oldDataPath) {
    EDITCHANGE();
    m_copyData->setEnabled(true);
  } else {
    // With the same folder chosen there is nothing to copy, so an earlier tick is removed as well.
    m_copyData->setChecked(false);
    m_copyData->setEnabled(false);
  }
}

void PFAD_WND::PSHPFAD5() { m_sle["SLE5"]->setText(q(chooseTempFolder(context(), s(m_sle["SLE5"]->text())))); }

void PFAD_WND::PSHPFAD2() { m_sle["SLE2"]->setText(q(chooseViewerProgram(context(), ViewerProgram::Text))); }

void PFAD_WND::PSHPFAD6() { m_sle["SLE6"]->setText(q(chooseViewerProgram(context(), ViewerProgram::Table))); }

void PFAD_WND::PSHPFAD3() {
  const auto chosen = context().prompter().chooseFile("Excel-Pfad/Programm auswählen", kProgramFilter, "/", false);
  const std::string program = chosen ? chosen->string() : std::string();
  m_sle["SLE3"]->setText(q(program));
  // A result of 0 leaves the radios as they are; any other is the number of the radio to press.
  if (const int radio = chooseSpreadsheetProgram(context(), m_installedOffice, program)) {
    m_radios[static_cast<std::size_t>(radio) - 1]->setChecked(true);
  }
}

void PFAD_WND::PSHPFADRESET() {
  // Without a result both the remembered path and the field keep their values. Otherwise setText
  // reports the change itself if the path differs from the one shown.
  if (const auto path = resetDataPath(context())) {
    m_oldDataPath = *path;
    m_sle["SLE1"]->setText(q(*path));
  }
}

void PFAD_WND::CALLEXPLORER(const std::string& file) { common::CALLEXPLORER(context().prompter(), context(), file); }

// Goes by the path in the field, which may not have been saved yet.
void PFAD_WND::PSHEXPLORER() { CALLEXPLORER(explorerTarget(context(), s(m_sle["SLE1"]->text()))); }

void PFAD_WND::PSHEXPLTEMP() { CALLEXPLORER(explorerTarget(context(), s(m_sle["SLE5"]->text()))); }

void PFAD_WND::PSHINTER() {
  // Ownership of the window passes to execAfterSetup, which also receives the SETUP call as a
  // function.
  ui::execAfterSetup(std::make_unique<ui::METNOT_WND>(this, context()), [](ui::METNOT_WND& w) { return w.SETUP(); });
}

void PFAD_WND::PSHLOHNMONT() {
  ui::execAfterSetup(std::make_unique<LOMOPARA_WND>(this, context()), [](LOMOPARA_WND& w) { return w.SETUP(); });
}

// The LastSession stamps of parameter save, path switch and closing all get their time here, so a
// clock given to the constructor governs all three.
std::chrono::system_clock::time_point PFAD_WND::now() const {
  return m_clock ? m_clock() : std::chrono::system_clock::now();
}

}  // namespace settings
