/*
 * Shows check digits while the user types and starts the export of all positions. A change in
 * either number field goes to EDITCHANGE(), where checkDigitInput() decides whether to compute, to
 * clear the old result or to do nothing; RECHNE() then fills the info text, the digit and the
 * list. m_cleared remembers that the result is already empty, and m_turn marks a running export,
 * during which PSHCANCEL() requests a stop instead of closing.
 */
#include "viewer/article/pruezi_wnd.h"

#include <QApplication>
#include <QRegularExpressionValidator>

#include "common/article/check_digits.h"
#include "common/programs/outside_programs.h"
#include "common/tables/table_objects.h"
#include "ui/dialog_units.h"
#include "ui/fixed_form.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(name);
  caption->setGeometry(place);
  return caption;
}

// An output field is a label with empty text and a sunken frame; the user cannot type into it.
QLabel* shown(QWidget* parent, const char* name, const QRect& place) {
  QLabel* text = label(parent, name, QString(), place);
  text->setAlignment(Qt::AlignCenter);
  text->setFrameShape(QFrame::Panel);
  text->setFrameShadow(QFrame::Sunken);
  text->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  return text;
}

QLineEdit* number(QWidget* parent, const char* name, const QRect& place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  // Twelve digits are the longest number without its check digit, as an EAN13 has thirteen digits
  // in all.
  edit->setMaxLength(12);
  edit->setAlignment(Qt::AlignRight);
  // The pattern also accepts an empty field, so the user can delete the whole number. The
  // validator is a child of the edit and is deleted with it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
  return edit;
}

}  // namespace

PRUEZI_WND::PRUEZI_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Pruezi_wnd"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("GTIN (EAN8 oder EAN13) Prüfziffern-Berechnung"));
  setHelpTopic(QStringLiteral("Pruefziffer"));
  setModal(true);
  setWindowModality(Qt::ApplicationModal);
  // CustomizeWindowHint turns off the default title bar buttons, so the title is asked for by name
  // and the close button is masked out. Leaving then goes through Beenden or Esc, and so through
  // PSHCANCEL().
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  buildControls();
  ui::fitFormToCaptions(*this);
  setupLayout();
  ui::centreOnScreen(*this);
}

void PRUEZI_WND::buildControls() {
  label(this, "103", QStringLiteral("Start-Zahl"), ui::dialogUnits(6, 8, 40, 10));
  m_start = number(this, "100", ui::dialogUnits(50, 6, 70, 12));
  label(this, "104", QStringLiteral("Prüfziffer"), ui::dialogUnits(128, 8, 40, 10));
  m_digit = shown(this, "106", ui::dialogUnits(172, 6, 20, 12));
  label(this, "107", QStringLiteral("bis"), ui::dialogUnits(6, 24, 40, 10));
  m_end = number(this, "101", ui::dialogUnits(50, 22, 70, 12));
  label(this, "108", QStringLiteral("Info"), ui::dialogUnits(6, 42, 40, 10));
  m_info = shown(this, "105", ui::dialogUnits(50, 38, 142, 22));
  m_info->setWordWrap(true);
  m_list = new QListWidget(this);
  m_list->setObjectName("109");
  m_list->setGeometry(ui::dialogUnits(6, 64, 186, 44));
  m_export = ui::imageButton(this, QStringLiteral("110"), QIcon(), QStringLiteral("GTIN der kpl.QOR"),
                             QStringLiteral("erzeugt alle GTIN8 der kompletten QOR als CSV-Datei"));
  m_export->setGeometry(ui::dialogUnits(6, 113, 90, 15));
  m_cancel = ui::imageButton(this, QStringLiteral("102"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - beenden"));
  m_cancel->setGeometry(ui::dialogUnits(132, 113, 60, 15));
  ui::fitFixedForm(*this, {m_cancel}, ui::dialogUnits(0, 0, 201, 133).size());
  // textChanged() also fires for text set by code, so filling a field from the program computes as
  // well. The flag tells EDITCHANGE() which of the two fields has changed.
  connect(m_start, &QLineEdit::textChanged, this, [this] { EDITCHANGE(true); });
  connect(m_end, &QLineEdit::textChanged, this, [this] { EDITCHANGE(false); });
  connect(m_export, &QPushButton::clicked, this, &PRUEZI_WND::PSHLPOS);
  connect(m_cancel, &QPushButton::clicked, this, &PRUEZI_WND::PSHCANCEL);
}

bool PRUEZI_WND::SETUP() {
  m_info->setText(QString::fromUtf8(common::article::kCheckDigitPrompt));
  // Marks the result as not cleared, so the first Clear after the start is carried out.
  m_cleared = false;
  m_start->setFocus();
  return true;
}

void PRUEZI_WND::EDITCHANGE(bool startChanged) {
  using common::article::CheckDigitInput;
  // Both texts are passed along with the side that changed, so the decision can depend on the pair
  // and not just on the field being typed in.
  switch (common::article::checkDigitInput(startChanged, m_start->text().toStdString(), m_end->text().toStdString())) {
    case CheckDigitInput::Compute:
      RECHNE();
      break;
    case CheckDigitInput::Clear:
      // Clears once per result: further keystrokes find m_cleared set and skip the work until
      // RECHNE() has shown something new.
      if (!m_cleared) {
        m_digit->clear();
        m_list->clear();
        m_cleared = true;
      }
      break;
    case CheckDigitInput::Nothing:
      break;
  }
}

void PRUEZI_WND::RECHNE() {
  QApplication::beep();
  const auto result = common::article::RECHNE(m_start->text().toStdString(), m_end->text().toStdString());
  // The info text is set before the test, so it also appears when nothing was computed; digit and
  // list then keep their content.
  m_info->setText(QString::fromStdString(result.info));
  if (!result.computed) return;
  // A single digit makes sense for one number only. With an end number the results go to the list,
  // and the digit field is left as it is.
  if (m_end->text().isEmpty()) m_digit->setText(QString::fromStdString(result.digit));
  m_list->clear();
  for (const std::string& line : result.lines) m_list->addItem(QString::fromStdString(line));
  // There is a result on show again, so the next Clear has to empty it.
  m_cleared = false;
}

void PRUEZI_WND::PSHLPOS() {
  common::Context& c = context();
  // The button is locked for the whole export, so a click handled meanwhile cannot start a second
  // one.
  m_export->setEnabled(false);
  // From here until the reset, PSHCANCEL() sets the cancel flag and leaves the window and its
  // tables open.
  m_turn = true;
  // The probe gets a callback that beeps; the two numbers it is given are not used.
  common::SystemOpenFileProbe probe([](int, int) { QApplication::beep(); });
  const auto file = common::article::PSHLPOS(c.prompter(), c, probe, c.progress());
  // Reset before the file is opened: the export is over, so Beenden closes the window again.
  m_turn = false;
  // Without a file there is nothing to open, and the export ends quietly here.
  if (file) common::CALLEXPLORER(c.prompter(), c, file->string());
  m_export->setEnabled(true);
}

void PRUEZI_WND::PSHCANCEL() {
  common::Context& c = context();
  if (m_turn) {
    c.cancel = true;
    return;
  }
  // The tables are closed before the dialog ends, while the window and its prompter are still in
  // use.
  common::closeGlobalTables(c.prompter(), c.tables);
  // done() is called directly, because reject() is overridden to come back to this method and
  // would recurse without end.
  done(QDialog::Rejected);
}

// QDialog ends in reject() on Esc; the override sends that through the same test for a running
// export as the button.
void PRUEZI_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
