/*
 * Shows the book minutes and material of the current catalogue record and can replace them with
 * computed values. SETUP stores the computed texts, reads the record and decides whether the
 * take-over button is offered; PSHUEBERNAHMESTCKL asks, puts the computed texts into the labels
 * and writes the numbers parsed from those labels. SETUP must therefore run before the window is
 * used. The code here does not move H_Server to a position, so the owner has to leave it on the
 * right record.
 */
#include "viewer/position/buch_wnd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/domain/book_values.h"
#include "common/strings/number_text.h"
#include "common/tables/table_objects.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

QLabel* valueLabel(QWidget* parent, const char* name) { return ui::figureLabel(parent, name, "#fffbe6"); }

}  // namespace

BUCH_WND::BUCH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("BUCH_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Buchwerte anzeigen"));
  setHelpTopic(QStringLiteral("Buchwerte"));
  setModal(true);

  auto* group = new QGroupBox(QStringLiteral("kumulierte Werte der Buchausgabe"), this);
  m_currency = new QLabel(group);
  m_currency->setObjectName("TXT30");
  m_bookMinutes = valueLabel(group, "TXT41");
  m_bookMaterial = valueLabel(group, "TXT40");
  auto* values = new QGridLayout(group);
  values->addWidget(new QLabel(QStringLiteral(" Bauzeit in Minuten"), group), 0, 0);
  values->addWidget(m_bookMinutes, 0, 1);
  values->addWidget(new QLabel(QStringLiteral(" Material-Netto"), group), 1, 0);
  values->addWidget(m_bookMaterial, 1, 1);
  values->addWidget(m_currency, 1, 2);

  m_takeOver = new QPushButton(QStringLiteral("Kopie aus StckL"), this);
  m_takeOver->setObjectName("PSHUEBERNAHMESTCKL");
  m_takeOver->setToolTip(QStringLiteral("übernimmt die Werte aus der berechneten Stückliste"));
  // Stays off until SETUP has compared the values.
  m_takeOver->setEnabled(false);

  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_takeOver);
  buttons->addStretch();
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  setupLayout();

  connect(m_cancel, &QPushButton::clicked, this, &BUCH_WND::PSHCANCEL);
  connect(m_takeOver, &QPushButton::clicked, this, &BUCH_WND::PSHUEBERNAHMESTCKL);
}

bool BUCH_WND::SETUP(const QString& minutes, const QString& material) {
  common::Context& c = context();
  // A duration has no decimal value of its own: it is compared and written as minutes, or, in a form
  // that cannot be read, not taken over at all.
  const std::optional<std::string> decimal = common::decimalMinutes(minutes.toStdString());
  // An unreadable duration is kept as given, but it cannot be written: differ below also requires
  // decimal, so the button stays hidden.
  m_minutes = decimal ? QString::fromStdString(*decimal) : minutes;
  m_material = material;
  m_currency->setText(QString::fromStdString(c.settings.Waehrung));

  // Starting with false means that a closed table hides the button just as equal values do.
  bool differ = false;
  if (common::SERVER_OK(c.tables.H_Server)) {
    const common::BookValueTexts book = common::readBookValues(*c.tables.H_Server);
    m_bookMinutes->setText(QString::fromStdString(book.minutes));
    m_bookMaterial->setText(QString::fromStdString(book.material));
    differ = decimal && common::bookValuesDiffer(book, *decimal, material.toStdString());
  }
  // All three conditions are needed: in maintainer mode with the bill evaluation off, the button
  // is hidden even if the values differ.
  if (c.settings.maintainerMode && c.switches.billOfMaterial && differ) {
    m_takeOver->setEnabled(true);
  } else {
    m_takeOver->hide();
    m_takeOver->setEnabled(false);
  }
  return true;
}

// The result is Rejected whether or not values were taken over, so the owner cannot tell from it
// that the record has changed.
void BUCH_WND::PSHCANCEL() { done(QDialog::Rejected); }

void BUCH_WND::PSHUEBERNAHMESTCKL() {
  // Switched off before the question appears, so a second click cannot start another take-over.
  // Nothing in this method switches it on again, not even after a "no".
  m_takeOver->setEnabled(false);
  common::Context& c = context();
  // The text quotes the book values from the labels, so it has to be put together before they are
  // overwritten below.
  const std::string question = "Die Werte der Stückliste AE=" + m_minutes.toStdString() +
                               " Mat=" + m_material.toStdString() + "\r\n" +
                               "entsprechen nicht denen der Buchausgabe AE=" + m_bookMinutes->text().toStdString() +
                               " Mat=" + m_bookMaterial->text().toStdString() + "\r\n" +
                               "Sollen die aktuell berechneten Werte wirklich übertragen werden ?";
  if (!c.prompter().question("Anfrage", question)) return;
  // The labels are set before the write because the numbers to be written are parsed back from
  // them.
  m_bookMaterial->setText(m_material);
  m_bookMinutes->setText(m_minutes);
  if (!common::SERVER_OK(c.tables.H_Server)) return;
  if (common::writeBookValues(c.prompter(), c.waiter(), *c.tables.H_Server, common::val(m_bookMinutes->text().toStdString()),
                              common::val(m_bookMaterial->text().toStdString()))) {
    c.prompter().information("Hinweis", "Die Buch-Werte wurden angepasst.");
  }
}

}  // namespace viewer
