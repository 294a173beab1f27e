/*
 * Shows the supplied price and discount of the current article and lets the user enter own values
 * beside them. SETUP reads the record in A_Server, EDITCHANGE reacts to typing and can derive the
 * own price from a percentage, and PSHSAVE checks, writes and reads the values back before the
 * windows behind are refreshed. Saving leaves the dialog open; PSHCANCEL ends it.
 */
#include "viewer/article/ep_wnd.h"

#include "common/article/own_price.h"
#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/article/article_refresh.h"
#include "viewer/article/tool_controls.h"

namespace viewer {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

EP_WND::EP_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("EP_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Eigener Preis"));
  setHelpTopic(QStringLiteral("EPreis"));
  setModal(true);

  toolCaption(this, "111", "Original Preis der QOR-Datei", ui::dialogUnits(6, 8, 130, 10));
  m_supplied = toolValue(this, "115", ui::dialogUnits(140, 6, 50, 12));
  m_currency[0] = toolCaption(this, "108", "", ui::dialogUnits(194, 8, 24, 10));
  toolCaption(this, "112", "Original Rabattsatz der QOR-Datei", ui::dialogUnits(6, 24, 130, 10));
  m_suppliedDiscount = toolValue(this, "116", ui::dialogUnits(140, 22, 50, 12));
  toolCaption(this, "117", "%", ui::dialogUnits(194, 24, 10, 10));
  toolCaption(this, "113", "Ab-Aufschlag +- auf Originalpreis", ui::dialogUnits(6, 44, 130, 10));
  m_percent = toolEdit(this, "SLE1", 8, ui::dialogUnits(140, 42, 50, 12));
  toolCaption(this, "118", "%", ui::dialogUnits(194, 44, 10, 10));
  toolCaption(this, "109", "eigener Preis ( Brutto oder Netto)", ui::dialogUnits(6, 60, 130, 10));
  m_price = toolEdit(this, "SLE2", 12, ui::dialogUnits(140, 58, 50, 12));
  m_currency[1] = toolCaption(this, "110", "", ui::dialogUnits(194, 60, 24, 10));
  toolCaption(this, "114", "eigener Rabattsatz auf eigenen Preis", ui::dialogUnits(6, 76, 130, 10));
  m_discount = toolEdit(this, "SLE3", 8, ui::dialogUnits(140, 74, 50, 12));
  toolCaption(this, "119", "%", ui::dialogUnits(194, 76, 10, 10));
  m_save = ui::imageButton(this, QStringLiteral("PSHSAVE"), ui::SAFE(), QStringLiteral("Speichern"),
                           QStringLiteral("Werte speichern"));
  m_save->setGeometry(ui::dialogUnits(6, 96, 76, 16));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - beenden"));
  m_cancel->setGeometry(ui::dialogUnits(144, 96, 76, 16));
  m_supplied->setObjectName("TXT101");
  m_suppliedDiscount->setObjectName("TXT102");
  m_currency[0]->setObjectName("TXT4");
  m_currency[1]->setObjectName("TXT6");
  setFixedSize(ui::dialogUnits(0, 0, 226, 118).size());
  ui::fitFormToCaptions(*this);
  setupLayout();
  switchOffDefaultButtons();

  connect(m_save, &QPushButton::clicked, this, &EP_WND::PSHSAVE);
  connect(m_cancel, &QPushButton::clicked, this, &EP_WND::PSHCANCEL);
  // The signal textEdited reports typing but not setText. Filling the fields in SETUP, or the
  // price from the percentage, therefore neither enables the save button nor calls EDITCHANGE
  // again.
  for (QLineEdit* line : {m_percent, m_price, m_discount}) {
    connect(line, &QLineEdit::textEdited, this, [this, line] { EDITCHANGE(line); });
  }
}

bool EP_WND::SETUP() {
  const common::Context& c = context();
  for (QLabel* currency : m_currency) currency->setText(q(c.settings.Waehrung));
  // Without an open article table just the currency labels are filled, and the value fields stay
  // empty.
  if (const common::TableObject& articles = c.tables.A_Server) {
    m_supplied->setText(q(common::article::hundredthsText(common::fieldText(*articles, "PRS"), 9)));
    m_suppliedDiscount->setText(q(common::article::hundredthsText(common::fieldText(*articles, "RBS"), 5)));
    const std::string own = common::fieldText(*articles, "EPRS");
    const std::string discount = common::fieldText(*articles, "ERBS");
    // A blank field in the record leaves the edit line empty, so the user can tell "no own price"
    // from a stored number. The discount below is treated alike.
    if (!common::alltrim(own).empty()) m_price->setText(q(common::article::hundredthsText(own, 9)));
    if (!common::alltrim(discount).empty()) m_discount->setText(q(common::article::hundredthsText(discount, 5)));
  }
  // Nothing has been changed yet; the first edit in one of the three lines enables saving.
  m_save->setEnabled(false);
  return true;
}

// A percentage is applied to the supplied price as the label shows it, and the result replaces the
// text of the own price. Typing a price or discount does not work backwards to the percentage.
void EP_WND::EDITCHANGE(QLineEdit* edited) {
  if (edited == m_percent) {
    const auto price = common::article::ownPriceFromPercentage(common::val(m_supplied->text().toStdString()),
                                                               common::val(m_percent->text().toStdString()));
    // If no price can be derived from the input, the price entered so far is kept.
    if (price) m_price->setText(q(*price));
  }
  m_save->setEnabled(true);
}

// Stores the own price and discount as typed. The percentage is not passed on: it has served its
// purpose once EDITCHANGE has put a price into the price line.
void EP_WND::PSHSAVE() {
  common::Context& c = context();
  const common::TableObject& articles = c.tables.A_Server;
  if (!articles) return;
  const auto entry = common::article::ownPriceToStore(m_price->text().toStdString(), m_discount->text().toStdString());
  // A refused input ends the method before anything is written, and the typed texts stay in place
  // to be corrected.
  if (!entry.refusal.empty()) {
    c.prompter().information("Hinweis", entry.refusal);
    return;
  }
  if (common::article::saveOwnPrice(c.prompter(), c, *articles, entry.values) ==
      common::article::OwnPriceSave::WriteFailed) {
    c.prompter().error("Fehler", "Daten konnten nicht gespeichert werden !");
  }
  // Both lines are reloaded from the record, after a failed write too, so they show what the table
  // holds and not what was typed.
  m_price->setText(q(common::article::storedHundredths(*articles, "EPRS")));
  m_discount->setText(q(common::article::storedHundredths(*articles, "ERBS")));
  // The article window is the parent of this dialog; it and its own owner may display values that
  // depend on the price just saved.
  refreshArticleWindows(parentWidget(), c);
}

// Ends the dialog without saving, so entries not yet stored are dropped.
void EP_WND::PSHCANCEL() { done(2); }

}  // namespace viewer
