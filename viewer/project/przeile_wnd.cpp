/*
 * Edits the calculation values of one project line and shows the resulting unit price while they
 * change. SETUP keeps the line's values in m_values, fills the fields and loads the rates and the
 * base for the price; the handlers then work on the controls, and PSHUNDO goes back to m_values.
 * Fields report changes made by code as well as typing, check boxes report clicks alone, and much
 * of the order of statements follows from that. Nothing reaches the project until PSHSAVEZEILE
 * gathers the controls through form() and hands them to saveLineChange.
 */
#include "viewer/project/przeile_wnd.h"

#include <QEvent>

#include "common/domain/wage_parameter_table.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "ui/method_call.h"

namespace viewer {
namespace {

// The material price keeps the four places of the line's MAT.
constexpr int kMaterialPlaces = 4;

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string text(const QLabel* label) { return label->text().toStdString(); }
double value(const QLineEdit* edit) { return common::val(text(edit)); }

}  // namespace

// buildControls must come first: the control pointers are null until then, and connectControls
// also searches the finished children for check boxes.
PRZEILE_WND::PRZEILE_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("PRZEILE_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Projektdaten ändern"));
  setHelpTopic(QStringLiteral("Parameter"));
  setModal(true);
  buildControls();
  connectControls();
  m_ui.CHK10->setEnabled(false);
  m_ui.CHK11->setEnabled(false);
  m_ui.CHK12->setEnabled(false);
  m_ui.PSHUNDO->setEnabled(false);
  m_ui.PSHSAVEZEILE->setEnabled(false);
  setupLayout();
}

void PRZEILE_WND::connectControls() {
  for (QLineEdit* edit : {m_ui.SLE1, m_ui.SLE2, m_ui.SLE3, m_ui.SLE4, m_ui.SLE5, m_ui.SLE6, m_ui.SLE7, m_ui.SLE8,
                          m_ui.SLE9}) {
    // textChanged also fires on setText, so filling a field from code runs EDITCHANGE with its
    // marker and button effects.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { EDITCHANGE(edit); });
  }
  // These five hold numbers that are formatted on leaving; the range fields hold position numbers
  // and are left as typed.
  for (QLineEdit* edit : {m_ui.SLE1, m_ui.SLE2, m_ui.SLE3, m_ui.SLE4, m_ui.SLE5}) edit->installEventFilter(this);
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }
  connect(m_ui.PSHLOHN, &QPushButton::clicked, this, &PRZEILE_WND::PSHLOHN);
  connect(m_ui.PSHMAT, &QPushButton::clicked, this, &PRZEILE_WND::PSHMAT);
  connect(m_ui.PSHORG, &QPushButton::clicked, this, &PRZEILE_WND::PSHORG);
  connect(m_ui.PSHUNDO, &QPushButton::clicked, this, &PRZEILE_WND::PSHUNDO);
  connect(m_ui.PSHSAVEZEILE, &QPushButton::clicked, this, &PRZEILE_WND::PSHSAVEZEILE);
  connect(m_ui.PSHCANCEL, &QPushButton::clicked, this, &PRZEILE_WND::PSHCANCEL);
}

// The values are, by index: 0 position number, 1 wage, 2 surcharge, 3 quantity, 4 minutes, 5
// material price, 6 and 7 the two markers, 8 project name.
bool PRZEILE_WND::SETUP(const common::project::LineValues& values) {
  common::Context& c = context();
  m_values = values;
  setWindowTitle(QStringLiteral("Projektdaten ändern ") + qs(values[8]));
  m_ui.TXT1->setText(qs(values[0]));
  // Has to be set before the range fields are touched, because their limit and the test for a
  // complete entry both depend on it.
  m_length = common::len(common::alltrim(values[0]));
  // Written into the shared context, so it outlasts the dialog, even a cancelled one.
  c.edition.POSNR_LAENGE = static_cast<int>(m_length);
  m_ui.SLE1->setText(qs(values[1]));
  m_ui.SLE2->setText(qs(values[2]));
  m_ui.SLE3->setText(qs(values[3]));
  m_ui.SLE4->setText(qs(values[4]));
  m_ui.SLE5->setText(qs(values[5]));
  for (QLineEdit* range : {m_ui.SLE6, m_ui.SLE7, m_ui.SLE8, m_ui.SLE9}) {
    range->clear();
    range->setMaxLength(common::project::rangeLimit(m_length));
  }
  // The markers come after SLE1 and SLE2: filling those runs EDITCHANGE, which works out markers
  // from the rates held so far, not yet this line's.
  m_ui.TXT8->setText(qs(values[6]));
  m_ui.TXT9->setText(qs(values[7]));
  m_toggleWage = 0;
  m_toggleSurcharge = 0;
  const std::optional<common::WageParameterRow> row =
      common::HOLELOHNMONTGRP(common::HOLELOHNMONT(c.prompter(), c), values[0], "");
  m_rates = common::project::changeRates(row, c.settings);
  // The table's rates are offered by V1/V2 and Z1/Z2; the line opens with its own.
  m_ui.TXT10->setText(row ? qs(row->rates.lohn1) : QString());
  m_base = common::project::positionBase(c, values[0]);
  // Needs the m_base of this position, so it follows positionBase.
  RECHNEEP();
  // Filling the fields has enabled both buttons through EDITCHANGE; they are disabled last so that
  // the line opens unchanged.
  m_ui.PSHUNDO->setEnabled(false);
  m_ui.PSHSAVEZEILE->setEnabled(false);
  return true;
}

bool PRZEILE_WND::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) EDITFOCUSCHANGE(edit);
  }
  // The event is passed on, as the field needs its own focus handling too.
  return ui::DialogWindow::eventFilter(watched, event);
}

void PRZEILE_WND::EDITCHANGE(QLineEdit* edit) {
  m_ui.PSHUNDO->setEnabled(true);
  m_ui.PSHSAVEZEILE->setEnabled(true);
  if (edit == m_ui.SLE1) {
    // The marker follows the text: markerAfterEdit gets the new rate, the two offered rates and
    // the marker shown so far.
    m_ui.TXT8->setText(qs(common::project::markerAfterEdit(text(edit), m_rates.wage1, m_rates.wage2, text(m_ui.TXT8))));
  } else if (edit == m_ui.SLE2) {
    m_ui.TXT9->setText(
        qs(common::project::markerAfterEdit(text(edit), m_rates.surcharge1, m_rates.surcharge2, text(m_ui.TXT9))));
  } else if (edit == m_ui.SLE6) {
    rangeFromChanged(m_ui.SLE6, m_ui.SLE7, m_ui.CHK10, true);
  } else if (edit == m_ui.SLE7) {
    rangeToChanged(m_ui.SLE6, m_ui.SLE7, m_ui.CHK10, true);
  } else if (edit == m_ui.SLE8) {
    rangeFromChanged(m_ui.SLE8, m_ui.SLE9, m_ui.CHK11, false);
  } else if (edit == m_ui.SLE9) {
    rangeToChanged(m_ui.SLE8, m_ui.SLE9, m_ui.CHK11, false);
  }
  m_ui.PSHSAVEZEILE->setEnabled(true);
}

// A complete start above the end pulls the end up: with 5 entered against 3, the end becomes 5.
// That setText runs rangeToChanged at once, which finds the two equal and accepts the range.
void PRZEILE_WND::rangeFromChanged(QLineEdit* from, QLineEdit* to, QCheckBox* range, bool untick) {
  if (common::project::rangeComplete(text(from), m_length) && value(from) > value(to)) {
    to->setText(from->text());
    to->setFocus();
    range->setEnabled(true);
    return;
  }
  range->setEnabled(false);
  if (untick) range->setChecked(false);
  raisedWageRule();
}

void PRZEILE_WND::rangeToChanged(QLineEdit* from, QLineEdit* to, QCheckBox* range, bool untick) {
  // Equal ends are allowed and make a range of one position.
  if (common::project::rangeComplete(text(to), m_length) && value(from) <= value(to)) {
    range->setEnabled(true);
    return;
  }
  range->setEnabled(false);
  // Unticking from code does not run BUTTONCLICK, so the rule for CHK12 has to be applied here.
  if (untick) range->setChecked(false);
  raisedWageRule();
}

// The unit price follows typed values when the field is left, not at each key. The formatted text
// goes through setText, so a text altered by it counts as a change and enables saving.
void PRZEILE_WND::EDITFOCUSCHANGE(QLineEdit* edit) {
  struct Format {
    QLineEdit* edit;
    int width;
    int decimals;
  };
  const Format formats[] = {{m_ui.SLE1, 7, 2},
                            {m_ui.SLE2, 7, 2},
                            {m_ui.SLE3, 8, 3},
                            {m_ui.SLE4, 8, 2},
                            {m_ui.SLE5, 11, kMaterialPlaces}};
  for (const Format& format : formats) {
    if (format.edit != edit) continue;
    edit->setText(qs(common::str(value(edit), format.width, format.decimals)));
    RECHNEEP();
  }
}

// Boxes set from code do not come back here, so each branch sets all its dependents itself.
void PRZEILE_WND::BUTTONCLICK(QCheckBox* box) {
  m_ui.PSHSAVEZEILE->setEnabled(true);
  const bool ticked = box->isChecked();
  if (box == m_ui.CHK1 && ticked) {
    // CHK1 and CHK10 exclude each other, and either one opens and ticks CHK12.
    m_ui.CHK10->setChecked(false);
    m_ui.CHK12->setEnabled(true);
    m_ui.CHK12->setChecked(true);
    context().prompter().information(
        "Hinweis",
        "Es gibt im Buch einige Leistungspositionen (z.B. Kapitel 04.80-83, 23.01, 28.03, 30.25) mit erhöhtem "
        "Stundenlohn.\r\nBei pauschaler Lohnzuweisung kommt es dann zu Abweichungen der Leistungssumme.");
  } else if (box == m_ui.CHK2 && ticked) {
    m_ui.CHK11->setChecked(false);
  } else if (box == m_ui.CHK3 && ticked) {
    m_ui.SLE2->setText(QStringLiteral("0,00"));
    m_ui.SLE5->setText(QStringLiteral("0,00"));
    // Set after SLE2, whose change has just recalculated this marker.
    m_ui.TXT9->setText(QStringLiteral("0"));
    RECHNEEP();
  } else if (box == m_ui.CHK3) {
    // Goes back to the values the line was opened with; a surcharge or price typed before CHK3 was
    // ticked is not recovered.
    m_ui.SLE2->setText(qs(m_values[2]));
    m_ui.SLE5->setText(qs(m_values[5]));
    m_ui.TXT9->setText(qs(m_values[7]));
    m_ui.CHK4->setChecked(false);
    RECHNEEP();
  } else if (box == m_ui.CHK4 && ticked) {
    // All lines includes this one, so CHK3 is ticked too. Its branch does not run for that, hence
    // the same zeros are set again here.
    m_ui.CHK3->setChecked(true);
    m_ui.SLE2->setText(QStringLiteral("0,00"));
    m_ui.SLE5->setText(QStringLiteral("0,00"));
    m_ui.TXT9->setText(QStringLiteral("0"));
  } else if (box == m_ui.CHK5 && !ticked) {
    // CHK6 cannot stand without CHK5: dropping CHK5 drops it, ticking it brings CHK5 along. CHK7
    // and CHK8 are tied in the same way.
    m_ui.CHK6->setChecked(false);
  } else if (box == m_ui.CHK6 && ticked) {
    m_ui.CHK5->setChecked(true);
  } else if (box == m_ui.CHK7 && !ticked) {
    m_ui.CHK8->setChecked(false);
  } else if (box == m_ui.CHK8 && ticked) {
    m_ui.CHK7->setChecked(true);
  } else if (box == m_ui.CHK10 && ticked) {
    m_ui.CHK12->setEnabled(true);
    m_ui.CHK12->setChecked(true);
    m_ui.CHK1->setChecked(false);
  } else if (box == m_ui.CHK11 && ticked) {
    m_ui.CHK2->setChecked(false);
  }
  // Comes last to judge the final ticks: unticking CHK1 while CHK10 is off has no branch of its
  // own and clears CHK12 here.
  raisedWageRule();
}

void PRZEILE_WND::raisedWageRule() {
  if (m_ui.CHK1->isChecked() || m_ui.CHK10->isChecked()) return;
  m_ui.CHK12->setChecked(false);
  m_ui.CHK12->setEnabled(false);
}

void PRZEILE_WND::PSHLOHN() {
  // Successive clicks go 1, 2, 0: first offered wage, second offered wage, then the line's own
  // value again.
  m_toggleWage = (m_toggleWage + 1) % 3;
  const std::string rate = m_toggleWage == 1 ? m_rates.wage1 : m_toggleWage == 2 ? m_rates.wage2 : m_values[1];
  m_ui.SLE1->setText(qs(rate));
  // Must follow the setText on SLE1, which lets EDITCHANGE choose a marker; the step of the cycle
  // is to win.
  m_ui.TXT8->setText(QString::number(m_toggleWage));
  RECHNEEP();
}

void PRZEILE_WND::PSHMAT() {
  // The same cycle as in PSHLOHN, with a counter of its own, so wage and surcharge step
  // independently.
  m_toggleSurcharge = (m_toggleSurcharge + 1) % 3;
  const std::string rate =
      m_toggleSurcharge == 1 ? m_rates.surcharge1 : m_toggleSurcharge == 2 ? m_rates.surcharge2 : m_values[2];
  m_ui.SLE2->setText(qs(rate));
  m_ui.TXT9->setText(QString::number(m_toggleSurcharge));
  RECHNEEP();
}

void PRZEILE_WND::PSHUNDO() {
  m_ui.TXT8->clear();
  m_ui.TXT9->clear();
  for (QCheckBox* box : {m_ui.CHK1, m_ui.CHK2, m_ui.CHK3, m_ui.CHK4}) box->setChecked(false);
  m_ui.SLE1->setText(qs(m_values[1]));
  m_ui.SLE2->setText(qs(m_values[2]));
  m_ui.SLE3->setText(qs(m_values[3]));
  m_ui.SLE4->setText(qs(m_values[4]));
  m_ui.SLE5->setText(qs(m_values[5]));
  // Written after the fields, since refilling SLE1 and SLE2 recalculates the markers.
  m_ui.TXT8->setText(qs(m_values[6]));
  m_ui.TXT9->setText(qs(m_values[7]));
  RECHNEEP();
  // Refilling the fields has enabled both buttons, so they are disabled at the very end.
  m_ui.PSHUNDO->setEnabled(false);
  m_ui.PSHSAVEZEILE->setEnabled(false);
}

// Fills the two fields and no more: the project changes when the line is saved. A refusal, or a
// lookup without a result, leaves both fields as they are.
void PRZEILE_WND::PSHORG() {
  common::Context& c = context();
  const std::string position = text(m_ui.TXT1);
  if (!c.prompter().question("Anfrage", "Soll die Bauzeit und der Materialpreis\r\nim Projekt > " + m_values[8] +
                                            "\r\n" + "Leistungsposition > " + position + "\r\n" +
                                            "wirklich geändert werden ?")) {
    return;
  }
  const auto values = common::project::catalogueMinutesAndMaterial(c.prompter(), c, position);
  if (!values) return;
  m_ui.SLE4->setText(qs(values->first));
  m_ui.SLE5->setText(qs(values->second));
}

// The arguments are base, material, surcharge, minutes, wage, all of them double, so the compiler
// would not notice a swap. The price is for display and is not part of form().
void PRZEILE_WND::RECHNEEP() {
  const double price =
      common::project::unitPrice(m_base, value(m_ui.SLE5), value(m_ui.SLE2), value(m_ui.SLE4), value(m_ui.SLE1));
  m_ui.TXT12->setText(qs(common::numberText(price, context().settings.Nachkomma)));
}

// Carries the opening values beside the edited ones, and the numbers as the text shown, without
// checking them here.
common::project::LineChangeForm PRZEILE_WND::form() const {
  common::project::LineChangeForm f;
  f.values = m_values;
  f.wage = text(m_ui.SLE1);
  f.surcharge = text(m_ui.SLE2);
  f.quantity = text(m_ui.SLE3);
  f.minutes = text(m_ui.SLE4);
  f.material = text(m_ui.SLE5);
  f.wageMarker = text(m_ui.TXT8);
  f.surchargeMarker = text(m_ui.TXT9);
  f.wageFrom = text(m_ui.SLE6);
  f.wageTo = text(m_ui.SLE7);
  f.surchargeFrom = text(m_ui.SLE8);
  f.surchargeTo = text(m_ui.SLE9);
  f.catalogueMinutes = m_ui.CHK5->isChecked();
  f.catalogueMinutesAll = m_ui.CHK6->isChecked();
  f.wageAll = m_ui.CHK1->isChecked();
  f.wageRange = m_ui.CHK10->isChecked();
  f.catalogueMaterial = m_ui.CHK7->isChecked();
  f.catalogueMaterialAll = m_ui.CHK8->isChecked();
  f.surchargeAll = m_ui.CHK2->isChecked();
  f.surchargeRange = m_ui.CHK11->isChecked();
  f.noMaterial = m_ui.CHK3->isChecked();
  f.noMaterialAll = m_ui.CHK4->isChecked();
  f.rawMaterial = m_ui.CHK9->isChecked();
  f.raisedWage = m_ui.CHK12->isChecked();
  return f;
}

void PRZEILE_WND::PSHSAVEZEILE() {
  common::Context& c = context();
  common::project::LineChangeForm values = form();
  const common::project::SaveResult result = common::project::saveLineChange(c.prompter(), c, values);
  // The dialog stays open with its entries, and the owner is not refreshed.
  if (result == common::project::SaveResult::KeptOpen) return;
  QWidget* owner = parentWidget();
  // The owner's methods are called by name, so renaming one of them there breaks this without a
  // compile error.
  ui::callIfPresent(owner, "RECHNESUMME");
  ui::callIfPresent(owner, "REFRESHDATALISTVIEW");
  accept();
  // The notice follows accept and appears for Saved alone; any other result that gets this far
  // closes without a word.
  if (result == common::project::SaveResult::Saved) {
    c.prompter().information("Wichtiger Hinweis",
                             "Die Änderungen in diesem Projekt wurden bereits gespeichert.\r\nZur externen "
                             "Speicherung müssen Sie eine Projektvorlage (Safe-Button rechts-oben) anlegen.");
  }
}

void PRZEILE_WND::PSHCANCEL() { reject(); }

}  // namespace viewer
