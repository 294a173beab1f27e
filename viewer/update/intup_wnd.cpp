/*
 * Edits the settings of the update check in a fixed form. The constructor creates the controls;
 * SETUP then fills them from the stored parameters, which works only once the member pointers are
 * set. Values leave by two paths: the check boxes and the two number edits store on user input,
 * while the seven text edits wait for PSHSAVE. The form relies on textEdited and clicked, signals
 * that Qt raises for user input and not for setText or setChecked, so filling the controls neither
 * stores anything nor enables the save button.
 */
#include "viewer/update/intup_wnd.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "common/programs/outside_programs.h"
#include "ui/caption_width.h"
#include "ui/dialog_units.h"
#include "ui/fixed_form.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

// The rectangle gives position and a first size; widenToCaption then adjusts the label to its
// text, so the width passed in need not fit the caption.
void label(QWidget* parent, const QString& text, const QRect& place) {
  auto* caption = new QLabel(text, parent);
  caption->setGeometry(place);
  ui::widenToCaption(caption);
}

// The object name is the control name from the parameter table and the length limit comes from the
// same entry, so that table decides how much the user can type.
QLineEdit* edit(QWidget* parent, const common::ParameterEdit& parameter, const QRect& place) {
  auto* line = new QLineEdit(parent);
  line->setObjectName(parameter.control);
  line->setMaxLength(parameter.limit);
  line->setGeometry(place);
  return line;
}

// The pattern has to match the whole text, so letters, signs and blanks are refused while typing.
// An empty field matches too: code that takes the text must expect an empty string as well as
// digits.
QLineEdit* digits(QWidget* parent, const common::ParameterEdit& parameter, const QRect& place, const QString& tip) {
  QLineEdit* line = edit(parent, parameter, place);
  line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
  line->setToolTip(tip);
  return line;
}

QCheckBox* box(QWidget* parent, const common::ParameterBox& parameter, const QString& text, const QRect& place) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(parameter.control);
  check->setGeometry(place);
  ui::widenToCaption(check);
  return check;
}

}  // namespace

INTUP_WND::INTUP_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("INTUP_wnd"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Internet-Update-Parameter"));
  setHelpTopic(QStringLiteral("InternetUpdate"));
  setModal(true);
  buildControls();
  setupLayout();
  ui::centreOnScreen(*this);
}

// Controls are placed in dialog units. The slots connected here use the member pointers when a
// signal arrives, not when connect runs.
void INTUP_WND::buildControls() {
  using namespace common;
  auto* server = new QGroupBox(QStringLiteral("Download-Server"), this);
  server->setGeometry(ui::dialogUnits(4, 4, 312, 84));
  // captions, places and kParameterEdits are read with one index, so the three must keep the same
  // order. Other methods rely on positions too: 0 is the server URL and 3 the password.
  const std::array<const char*, 7> captions{"Server URL", "Proxy Name/Port", "Benutzer", "Passwort",
                                            "Version",    "Setup-EXE",       "Update-EXE"};
  const std::array<QRect, 7> places{ui::dialogUnits(80, 16, 228, 12), ui::dialogUnits(80, 32, 120, 12),
                                    ui::dialogUnits(80, 48, 80, 12),  ui::dialogUnits(80, 64, 80, 12),
                                    ui::dialogUnits(80, 104, 80, 12), ui::dialogUnits(80, 120, 80, 12),
                                    ui::dialogUnits(80, 136, 80, 12)};
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    // The caption reuses the edit's rectangle, moved 70 units left and 2 down: the edit at (80,
    // 16) gets its label at (10, 18).
    label(this, QString::fromUtf8(captions[i]), places[i].translated(ui::dialogUnits(-70, 2, 0, 0).topLeft()));
    m_edits[i] = edit(this, kParameterEdits[i], places[i]);
    // m_save is still null when this connection is made. The lambda captures this and reads the
    // member on the first edit, by which time the button exists.
    connect(m_edits[i], &QLineEdit::textEdited, this, [this] { m_save->setEnabled(true); });
  }
  m_edits[3]->setEchoMode(QLineEdit::Password);
  m_proxy = box(this, kProxyBox, QStringLiteral("Proxy markiert= ein"), ui::dialogUnits(206, 32, 100, 12));
  label(this, QStringLiteral("TimeOut/Sek."), ui::dialogUnits(180, 50, 60, 10));
  m_timeout = digits(this, kTimeoutEdit, ui::dialogUnits(250, 48, 20, 12),
                     QStringLiteral("TimeOut für Serverzugriff in Sekunden [Standard 20]"));

  auto* update = new QGroupBox(QStringLiteral("Internet-Update/Setup"), this);
  update->setGeometry(ui::dialogUnits(4, 92, 312, 104));
  m_autoUpdate = box(this, kAutoUpdateBox, QStringLiteral("automatisches Update  markiert= ein"),
                     ui::dialogUnits(180, 104, 130, 12));
  label(this, QStringLiteral("Zeitraum Tage"), ui::dialogUnits(180, 122, 60, 10));
  m_interval = digits(this, kIntervalEdit, ui::dialogUnits(250, 120, 20, 12),
                      QStringLiteral("0 bei jedem Start, sonst alle n-Tage"));
  m_notice = box(this, kNoticeBox, QStringLiteral("Download-Hinweis /  markiert= ein"), ui::dialogUnits(180, 136, 130, 12));
  m_dateCheck = box(this, kDateCheckBox, QStringLiteral("QOR-Connect aus /  markiert= ein"),
                    ui::dialogUnits(180, 152, 130, 12));
  m_dateCheck->setToolTip(QStringLiteral("schaltet die direkte QOR-Connect-Prüfung (Update) einmalig aus"));
  auto* note = new QLabel(QStringLiteral("Diese Parameter werden beim Setup übergeben.  Ändern Sie hier nur etwas, "
                                         "wenn Sie wissen was Sie tun."),
                          this);
  note->setWordWrap(true);
  note->setGeometry(ui::dialogUnits(10, 154, 164, 38));

  m_save = ui::imageButton(this, QStringLiteral("109"), ui::namedIcon(QStringLiteral("Safe")), QStringLiteral("&Speichern"),
                           QStringLiteral("akt. Datenstand speichern"));
  m_save->setGeometry(ui::dialogUnits(4, 202, 70, 15));
  m_history = ui::imageButton(this, QStringLiteral("110"), QIcon(), QStringLiteral("Update-Historie"), QString());
  m_history->setGeometry(ui::dialogUnits(80, 202, 80, 15));
  m_end = ui::imageButton(this, QStringLiteral("100"), ui::RAUS(), QStringLiteral("Ende"), QStringLiteral("Programm beenden"));
  m_end->setGeometry(ui::dialogUnits(256, 202, 60, 15));
  // The group boxes stay below the edits they frame, or they would take the edits' clicks.
  for (QGroupBox* group : {server, update}) group->lower();
  ui::fitFixedForm(*this, {m_save, m_history, m_end}, ui::dialogUnits(0, 0, 320, 222).size());

  // Stored at each change, without the save button: typing 20 into an empty field stores "2" and
  // then "20".
  connect(m_timeout, &QLineEdit::textEdited, this,
          [this](const QString& text) { common::storeParameterNumber(context(), kTimeoutEdit, text.toStdString()); });
  connect(m_interval, &QLineEdit::textEdited, this,
          [this](const QString& text) { common::storeParameterNumber(context(), kIntervalEdit, text.toStdString()); });
  // The pairs live only as long as this loop, so the lambda must capture check and parameter by
  // value; references would dangle at the first click.
  for (const auto& [check, parameter] : {std::pair{m_proxy, kProxyBox}, std::pair{m_autoUpdate, kAutoUpdateBox},
                                         std::pair{m_notice, kNoticeBox}, std::pair{m_dateCheck, kDateCheckBox}}) {
    connect(check, &QCheckBox::clicked, this, [this, check, parameter] { BUTTONCLICK(check, parameter); });
  }
  connect(m_save, &QPushButton::clicked, this, &INTUP_WND::PSHSAVE);
  connect(m_history, &QPushButton::clicked, this, &INTUP_WND::PSHHISTORIE);
  connect(m_end, &QPushButton::clicked, this, &INTUP_WND::PSHCANCEL);
}

// Stored values replace whatever the controls show, so a second call would also drop unsaved
// edits.
bool INTUP_WND::SETUP() {
  const common::UpdateParameters parameters = common::readUpdateParameters(context());
  for (std::size_t i = 0; i < m_edits.size(); ++i) m_edits[i]->setText(QString::fromStdString(parameters.edits[i]));
  m_timeout->setText(QString::fromStdString(parameters.timeout));
  m_interval->setText(QString::fromStdString(parameters.interval));
  m_proxy->setChecked(parameters.proxy);
  m_autoUpdate->setChecked(parameters.autoUpdate);
  m_notice->setChecked(parameters.notice);
  // One switch sets both the mark and the visibility: the box is either shown and marked or hidden
  // and unmarked. It does not come from the parameters read above.
  m_dateCheck->setChecked(context().switches.dataServiceAvailable);
  m_dateCheck->setVisible(context().switches.dataServiceAvailable);
  // The controls now match the stored settings, so there is nothing to save until textEdited
  // arrives from one of the seven edits.
  m_save->setEnabled(false);
  return true;
}

// Qt toggles the box before it emits clicked, so isChecked already gives the new state. The box is
// disabled during the store so that it takes no further click until the value is written.
void INTUP_WND::BUTTONCLICK(QCheckBox* box, const common::ParameterBox& parameter) {
  box->setEnabled(false);
  common::storeParameterBox(context(), parameter, box->isChecked());
  box->setEnabled(true);
}

void INTUP_WND::PSHSAVE() {
  // Disabled before the question. After a "no" the typed texts stay in the edits and nothing is
  // stored; the next change in one of the seven edits enables the button again.
  m_save->setEnabled(false);
  common::Context& c = context();
  if (!c.prompter().question("Hinweis", "Sie haben Einträge geändert.\r\nEin möglicher fehlerhafter Eintrag verhindert "
                                        "den Serverzugriff.\r\nWollen Sie die Änderung wirklich speichern ?"))
    return;
  std::array<std::string, 7> edits;
  for (std::size_t i = 0; i < m_edits.size(); ++i) edits[i] = m_edits[i]->text().toStdString();
  // The interval goes along with the seven edits although it was already stored while it was
  // typed; timeout and check boxes are not passed here.
  common::saveUpdateParameters(c, edits, m_interval->text().toStdString());
}

void INTUP_WND::PSHHISTORIE() {
  common::Context& c = context();
  // Takes the server URL as it stands in the edit, saved or not, so a changed address can be tried
  // before it is stored.
  common::CALLEXPLORER(c.prompter(), c, common::historyPage(m_edits[0]->text().toStdString()));
}

// Ends with result 2, which is neither QDialog::Accepted (1) nor QDialog::Rejected (0).
void INTUP_WND::PSHCANCEL() { done(2); }

// QDialog's own way out on Esc is reject(); sending it through PSHCANCEL gives the same result
// code as the end button.
void INTUP_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
