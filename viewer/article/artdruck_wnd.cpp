/*
 * Lets the user set what an article print puts out and then runs it from inside the dialog. The
 * constructor lays out the controls, SETUP fills the supplier box and presets the choices, and a
 * click handler keeps dependent boxes in step. PSHOK turns the control states into an options
 * value and passes it to the print together with callbacks that reach back into the window. The
 * flag m_running, set through one of these callbacks, decides whether a cancel stops the print or
 * ends the dialog, and m_ending lets the final close event pass.
 */
#include "viewer/article/artdruck_wnd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <ctime>

#include "common/strings/text.h"
#include "common/tables/supplier_list.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

// The box and the controls drawn inside it are siblings under the dialog, so the box is lowered in
// the stacking order. Otherwise a box created after its controls could cover them and take their
// clicks.
QGroupBox* group(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  box->setGeometry(ui::dialogUnits(x, y, w, h));
  box->lower();
  return box;
}

QLabel* text(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(ui::dialogUnits(x, y, w, h));
  return label;
}

}  // namespace

ARTDRUCK_WND::ARTDRUCK_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("ARTDRUCK_WND"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Artikeldruck Parameter"));
  setHelpTopic(QStringLiteral("Artikeldruck"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 261, 197).size());

  group(this, "RBG1", QStringLiteral("Ausgabe an"), 6, 6, 114, 55);
  RDB1 = radio("RDB1", QStringLiteral("Textsystem"), 13, 18, 82, 14);
  RDB2 = radio("RDB2", QStringLiteral("Tabellenkalkulation TXT"), 13, 30, 93, 14);
  RDB2->setToolTip(QStringLiteral("TXT-Datei mit TAB (CHR(9)"));
  RDB5 = radio("RDB5", QStringLiteral("Tabellenkalkulation CSV"), 13, 43, 93, 14);
  RDB5->setToolTip(QStringLiteral("CSV-Datei mit Semikolon"));
  // The five radio buttons share the dialog as parent, and Qt would treat them as one exclusive
  // set. Two button groups let one target and one price stay chosen side by side.
  auto* targets = new QButtonGroup(this);
  for (QRadioButton* r : {RDB1, RDB2, RDB5}) targets->addButton(r);
  group(this, "RBG2", QStringLiteral("Preisangabe"), 126, 6, 127, 110);
  RDB3 = radio("RDB3", QStringLiteral("EK-Preis"), 140, 18, 82, 14);
  RDB4 = radio("RDB4", QStringLiteral("Listenpreis"), 140, 30, 82, 14);
  auto* prices = new QButtonGroup(this);
  for (QRadioButton* r : {RDB3, RDB4}) prices->addButton(r);
  CHK1 = check("CHK1", QStringLiteral("beide Preise ausgeben"), 140, 49, 100, 11);
  CHK2 = check("CHK2", QStringLiteral("mit Rohstoffberechnung"), 140, 73, 100, 11);
  CHK3 = check("CHK3", QStringLiteral("Rohstoffbetrag ausgeben"), 140, 86, 100, 11);
  // Starts disabled because it depends on CHK2; BUTTONCLICK enables it when CHK2 is ticked.
  CHK3->setEnabled(false);
  CHK5 = check("CHK5", QStringLiteral("Bauzeit ausgeben"), 140, 98, 100, 11);
  CHK4 = check("CHK4", QStringLiteral("GTIN (EAN) ausgeben"), 73, 123, 100, 11);
  CHK4->setLayoutDirection(Qt::RightToLeft);  // the text left of the box
  CMB1 = new QComboBox(this);
  CMB1->setObjectName("CMB1");
  CMB1->setGeometry(ui::dialogUnits(6, 80, 114, 12));
  auto* cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                                 QStringLiteral("Fenster schließen - Beenden"), false);
  cancel->setGeometry(ui::dialogUnits(226, 166, 27, 24));
  m_ok = ui::imageButton(this, QStringLiteral("PSHOK"), ui::OK(), QStringLiteral("OK"), QString(), false);
  m_ok->setGeometry(ui::dialogUnits(186, 166, 27, 24));
  TXT1 = text(this, "TXT1", QString(), 220, 123, 33, 12);
  TXT1->setAlignment(Qt::AlignCenter);
  TXT1->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  text(this, "116", QStringLiteral("Sätze"), 186, 123, 34, 12);
  text(this, "TXT102", QStringLiteral("Artikel-Lieferant"), 6, 67, 60, 13);
  QLabel* hint = text(this, "TXT200", QStringLiteral("Hilfe zur Formatierung der Druckausgabe mit F1-Taste"), 6, 166,
                      160, 24);
  hint->setWordWrap(true);
  QFont bold(QStringLiteral("Microsoft Sans Serif"), 10);
  bold.setBold(true);
  hint->setFont(bold);
  CHK6 = check("CHK6", QStringLiteral("VUZE-Referenz ausgeben"), 66, 135, 107, 11);
  CHK6->setEnabled(false);
  CHK7 = check("CHK7", QStringLiteral("CSV-Daten mit ' ' ausgeben"), 66, 147, 107, 11);
  // Quoting belongs to the CSV target, so the box waits for a click on RDB5.
  CHK7->setEnabled(false);
  CHK7->setToolTip(QStringLiteral("setzt alle Feldinhalte in Anführungszeichen"));
  ui::fitFormToCaptions(*this);
  setupLayout();

  // The signal clicked comes from user action and not from setChecked, so the presets in SETUP do
  // not run through BUTTONCLICK. The object name travels along because one handler serves all
  // twelve buttons.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RDB1, RDB2, RDB5, RDB3, RDB4, CHK1, CHK2, CHK3,
                                                                    CHK4, CHK5, CHK6, CHK7}) {
    connect(b, &QAbstractButton::clicked, this, [this, b] { BUTTONCLICK(b->objectName()); });
  }
  connect(CMB1, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
  connect(m_ok, &QPushButton::clicked, this, &ARTDRUCK_WND::PSHOK);
  connect(cancel, &QPushButton::clicked, this, &ARTDRUCK_WND::PSHCANCEL);
}

// The object name given here is the text BUTTONCLICK compares, so a renamed button also needs its
// branch there changed.
QRadioButton* ARTDRUCK_WND::radio(const char* name, const QString& text, int x, int y, int w, int h) {
  auto* button = new QRadioButton(text, this);
  button->setObjectName(name);
  button->setGeometry(ui::dialogUnits(x, y, w, h));
  return button;
}

QCheckBox* ARTDRUCK_WND::check(const char* name, const QString& text, int x, int y, int w, int h) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(name);
  box->setGeometry(ui::dialogUnits(x, y, w, h));
  return box;
}

bool ARTDRUCK_WND::SETUP() {
  common::Context& c = context();
  common::Prompter& p = c.prompter();
  // Without the bill-of-material switch the method leaves before the supplier box is touched.
  if (!c.switches.billOfMaterial) {
    p.information("Daten", "keine Stückliste vorhanden !");
    return false;
  }
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> suppliers = common::HOL_GHKZ(c, start);
  for (const common::SupplierRow& row : suppliers) CMB1->addItem(QString::fromStdString(row.text));
  // An empty supplier list leaves the box without a current entry, and options() then starts from
  // an empty supplier text.
  if (!suppliers.empty()) CMB1->setCurrentIndex(static_cast<int>(common::startSupplierIndex(start, suppliers.size())));
  if (RDB1->isChecked() && c.settings.TextProg.empty()) {
    p.information("Textprogramm", "In den Systemeinstellungen wurde noch kein Textprogramm eingetragen");
    return false;
  }
  RDB1->setEnabled(true);
  if (RDB2->isChecked() && c.settings.ExcelPrgPath.empty()) {
    p.information("Tabellenkalkulation", "In den Systemeinstellungen wurde noch kein Tabellenkalkulationsprogramm eingetragen");
    return false;
  }
  RDB2->setEnabled(true);
  // Presets the TXT target and the purchase price. The two buttons sit in different groups, so the
  // second call does not clear the first.
  RDB2->setChecked(true);
  RDB3->setChecked(true);
  return true;
}

common::article::ArticlePrintOptions ARTDRUCK_WND::options() const {
  common::article::ArticlePrintOptions o;
  // CSV is asked first, then the text system; TXT is what remains, so it also results if no target
  // is checked.
  o.target = RDB5->isChecked()   ? common::article::PrintTarget::SheetCsv
             : RDB1->isChecked() ? common::article::PrintTarget::TextSystem
                                 : common::article::PrintTarget::SheetTxt;
  o.listPrice = RDB4->isChecked();
  o.bothPrices = CHK1->isChecked();
  o.rawCalculation = CHK2->isChecked();
  o.rawAmount = CHK3->isChecked();
  o.gtin = CHK4->isChecked();
  o.constructionTime = CHK5->isChecked();
  o.vuzeReference = CHK6->isChecked();
  o.quoted = CHK7->isChecked();
  // The box text begins with the supplier code, and its first four characters go to the print: an
  // entry "ABCD Muster" yields "ABCD".
  o.supplier = common::left(CMB1->currentText().toStdString(), 4);
  return o;
}

// The options are read once, before the print begins, so a control changed during the run does not
// affect it. The callbacks capture this window, which therefore has to exist until the print
// returns.
void ARTDRUCK_WND::PSHOK() {
  common::article::ArticlePrintHost host;
  host.setOptionsEnabled = [this](bool on) { BUTTONSET(on); };
  host.showCount = [this](long count) { TXT1->setText(QString::number(count)); };
  host.setRunning = [this](bool on) { m_running = on; };
  // The print works on the GUI thread. Handling waiting events in between is what lets a click on
  // cancel arrive and the count in TXT1 be repainted during the run.
  host.pumpEvents = [] { QApplication::processEvents(); };
  common::article::printArticles(context(), *m_probe, host, options(), common::texts::localNow());
}

// Has two outcomes. During a print it just raises the cancel flag in the context and leaves the
// dialog and the tables open, since the print still uses them. With no print running it closes the
// global tables and ends the dialog with result 2.
void ARTDRUCK_WND::PSHCANCEL() {
  if (m_running) {
    context().cancel = true;
    return;
  }
  common::closeGlobalTables(context().prompter(), context().tables);
  // Must be set before done, so that a close event from here on goes to the base class instead of
  // back into this method.
  m_ending = true;
  done(2);
}

// Closing the window by its frame takes the same way as the cancel button: the event is refused
// and PSHCANCEL decides. Without this the window could go away in the middle of a print or leave
// the global tables open.
void ARTDRUCK_WND::closeEvent(QCloseEvent* event) {
  if (!m_ending) {
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

// The cancel button is left out of the list on purpose of the run: it has to stay usable to stop a
// print.
void ARTDRUCK_WND::BUTTONSET(bool on) {
  for (QWidget* control : std::initializer_list<QWidget*>{m_ok, CHK1, CHK2, CHK5, RDB1, RDB2, RDB3, RDB4}) {
    control->setEnabled(on);
  }
  if (!on) CHK3->setEnabled(false);
}

void ARTDRUCK_WND::BUTTONCLICK(const QString& name) {
  if (name == QLatin1String("CHK2")) {
    CHK3->setEnabled(CHK2->isChecked());
    // options() reads the check mark even of a disabled box, so the mark has to be cleared as
    // well. With CHK2 and CHK3 ticked, unticking CHK2 makes both rawCalculation and rawAmount
    // false.
    if (!CHK2->isChecked()) CHK3->setChecked(false);
  } else if (name == QLatin1String("RDB1") || name == QLatin1String("RDB2")) {
    CHK7->setEnabled(false);
    CHK7->setChecked(false);
  } else if (name == QLatin1String("RDB5")) {
    CHK7->setEnabled(true);
  }
}

// The first entry has index 0 and an empty box has -1; both switch CHK6 off and clear its mark, so
// options() reports no reference for them. An index of 1 or more enables the box but leaves
// ticking it to the user.
void ARTDRUCK_WND::LISTBOXSELECT() {
  const bool later = CMB1->currentIndex() > 0;
  CHK6->setEnabled(later);
  if (!later) CHK6->setChecked(false);
}

}  // namespace viewer
