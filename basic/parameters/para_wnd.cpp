/*
 * Builds the parameter form, fills it and hands the user's actions to the functions of
 * para_values.h, which decide and store. The constructor makes the controls, and SETUP must follow
 * to fill them. Handlers then pass the field contents on and call render() where the main window
 * has to show its position again. m_values keeps the state at set-up for the closing question, and
 * m_changed records whether a quotation was edited. Handlers that work on the main window's
 * options do nothing without an owner.
 */
#include "basic/parameters/para_wnd.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QRegularExpressionValidator>

#include "basic/main_window/kap_wnd.h"
#include "common/settings/registry.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/sle_betrag.h"
#include "ui/windows/metnot_wnd.h"

namespace basic {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The flag is not needed: when the user cancels, getFont returns the initial font.
QFont standardFontDialog(QWidget* owner, const QFont& initial) {
  bool chosen = false;
  return QFontDialog::getFont(&chosen, initial, owner);
}

// The background of the seven edit fields and that of the raw-material texts.
void paint(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
  // A label does not fill its own background by default, so the colour would not show without
  // autoFillBackground.
  QPalette palette = control->palette();
  palette.setColor(role, colour);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

const QColor kFieldColour(255, 255, 225);
const QColor kTextColour(230, 236, 245);

}  // namespace

// The controls must exist before the form is fitted to their captions. The font dialog is held as
// a function in m_fontChoice, which PSHFONT calls.
PARA_WND::PARA_WND(KAP_WND* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("PARA_WND"), ui::FilterKind::EscOnly),
      m_owner(owner),
      m_fontChoice(standardFontDialog) {
  setWindowTitle(QStringLiteral("Programm-Parameter"));
  setHelpTopic(QStringLiteral("ParameterBasic"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 209, 203).size());
  buildControls();
  // The form grows where the desktop's font needs more room for a caption.
  ui::fitFormToCaptions(*this);
  setupLayout();
  switchOffDefaultButtons();
  routeCloseToCancel();
}

// Object names are more than labels here: the push buttons are found by name and connected to the
// method of the same name. Each control is a child of the window, which deletes it.
void PARA_WND::buildControls() {
  const auto label = [this](const char* name, const QString& text, QRect place) {
    auto* made = new QLabel(text, this);
    made->setObjectName(name);
    made->setGeometry(place);
    return made;
  };
  // Length, colour and the edit signal are set in one place, so that each edit field reports to
  // EDITCHANGE with its own pointer.
  const auto field = [this](QLineEdit* made, const char* name, int length, QRect place) {
    made->setObjectName(name);
    made->setMaxLength(length);
    made->setGeometry(place);
    paint(made, QPalette::Base, kFieldColour);
    // Only the user's edits count: filling the fields changes nothing.
    connect(made, &QLineEdit::textEdited, this, [this, made] { EDITCHANGE(made); });
    return made;
  };
  const auto button = [this](const char* name, const QIcon& icon, const QString& text, const QString& tip,
                             QRect place) {
    QPushButton* made = ui::imageButton(this, QString::fromLatin1(name), icon, text, tip);
    made->setGeometry(place);
    return made;
  };
  auto* group = new QGroupBox(QStringLiteral("Kalkulationsparameter"), this);
  group->setObjectName("106");
  group->setGeometry(ui::dialogUnits(4, 2, 201, 114));
  label("113", QStringLiteral("Lohn/Std."), ui::dialogUnits(10, 16, 40, 10));
  m_lohn = field(new ui::SLEBETRAG(this, ui::SLEBETRAG::KeyFilter::Lenient), "SLE1", 7, ui::dialogUnits(52, 14, 40, 12));
  label("114", QStringLiteral("Mat.-Zuschlag"), ui::dialogUnits(100, 16, 50, 10));
  m_matZu =
      field(new ui::SLEBETRAG(this, ui::SLEBETRAG::KeyFilter::Lenient), "SLE2", 6, ui::dialogUnits(152, 14, 36, 12));
  label("128", QStringLiteral("Art"), ui::dialogUnits(52, 32, 24, 10));
  label("129", QStringLiteral("Buch"), ui::dialogUnits(80, 32, 34, 10));
  label("130", QStringLiteral("TagNotiz"), ui::dialogUnits(118, 32, 40, 10));
  const char* const rowLabels[] = {"115", "117", "118", "119"};
  // One row per raw material, 14 units apart. The first has y = 44 with TXT11, TXT15 and SLE3; the
  // fourth has y = 86 with TXT14, TXT18 and SLE6. SLE1 and SLE2 are taken by wage and surcharge,
  // hence n + 3.
  for (std::size_t n = 0; n < m_quotations.size(); ++n) {
    const int y = 44 + 14 * static_cast<int>(n);
    const std::string number = std::to_string(n + 1);
    label(rowLabels[n], QStringLiteral("Rohstoff") + QString::number(n + 1), ui::dialogUnits(10, y + 2, 40, 10));
    m_kinds[n] = label(("TXT1" + std::to_string(n + 1)).c_str(), {}, ui::dialogUnits(52, y, 24, 12));
    m_books[n] = label(("TXT1" + std::to_string(n + 5)).c_str(), {}, ui::dialogUnits(80, y, 34, 12));
    for (QLabel* text : {m_kinds[n], m_books[n]}) {
      text->setAlignment(Qt::AlignCenter);
      paint(text, QPalette::Window, kTextColour);
    }
    m_quotations[n] = field(new QLineEdit(this), ("SLE" + std::to_string(n + 3)).c_str(), 7,
                            ui::dialogUnits(118, y, 40, 12));
    m_quotations[n]->setAlignment(Qt::AlignCenter);
  }
  m_switches[0] = new QCheckBox(QStringLiteral("Kalkulation durchführen"), this);
  m_switches[0]->setToolTip(QStringLiteral("berechnet den Preis der Leistung anhand der Parameter"));
  m_switches[0]->setGeometry(ui::dialogUnits(10, 100, 190, 10));
  m_decimals = field(new QLineEdit(this), "SLE7", 1, ui::dialogUnits(10, 122, 12, 12));
  m_decimals->setAlignment(Qt::AlignCenter);
  // Together with the length of 1 this allows a single digit or nothing. The empty state must be
  // allowed, or the user could not delete the digit to type another.
  m_decimals->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), m_decimals));
  label("132", QStringLiteral("Nachkommastellen"), ui::dialogUnits(26, 124, 66, 10));
  label("116", QStringLiteral("Artikel-Lieferant"), ui::dialogUnits(100, 122, 100, 10));
  m_suppliers = new QComboBox(this);
  m_suppliers->setObjectName("CMB1");
  m_suppliers->setGeometry(ui::dialogUnits(100, 134, 104, 12));
  button("PSHINTER", QIcon(), QStringLiteral("Rohstoff-Notiz\nim Internet"), {}, ui::dialogUnits(10, 138, 80, 22));
  m_switches[1] = new QCheckBox(QStringLiteral("automatisches Update  markiert= ein"), this);
  m_switches[1]->setToolTip(QStringLiteral("markiert = prüft bei jedem Start ob Updates vorhanden sind"));
  m_switches[1]->setGeometry(ui::dialogUnits(10, 162, 190, 10));
  m_switches[2] = new QCheckBox(QStringLiteral("Parameter aus Registry  markiert= ein"), this);
  m_switches[2]->setToolTip(QStringLiteral("übernimmt die Parameter aus dem Viewer, markiert aus der Registry"));
  m_switches[2]->setGeometry(ui::dialogUnits(10, 174, 190, 10));
  // m_switches and kParaSwitches share one order, on which BUTTONCLICK relies. The clicked signal
  // comes from the user and not from setChecked, so filling the boxes in SETUP writes nothing to
  // the registry.
  for (std::size_t n = 0; n < m_switches.size(); ++n) {
    QCheckBox* box = m_switches[n];
    box->setObjectName(kParaSwitches[n].control);
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }
  m_save = button("PSHSAVE", ui::SAFE(), QStringLiteral("&Speichern"), QStringLiteral("akt. Datenstand speichern"),
                  ui::dialogUnits(4, 186, 50, 14));
  m_save->setEnabled(false);
  button("PSHFONT", QIcon(), QStringLiteral("Schriftart Leistungstext"),
         QStringLiteral("Schriftart/-größe im Textfenster wählen"), ui::dialogUnits(58, 186, 96, 14));
  button("PSHCANCEL", ui::RAUS(), QStringLiteral("Beenden"), QStringLiteral("Fenster schließen - Beenden"),
         ui::dialogUnits(158, 186, 47, 14));
  // The methods are called by name at run time, so they must stay known to Qt's meta-object
  // system, and a renamed method must be renamed here too; the compiler does not notice a
  // mismatch. The captured pointers refer to string literals and stay valid after the loop.
  for (const char* name : {"PSHSAVE", "PSHFONT", "PSHCANCEL", "PSHINTER"}) {
    auto* made = findChild<QPushButton*>(QString::fromLatin1(name));
    connect(made, &QPushButton::clicked, this, [this, name] { QMetaObject::invokeMethod(this, name); });
  }
  // activated is sent for a choice by the user, not for setCurrentIndex, so neither SETUP nor
  // PSHCANCEL sets off LISTBOXSELECT.
  connect(m_suppliers, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
}

// Fills the controls from PARA_SETUP and starts with nothing to save. The values stay in m_values,
// because PSHCANCEL needs the supplier list and the StartGH of this moment.
bool PARA_WND::SETUP() {
  m_values = PARA_SETUP(context());
  m_lohn->setText(qs(m_values.lohn));
  m_matZu->setText(qs(m_values.matZu));
  for (std::size_t n = 0; n < m_quotations.size(); ++n) {
    m_kinds[n]->setText(qs(m_values.kinds[n]));
    m_books[n]->setText(qs(m_values.books[n]));
    m_quotations[n]->setText(qs(m_values.quotations[n]));
  }
  for (std::size_t n = 0; n < m_switches.size(); ++n) m_switches[n]->setChecked(m_values.switches[n]);
  m_decimals->setText(qs(m_values.decimals));
  // The box keeps the order of m_values.suppliers, since PARA_CLOSE uses the box's index to pick
  // from that list. addItem appends, so the filling counts on an empty box.
  for (const std::string& supplier : m_values.suppliers) m_suppliers->addItem(qs(supplier));
  // An index of -1 leaves the box without a selection.
  m_suppliers->setCurrentIndex(m_values.selected);
  m_changed = false;
  m_save->setEnabled(false);
  m_lohn->setFocus();
  return true;
}

void PARA_WND::render() {
  if (m_owner) m_owner->UPDATE();
}

// The decimals take effect at once and leave the save button alone. Any other edit only turns the
// button on and waits for PSHSAVE.
void PARA_WND::EDITCHANGE(QLineEdit* field) {
  if (field == m_decimals) {
    PARA_DECIMALS(context(), m_decimals->text().toStdString());
    // Rendered whether or not the table was made anew, as an emptied P_Server needs its rows again
    // and an unchanged number costs just a repaint.
    render();
    return;
  }
  // Only the quotations set the flag, so saving a new wage or surcharge alone asks no question.
  if (std::find(m_quotations.begin(), m_quotations.end(), field) != m_quotations.end()) m_changed = true;
  m_save->setEnabled(true);
}

void PARA_WND::BUTTONCLICK(QCheckBox* box) {
  if (!m_owner) return;
  // The box's place in m_switches is also its place in kParaSwitches. The lookup finds it because
  // only these boxes are connected to this method. The array element is passed on by reference, as
  // PARA_SWITCH compares its address.
  const auto n = static_cast<std::size_t>(std::find(m_switches.begin(), m_switches.end(), box) - m_switches.begin());
  if (PARA_SWITCH(context(), m_owner->options(), kParaSwitches[n], box->isChecked())) render();
}

// Renders only when the supplier really changed; choosing the current entry again does nothing.
void PARA_WND::LISTBOXSELECT() {
  if (m_owner && PARA_SUPPLIER(context(), m_owner->options(), m_suppliers->currentIndex(),
                               m_suppliers->currentText().toStdString())) {
    render();
  }
}

void PARA_WND::PSHSAVE() {
  if (!m_owner) return;
  // Stays off until the next edit turns it on again.
  m_save->setEnabled(false);
  std::array<std::string, 4> quotations;
  for (std::size_t n = 0; n < quotations.size(); ++n) quotations[n] = m_quotations[n]->text().toStdString();
  PARA_SAVE(context(), m_owner->options(), m_lohn->text().toStdString(), m_matZu->text().toStdString(), quotations,
            m_changed);
  // Wage, surcharge and quotations were just taken over, and the shown position is rendered with
  // them.
  render();
}

void PARA_WND::PSHCANCEL() {
  if (m_owner) {
    const int selected = PARA_CLOSE(context(), m_owner->options(), m_values.suppliers, m_suppliers->currentIndex(),
                                    m_values.storedSupplier);
    // After a No to the question, the box goes back to the supplier of set-up; in the other cases
    // the index is the one it already had.
    m_suppliers->setCurrentIndex(selected);
  }
  done(2);
}

void PARA_WND::PSHFONT() {
  if (!m_owner) return;
  context().prompter().information("Hinweis",
                                   "im folgenden Font-Dialog werden nur Schriftart/-größe/-fett gespeichert.\r\n"
                                   "Andere Parameter existieren nur innerhalb dieser Programmsession.");
  // What gets saved is the font CHANGEFONT returns, not the dialog's own result. Cancelling the
  // dialog passes the current font through the same steps, so its values are written again.
  const QFont font = m_owner->CHANGEFONT(m_fontChoice(this, m_owner->GETFONT()));
  common::SAVEREGISTRY(context(), "HKCU", "",
                       {{"FontName", font.family().toStdString()},
                        {"FontPoints", QString::number(font.pointSize()).trimmed().toStdString()},
                        {"FontBold", font.bold() ? "1" : "0"},
                        {"FontItalic", font.italic() ? "1" : "0"}});
}

// Opens the pages window as a child of this dialog, with its SETUP handed over as the step to run
// before it is shown. No field here is changed by it.
void PARA_WND::PSHINTER() {
  ui::execAfterSetup(std::make_unique<ui::METNOT_WND>(this, context()),
                     [](ui::METNOT_WND& pages) { return pages.SETUP(); });
}

}  // namespace basic
