/*
 * Lets the user overwrite one raw material's daily quotation in the settings held in memory. SETUP
 * fills the kind box and shows the first quotation, LISTBOXSELECT follows the choice, and
 * EDITCHANGE compares the typed number with the shown one to switch the save button. PSHSAVE puts
 * the number into context().settings.rawMaterials, reads the label back from there and refreshes
 * the windows behind. SETUP has to run before the window is shown, because the constructor leaves
 * the box empty.
 */
#include "viewer/article/kupfer_wnd.h"

#include <QRegularExpressionValidator>

#include "common/article/daily_quotation.h"
#include "common/strings/number_text.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/article/article_refresh.h"
#include "viewer/article/tool_controls.h"

namespace viewer {
KUPFER_WND::KUPFER_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Kupfer_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Tagesnotiz Rohstoff global"));
  setHelpTopic(QStringLiteral("Kupfer"));
  setModal(true);

  toolCaption(this, "103", "Rohstoffart auswählen", ui::dialogUnits(6, 8, 100, 10));
  m_kinds = new QComboBox(this);
  m_kinds->setObjectName("CMB1");
  m_kinds->setGeometry(ui::dialogUnits(110, 6, 50, 12));
  toolCaption(this, "104", "aktuelle Rostoff-Tagesnotiz", ui::dialogUnits(6, 24, 100, 10));
  m_current = toolValue(this, "TXT102", ui::dialogUnits(110, 22, 50, 12));
  toolCaption(this, "108", "neue Rohstoff-Tagesnotiz", ui::dialogUnits(6, 40, 100, 10));
  m_new = toolEdit(this, "SLE1", 3, ui::dialogUnits(110, 38, 50, 12));
  m_new->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_new));
  auto* notice = toolCaption(this, "106",
                         "Eine Änderung der Rohstoff-Tagesnotiz in diesem Fenster wirkt sich global auf die gesamte "
                         "Rohstoff-Berechnung aus.",
                         ui::dialogUnits(6, 56, 200, 20));
  notice->setWordWrap(true);
  auto* warning = toolCaption(this, "TXT4", "Der neue Wert wird nicht in den Grundeinstellungen gespeichert !",
                          ui::dialogUnits(6, 78, 200, 10));
  warning->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
  m_save = ui::imageButton(this, QStringLiteral("PSHSAVE"), ui::SAFE(), QStringLiteral("Speichern"),
                           QStringLiteral("Wert speichern"));
  m_save->setGeometry(ui::dialogUnits(6, 94, 76, 16));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - beenden"));
  m_cancel->setGeometry(ui::dialogUnits(130, 94, 76, 16));
  setFixedSize(ui::dialogUnits(0, 0, 212, 116).size());
  ui::fitFormToCaptions(*this);
  setupLayout();
  switchOffDefaultButtons();

  // activated is emitted for a choice by the user, not for setCurrentIndex, so SETUP has to fill
  // the current value itself.
  connect(m_kinds, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
  connect(m_new, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
  connect(m_save, &QPushButton::clicked, this, &KUPFER_WND::PSHSAVE);
  connect(m_cancel, &QPushButton::clicked, this, &KUPFER_WND::PSHCANCEL);
}

bool KUPFER_WND::SETUP() {
  const common::RawMaterials& materials = context().settings.rawMaterials;
  for (const common::article::QuotationKind& kind : common::article::quotationKinds(materials)) {
    // The row number travels as item data, because the position in the box need not equal the row
    // in the settings.
    m_kinds->addItem(QString::fromStdString(kind.kind), QString::number(kind.row));
  }
  if (m_kinds->count() > 0) {
    m_kinds->setCurrentIndex(0);
    m_current->setText(QString::fromStdString(common::article::quotationText(materials, 1)));
  }
  // Nothing has been typed yet; EDITCHANGE switches the button on once a differing number is
  // entered.
  m_save->setEnabled(false);
  return true;
}

void KUPFER_WND::LISTBOXSELECT() {
  const int row = m_kinds->currentData().toString().toInt();
  m_current->setText(QString::fromStdString(common::article::quotationText(context().settings.rawMaterials, row)));
  // A number typed for the previous kind must not stay beside the new one. Clearing fires
  // EDITCHANGE, which returns at once on empty text.
  m_new->clear();
}

void KUPFER_WND::EDITCHANGE() {
  if (m_new->text().isEmpty()) return;
  // The comparison is by number, not by text: with 65 shown, typing 065 counts as unchanged and
  // keeps the button off.
  m_save->setEnabled(common::val(m_new->text().toStdString()) != common::val(m_current->text().toStdString()));
}

void KUPFER_WND::PSHSAVE() {
  common::Context& c = context();
  const auto row = common::article::takeOverQuotation(c.settings.rawMaterials, m_kinds->currentText().toStdString(),
                                                      common::val(m_new->text().toStdString()));
  // The label is read back from the settings instead of copied from the input, and only when
  // takeOverQuotation returned a row. Without one the old value stays on display.
  if (row) m_current->setText(QString::fromStdString(common::article::quotationText(c.settings.rawMaterials, *row)));
  refreshArticleWindows(parentWidget(), c);
}

void KUPFER_WND::PSHCANCEL() { done(2); }

}  // namespace viewer
