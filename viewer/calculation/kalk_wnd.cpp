/*
 * Works out the price and margins of one article from minutes, wage rate, material price,
 * surcharge, base amount and raw material share, and can hand the result to a project. SETUP and
 * KALKUPDATE load the figures through takeFigures, HOLELOHN then picks rate and surcharge, and
 * RECHNE computes everything shown. The widgets themselves hold most of the state: RECHNE reads
 * its input from their texts, and the closing digit of two labels tells which variant is active.
 * SETUP has to come first, since it loads the wage rows that later updates reuse. Edits and
 * variant buttons lead back to RECHNE, whose m_result feeds PSHQUEUE.
 */
#include "viewer/calculation/kalk_wnd.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/calc/project_transfer.h"
#include "common/strings/date_conversion.h"
#include "common/domain/wage_parameter_table.h"
#include "common/strings/number_text.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "ui/figure_label.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/calculation/position_owner.h"

namespace viewer {
namespace {

const char* const kEditColour = "#ffffe0";
const char* const kFigureColour = "#eef3fb";
const char* const kShareColour = "#e3f4e3";
const char* const kTotalColour = "#fde9c9";

QLabel* figure(QWidget* parent, const char* name, const char* colour) {
  return ui::figureLabel(parent, QString::fromLatin1(name), QString::fromLatin1(colour));
}

// The length counts characters, separator included: with 7, "9999,99" just fits.
QLineEdit* edit(QWidget* parent, const char* name, int length) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(name);
  line->setMaxLength(length);
  line->setAlignment(Qt::AlignRight);
  line->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(kEditColour));
  return line;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& toolTip = {}) {
  auto* push = new QPushButton(text, parent);
  push->setObjectName(name);
  if (!toolTip.isEmpty()) push->setToolTip(toolTip);
  return push;
}

// One name for labels and input fields, so the calculation can take shown and typed figures alike
// as UTF-8 text.
std::string text(const QLabel* label) { return label->text().toStdString(); }
std::string text(const QLineEdit* line) { return line->text().toStdString(); }

}  // namespace

KALK_WND::KALK_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("KALK_WND"), ui::FilterKind::EscOnly) {
  setHelpTopic(QStringLiteral("Kalkulation"));
  // Leaves the title bar but takes away its close button and system menu; the dialog offers its
  // own PSHCANCEL button for closing.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowSystemMenuHint);
  buildControls();
  // Has to follow buildControls and precede setupLayout, which is given the size that the finished
  // controls ask for.
  adjustSize();
  setKeptOnScreen(true);
  setupLayout(size());
}

void KALK_WND::buildControls() {
  // Every amount has the currency beside it.
  auto currency = [this](QWidget* parent) {
    auto* label = new QLabel(parent);
    // Created empty and collected here, because the currency sign is known only from the settings;
    // SETUP fills all of them in one loop.
    m_currencyLabels.push_back(label);
    return label;
  };
  // Places one line of a group in up to four columns: caption, value, unit, extra. Caption and
  // value are required; a null unit or extra leaves its cell empty.
  auto row = [&](QGridLayout* grid, int r, QWidget* caption, QWidget* value, QWidget* unit, QWidget* extra = nullptr) {
    grid->addWidget(caption, r, 0);
    grid->addWidget(value, r, 1);
    if (unit) grid->addWidget(unit, r, 2);
    if (extra) grid->addWidget(extra, r, 3);
  };

  auto* wage = new QGroupBox(QStringLiteral("Lohn"), this);
  m_time = button(wage, "PSHZEIT", QStringLiteral("Bauzeit-Minuten"),
                  QStringLiteral("Konvertiert die dezimalen Minuten in Zeitstring und zurück"));
  m_minutesText = figure(wage, "TXT101", kFigureColour);
  // The closing digit is more than decoration: wageVariant() reads the active variant from it.
  m_wageLabel = new QLabel(QStringLiteral("StundenVsatz1"), wage);
  m_wageLabel->setObjectName("TXT3");
  m_rate = edit(wage, "SLE1", 7);
  m_wage2 = button(wage, "PSHLOHN2", QStringLiteral("V1/ V2"));
  m_wageShare = figure(wage, "TXT104", kShareColour);
  m_wageMargin = figure(wage, "TXT107", kFigureColour);
  m_storeRate = button(wage, "PSHLOHN", QStringLiteral("Speichern"), QStringLiteral("Stundensatz abspeichern"));
  auto* wageGrid = new QGridLayout(wage);
  row(wageGrid, 0, m_time, m_minutesText, new QLabel(QStringLiteral("Min"), wage));
  row(wageGrid, 1, m_wageLabel, m_rate, currency(wage), m_wage2);
  row(wageGrid, 2, new QLabel(QStringLiteral("Lohnanteil"), wage), m_wageShare, currency(wage));
  row(wageGrid, 3, new QLabel(QStringLiteral("DBLohn"), wage), m_wageMargin, currency(wage), m_storeRate);

  auto* material = new QGroupBox(QStringLiteral("Material + Grundpreis"), this);
  m_baseAmount = figure(material, "TXT112", kFigureColour);
  m_billPrice = figure(material, "TXT102", kFigureColour);
  m_surchargeLabel = new QLabel(material);
  m_surchargeLabel->setObjectName("TXT4");
  m_surcharge = edit(material, "SLE2", 7);
  m_mat2 = button(material, "PSHMAT2", QStringLiteral("Z1/ Z2"));
  m_rawShare = figure(material, "TXT113", kFigureColour);
  m_materialMargin = figure(material, "TXT108", kFigureColour);
  m_storeSurcharge =
      button(material, "PSHMAT", QStringLiteral("Speichern"), QStringLiteral("Aufschlagswert abspeichern "));
  m_rule = new QCheckBox(QStringLiteral("1% Bezugskosten-Regel an/aus"), material);
  m_rule->setObjectName("CHK2");
  m_noRawSurcharge = new QCheckBox(QStringLiteral("kein Zuschlag auf anteiligen Rohstoff-Betrag"), material);
  m_noRawSurcharge->setObjectName("CHK1");
  m_materialShare = figure(material, "TXT105", kShareColour);
  auto* materialGrid = new QGridLayout(material);
  row(materialGrid, 0, new QLabel(QStringLiteral("Grundpreis"), material), m_baseAmount, currency(material),
      new QLabel(QStringLiteral("< nicht Lohn oder Material zuzuordnende Kosten"), material));
  row(materialGrid, 1, new QLabel(QStringLiteral("Preis Stückliste"), material), m_billPrice, currency(material));
  row(materialGrid, 2, m_surchargeLabel, m_surcharge, new QLabel(QStringLiteral("%"), material), m_mat2);
  row(materialGrid, 3, new QLabel(QStringLiteral("ant.Rohst.Betrag"), material), m_rawShare, currency(material));
  row(materialGrid, 4, new QLabel(QStringLiteral("DBMaterial"), material), m_materialMargin, currency(material),
      m_storeSurcharge);
  materialGrid->addWidget(m_rule, 5, 0, 1, 4);
  materialGrid->addWidget(m_noRawSurcharge, 6, 0, 1, 4);
  row(materialGrid, 7, new QLabel(QStringLiteral("Stücklistenanteil"), material), m_materialShare,
      currency(material));

  auto* sums = new QGridLayout;
  m_unitPrice = figure(this, "TXT103", kShareColour);
  m_totalMargin = figure(this, "TXT109", kFigureColour);
  m_marginPercent = figure(this, "TXT110", kFigureColour);
  row(sums, 0, new QLabel(QStringLiteral("Summe Leistung"), this), m_unitPrice, currency(this));
  row(sums, 1, new QLabel(QStringLiteral("DBLohnMat"), this), m_totalMargin, currency(this));
  row(sums, 2, new QLabel(QStringLiteral("= %"), this), m_marginPercent, nullptr);

  auto* project = new QGroupBox(QStringLiteral("Projektübernahme"), this);
  m_quantity = edit(project, "SLE3", 7);
  m_remark = edit(project, "SLE4", 22);
  // Overrides the right alignment that edit() gives to number fields, as this one takes free text.
  m_remark->setAlignment(Qt::AlignLeft);
  m_quantityPrice = figure(project, "TXT106", kTotalColour);
  m_project = figure(project, "TXT111", kFigureColour);
  m_project->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_queue = button(project, "PSHQUEUE", QStringLiteral("in Projekt speichern"),
                   QStringLiteral("Kalkulierte Position in Druckspeicher übernehmen"));
  m_projectWindow = button(project, "PSHPROJEKT", QStringLiteral("Projektbearbeitung"),
                           QStringLiteral("Projekt aufrufen und bearbeiten"));
  auto* projectGrid = new QGridLayout(project);
  row(projectGrid, 0, new QLabel(QStringLiteral("x Menge"), project), m_quantity, nullptr);
  row(projectGrid, 1, new QLabel(QStringLiteral("Summe x Menge"), project), m_quantityPrice, currency(project));
  row(projectGrid, 2, new QLabel(QStringLiteral("Bemerkung"), project), m_remark, nullptr);
  row(projectGrid, 3, new QLabel(QStringLiteral("aktuelles Projekt"), project), m_project, nullptr);
  projectGrid->addWidget(m_queue, 4, 0);
  projectGrid->addWidget(m_projectWindow, 4, 1);

  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));
  auto* hint = new QLabel(QStringLiteral("Hilfe mit F1-Taste"), this);
  QFont hintFont = ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 8);
  hintFont.setBold(true);
  hint->setFont(hintFont);
  hint->setStyleSheet(QStringLiteral("QLabel { color: #1f4e9c; }"));

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(wage);
  left->addLayout(sums);
  left->addStretch();
  columns->addLayout(left);
  columns->addWidget(material);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(project, 1);
  auto* end = new QVBoxLayout;
  end->addStretch();
  end->addWidget(hint);
  end->addWidget(m_cancel, 0, Qt::AlignRight);
  bottom->addLayout(end);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(bottom);

  // There is nothing to store until the user has typed a value of their own; EDITCHANGE enables
  // these buttons.
  m_storeRate->setEnabled(false);
  m_storeSurcharge->setEnabled(false);
  for (QLineEdit* line : {m_rate, m_surcharge, m_quantity, m_remark}) {
    // textEdited reports typing but not setText. HOLELOHN and the variant buttons can therefore
    // fill the fields without EDITCHANGE taking the value for a typed one and resetting the label
    // to variant 0.
    connect(line, &QLineEdit::textEdited, this, [this, line] { EDITCHANGE(line); });
  }
  for (QCheckBox* box : {m_noRawSurcharge, m_rule}) {
    // clicked is silent on setChecked, so RECHNE and takeFigures may set the boxes without
    // changing a setting or starting another calculation.
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }
  connect(m_time, &QPushButton::clicked, this, &KALK_WND::PSHZEIT);
  connect(m_wage2, &QPushButton::clicked, this, &KALK_WND::PSHLOHN2);
  connect(m_mat2, &QPushButton::clicked, this, &KALK_WND::PSHMAT2);
  connect(m_storeRate, &QPushButton::clicked, this, &KALK_WND::PSHLOHN);
  connect(m_storeSurcharge, &QPushButton::clicked, this, &KALK_WND::PSHMAT);
  connect(m_queue, &QPushButton::clicked, this, &KALK_WND::PSHQUEUE);
  connect(m_projectWindow, &QPushButton::clicked, this, &KALK_WND::PSHPROJEKT);
  connect(m_cancel, &QPushButton::clicked, this, &KALK_WND::PSHCANCEL);
}

// Fills the window for its first article. The order matters: the wage rows are needed by HOLELOHN
// inside takeFigures, that call sets the personnel cost used in the caption, and RECHNE reads all
// fields at the end. The result is always true.
bool KALK_WND::SETUP(const QString& minutes, const QString& material, const QString& baseAmount,
                     const QString& rawShare) {
  common::Context& c = context();
  // The counterpart is UNREGISTERCHILD in closeEvent.
  position_owner::REGISTERCHILD(parentWidget(), this);
  const QString currency = QString::fromStdString(c.settings.Waehrung);
  for (QLabel* label : m_currencyLabels) label->setText(currency);
  m_project->setText(QString::fromStdString(c.settings.Projekt));
  m_wageRows = common::HOLELOHNMONT(c.prompter(), c);
  takeFigures(minutes, material, baseAmount, rawShare);
  setCaption();
  // RECHNE takes the quantity from this field, so it has to be set before the call.
  m_quantity->setText(QStringLiteral("1,00"));
  RECHNE();
  return true;
}

// Takes over the figures of another article in the open window. A typed rate or surcharge is lost,
// since takeFigures fetches both anew, and the quantity goes back to 1,00. The wage rows read by
// SETUP are used again.
void KALK_WND::KALKUPDATE(const QString& minutes, const QString& material, const QString& baseAmount,
                          const QString& rawShare) {
  takeFigures(minutes, material, baseAmount, rawShare);
  setCaption();
  m_quantity->setText(QStringLiteral("1,00"));
  RECHNE();
  m_queue->setEnabled(true);
  // Without a project name there is no target for the position, so the transfer button goes off
  // again; a name made of blanks counts as none. With a name, the cursor waits in the quantity
  // field.
  if (m_project->text().trimmed().isEmpty()) {
    m_queue->setEnabled(false);
  } else {
    m_quantity->setFocus();
  }
}

void KALK_WND::takeFigures(const QString& minutes, const QString& material, const QString& baseAmount,
                           const QString& rawShare) {
  const common::Context& c = context();
  // The box makes sense only when there is a raw material share. With "0,00" it is disabled and
  // unchecked whatever RohBerech says; with "12,50" it follows the setting. The setting itself is
  // not altered in either case.
  const bool share = common::val(rawShare.toStdString()) != 0;
  m_noRawSurcharge->setEnabled(share);
  m_noRawSurcharge->setChecked(share && c.settings.RohBerech);
  m_baseAmount->setText(baseAmount);
  m_rawShare->setText(rawShare);
  m_billPrice->setText(material);
  const std::string given = minutes.toStdString();
  // Minutes may arrive as a number or as a time text. A colon marks the latter, which TIMEKONVERT
  // turns into a number first. The result is kept in m_minutes apart from the label, because
  // PSHZEIT changes how the label is written.
  m_minutes = common::val(given.find(':') != std::string::npos ? common::TIMEKONVERT(given) : given);
  m_minutesText->setText(QString::fromStdString(common::numberText(m_minutes, 2)));
  HOLELOHN();
}

// Chooses rate, surcharge and personnel cost for the current article. The row is dropped first, so
// that one found for the previous article cannot survive when the table is not usable or no row
// matches; the choice then has only the settings to go by.
void KALK_WND::HOLELOHN() {
  const common::Context& c = context();
  m_wageRow.reset();
  if (common::SERVER_OK(c.tables.H_Server)) {
    const common::WagePosition position = common::wagePosition(*c.tables.H_Server);
    // Searches the rows loaded by SETUP with the position number, stripped of blanks, and the wage
    // group of the article.
    m_wageRow = common::HOLELOHNMONTGRP(m_wageRows, common::alltrim(position.lposnr), position.lohngr);
  }
  const common::calc::WageChoice choice = common::calc::HOLELOHN(c.settings, m_wageRow);
  // Kept for later: it decides whether the variant buttons take their values from the row and
  // whether a typed value may be stored in the settings.
  m_fromRow = choice.fromRow;
  m_personnelCost = QString::fromStdString(choice.personnelCost);
  m_rate->setText(QString::fromStdString(choice.rate));
  m_wageLabel->setText(QString::fromStdString(common::calc::wageLabel(choice.wageVariant)));
  m_surcharge->setText(QString::fromStdString(choice.surcharge));
  m_surchargeLabel->setText(QString::fromStdString(common::calc::surchargeLabel(choice.surchargeVariant)));
}

// The title contains the personnel cost, so this has to be called after each change of
// m_personnelCost, as SETUP, KALKUPDATE and PSHLOHN2 do.
void KALK_WND::setCaption() {
  setWindowTitle(QString::fromStdString(
      common::calc::ownCalculationCaption(m_personnelCost.toStdString(), context().settings.Waehrung)));
}

void KALK_WND::RECHNE() {
  const common::Context& c = context();
  // The box mirrors the setting on each calculation. The switch is not among the inputs passed
  // below, so it has no direct effect on this result.
  m_rule->setChecked(c.settings.RohBezug);
  m_result = common::calc::RECHNE({.minutes = m_minutes,
                                   .rate = text(m_rate),
                                   .surcharge = text(m_surcharge),
                                   .quantity = text(m_quantity),
                                   .billPrice = text(m_billPrice),
                                   .baseAmount = text(m_baseAmount),
                                   .rawShare = text(m_rawShare),
                                   .personnelCost = m_personnelCost.toStdString(),
                                   .noSurchargeOnRawShare = m_noRawSurcharge->isChecked(),
                                   .decimals = c.settings.Nachkomma});
  // Pairs each label with its text in m_result. The material and wage fields of the result are not
  // shown; PSHQUEUE passes them on.
  const std::pair<QLabel*, const std::string*> shown[] = {
      {m_wageShare, &m_result.wageShare},         {m_materialShare, &m_result.materialShare},
      {m_unitPrice, &m_result.unitPrice},         {m_quantityPrice, &m_result.quantityPrice},
      {m_wageMargin, &m_result.wageMargin},       {m_materialMargin, &m_result.materialMargin},
      {m_totalMargin, &m_result.totalMargin},     {m_marginPercent, &m_result.marginPercent},
  };
  for (const auto& [label, value] : shown) label->setText(QString::fromStdString(*value));
  // Every calculation withdraws the offer to store. A caller that wants to make the offer, such as
  // EDITCHANGE, has to enable the button after RECHNE, not before.
  m_storeRate->setEnabled(false);
  m_storeSurcharge->setEnabled(false);
}

// Reacts to typing, depending on the field. Rate and surcharge need a full calculation, the
// quantity only the last product, and the remark no figure at all; it just withdraws the offer to
// store.
void KALK_WND::EDITCHANGE(QLineEdit* line) {
  if (line == m_rate) {
    RECHNE();
    // A typed rate is neither variant 1 nor 2, so the label changes to the one for 0.
    m_wageLabel->setText(QString::fromStdString(common::calc::wageLabel(0)));
    // PSHLOHN writes to the settings. When the values came from a wage row, the settings are not
    // their source, so storing is not offered.
    if (!m_fromRow) m_storeRate->setEnabled(true);
  } else if (line == m_surcharge) {
    RECHNE();
    m_surchargeLabel->setText(QString::fromStdString(common::calc::surchargeLabel(0)));
    if (!m_fromRow) m_storeSurcharge->setEnabled(true);
  } else if (line == m_quantity) {
    // Multiplies the unit price already shown, leaving unit price and margins as they are. Because
    // RECHNE is not called, a pending offer to store stays.
    m_quantityPrice->setText(QString::fromStdString(
        common::calc::quantityPrice(text(m_unitPrice), text(m_quantity), context().settings.Nachkomma)));
    // Makes a further transfer possible after PSHQUEUE has switched the button off.
    m_queue->setEnabled(true);
  } else {
    m_storeRate->setEnabled(false);
    m_storeSurcharge->setEnabled(false);
  }
}

// Takes the last character of the label as a number: "StundenVsatz1" gives 1. A label that does
// not end in a digit gives 0, because toInt returns 0 on failure.
int KALK_WND::wageVariant() const { return m_wageLabel->text().right(1).toInt(); }

// Works like wageVariant(), so the surcharge label too must keep its variant as the last
// character.
int KALK_WND::surchargeVariant() const { return m_surchargeLabel->text().right(1).toInt(); }

// Writes the switch as the text TRUE or FALSE. It does not touch the settings in memory, so
// callers set those themselves.
void KALK_WND::saveSwitch(const char* name, bool on) {
  common::SAVEREG_EINZELWERT(context(), "HKCU", "", name, on ? "TRUE" : "FALSE");
}

// Switches to the next wage variant. It replaces rate and personnel cost together, so the caption
// has to be renewed as well, and RECHNE comes after the new rate is in its field. The choice is
// kept both in the settings and in the registry.
void KALK_WND::PSHLOHN2() {
  common::Context& c = context();
  const int variant = common::calc::nextVariant(wageVariant());
  // The row counts only if HOLELOHN really took its values from there; a row that was found but
  // not used is passed on as none.
  const auto [cost, rate] = common::calc::wageVariant(c.settings, m_fromRow ? m_wageRow : std::nullopt, variant);
  m_personnelCost = QString::fromStdString(cost);
  m_rate->setText(QString::fromStdString(rate));
  // The setting is a plain flag: true stands for variant 2, false for any other.
  c.settings.ToggleLohn = variant == 2;
  m_wageLabel->setText(QString::fromStdString(common::calc::wageLabel(variant)));
  setCaption();
  RECHNE();
  saveSwitch("ToggleLohn", c.settings.ToggleLohn);
}

// Does for the surcharge what PSHLOHN2 does for the rate. The personnel cost is not involved, so
// the caption stays.
void KALK_WND::PSHMAT2() {
  common::Context& c = context();
  const int variant = common::calc::nextVariant(surchargeVariant());
  m_surcharge->setText(
      QString::fromStdString(common::calc::surchargeVariant(c.settings, m_fromRow ? m_wageRow : std::nullopt, variant)));
  c.settings.ToggleMat = variant == 2;
  m_surchargeLabel->setText(QString::fromStdString(common::calc::surchargeLabel(variant)));
  RECHNE();
  saveSwitch("ToggleMat", c.settings.ToggleMat);
}

void KALK_WND::PSHLOHN() {
  common::Context& c = context();
  const common::calc::StoreRequest request = common::calc::rateStoreRequest(c.settings, text(m_rate));
  if (!askToStore(request)) return;
  m_storeRate->setEnabled(false);
  // Has to come before the registry call, which reads LohnParam from the settings. No new
  // calculation is needed, as the typed rate is already in the shown result.
  common::calc::storeRate(c.settings, request.value);
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "LohnParam", c.settings.LohnParam);
}

void KALK_WND::PSHMAT() {
  common::Context& c = context();
  const common::calc::StoreRequest request = common::calc::surchargeStoreRequest(c.settings, text(m_surcharge));
  if (!askToStore(request)) return;
  m_storeSurcharge->setEnabled(false);
  // Updates the settings first, because the next line saves MatZuParam from them.
  common::calc::storeSurcharge(c.settings, request.value);
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "MatZuParam", c.settings.MatZuParam);
}

// True only when the value was accepted and the user said yes. A refused value brings up a message
// instead of the question.
bool KALK_WND::askToStore(const common::calc::StoreRequest& request) {
  common::Prompter& prompter = context().prompter();
  // A refused value keeps its "Speichern" button, so the user may correct it.
  if (!request.refusal.empty()) {
    prompter.information(request.caption, request.refusal);
    return false;
  }
  return prompter.question(request.caption, request.question);
}

void KALK_WND::BUTTONCLICK(QCheckBox* box) {
  common::Context& c = context();
  if (box == m_noRawSurcharge) {
    // The setting has to change before RECHNE runs, and takeFigures uses it for the next article
    // too.
    c.settings.RohBerech = box->isChecked();
    saveSwitch("RohBerech", c.settings.RohBerech);
  } else {
    // RECHNE sets this box from RohBezug, so if the setting were not updated first the click would
    // be undone at once.
    c.settings.RohBezug = box->isChecked();
    saveSwitch("RohBezug", c.settings.RohBezug);
    position_owner::BEZUGANAUS(parentWidget());
  }
  RECHNE();
}

// Flips the label between decimal minutes and time text on each click, working on what it shows.
// m_minutes stays untouched, so the calculation does not depend on the display.
void KALK_WND::PSHZEIT() {
  m_minutesText->setText(QString::fromStdString(common::TIMEKONVERT(text(m_minutesText))));
}

void KALK_WND::UPDATE(const QString& projectName) { m_project->setText(projectName); }

// Hands the position to the project and reacts to the outcome. Material and wage come from the
// last RECHNE, and the variants from the labels, so a typed rate or surcharge is not passed off as
// variant 1 or 2.
void KALK_WND::PSHQUEUE() {
  common::Context& c = context();
  std::string name = text(m_project);
  const common::calc::TransferOutcome outcome =
      common::calc::PSHQUEUE(c.prompter(), c, name,
                             {.remark = text(m_remark),
                              .quantity = text(m_quantity),
                              .rate = text(m_rate),
                              .surcharge = text(m_surcharge),
                              .material = m_result.material,
                              .wage = m_result.wage,
                              .minutes = m_minutes,
                              .wageVariant = wageVariant(),
                              .surchargeVariant = surchargeVariant()});
  // The name goes back into the label, so the window shows whatever name the transfer ended with.
  m_project->setText(QString::fromStdString(name));
  using common::calc::TransferOutcome;
  // Leaves early with the remark still in its field; PSHPROJEKT sets the focus itself.
  if (outcome == TransferOutcome::OpenProjectWindow) {
    PSHPROJEKT();
    return;
  }
  // After a successful write the button stays off until the quantity is edited or KALKUPDATE
  // brings new figures, so a second click cannot add the same position again. A failed write
  // leaves it on for another try, though the remark is cleared in both cases.
  if (outcome == TransferOutcome::Written) m_queue->setEnabled(false);
  if (outcome == TransferOutcome::Written || outcome == TransferOutcome::Failed) m_remark->clear();
  m_quantity->setFocus();
}

void KALK_WND::PSHPROJEKT() {
  // The project window comes with the project files; until then its button says so.
  context().prompter().information("Projektbearbeitung", "noch nicht verfügbar");
  m_quantity->setFocus();
}

void KALK_WND::PSHCANCEL() { close(); }

// Undoes what SETUP registered: the owner drops this window and its calculation button is enabled
// through PSHKALKENABLE. PSHCANCEL reaches this through close(), so the cleanup stands here once.
void KALK_WND::closeEvent(QCloseEvent* event) {
  storeGeometry();
  position_owner::UNREGISTERCHILD(parentWidget(), this);
  position_owner::PSHKALKENABLE(parentWidget());
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
