/*
 * Offers a list of words and sends the chosen one, together with a field number, to the owner
 * window. The number stands in a small edit that the spinner writes to; a change of row reads it,
 * passes word and number on and then starts the owner's search. SETUP fills the list and registers
 * with the owner's child registry, and both ways of ending the window unregister again.
 */
#include "viewer/search/auswahl_wnd.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace viewer {

AUSWAHL_WND::AUSWAHL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("AUSWAHL_WND"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Auswahl-Dialog"));
  setHelpTopic(QStringLiteral("Auswahl"));

  auto* label = new QLabel(QStringLiteral("Der übernommene Text besteht aus mehreren Suchbegriffen. Doppelklick "
                                          "auf eine Zeile übernimmt den Begriff in Feld"),
                           this);
  label->setWordWrap(true);

  m_field = new QLineEdit(this);
  m_field->setObjectName("SLE1");
  m_field->setMaxLength(1);
  m_field->setFixedWidth(28);
  m_field->setAlignment(Qt::AlignCenter);

  // A vertical spinner from 2 down to 1: its upper arrow goes to field 1, its lower arrow to field 2, as a
  // vertical scroll bar's arrows do.
  m_spinner = new QScrollBar(Qt::Vertical, this);
  m_spinner->setObjectName("VSP1");
  m_spinner->setRange(1, 2);
  m_spinner->setSingleStep(1);
  m_spinner->setPageStep(1);
  m_spinner->setFixedHeight(m_field->sizeHint().height());

  m_words = new QListWidget(this);
  m_words->setObjectName("LB1");

  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));

  auto* field = new QHBoxLayout;
  field->addWidget(m_field);
  field->addWidget(m_spinner);
  field->addStretch();
  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0);
  layout->addLayout(field, 0, 1, Qt::AlignBottom);
  layout->addWidget(m_words, 1, 0, 1, 2);
  layout->addWidget(m_cancel, 2, 1, Qt::AlignRight);
  layout->setRowStretch(1, 1);
  // The hint takes the width beside the field and the height its lines need there; never smaller.
  layout->setColumnStretch(0, 1);
  // The wrapped hint decides the height: if the layout needs 300 pixels at a width of 360 the
  // window gets 300, if it needs 240 it gets 260. This size then becomes the minimum.
  resize(360, std::max(260, layout->totalHeightForWidth(360)));
  setMinimumSize(size());
  setupLayout();

  connect(m_cancel, &QPushButton::clicked, this, &AUSWAHL_WND::PSHCANCEL);
  connect(m_words, &QListWidget::currentRowChanged, this, &AUSWAHL_WND::LISTBOXSELECT);
  connect(m_spinner, &QScrollBar::valueChanged, this, &AUSWAHL_WND::VERTICALSPIN);
}

bool AUSWAHL_WND::SETUP(const QStringList& words) {
  // Written directly because the spinner reports changes only: if it already stands at 1,
  // setValue(1) emits nothing and the field would keep its old text.
  m_field->setText(QStringLiteral("1"));
  m_spinner->setValue(1);
  m_words->clear();
  m_words->addItems(words);
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  return true;
}

// done() is given 2 as the result, which differs from QDialog's Accepted (1) and Rejected (0).
void AUSWAHL_WND::PSHCANCEL() {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  done(2);
}

void AUSWAHL_WND::closeEvent(QCloseEvent* event) {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  ui::DialogWindow::closeEvent(event);
}

void AUSWAHL_WND::LISTBOXSELECT(int row) {
  // Clearing the list, as SETUP does, can report row -1; there is no item to read then.
  if (row < 0) return;
  QWidget* owner = parentWidget();
  // The word must be in the owner's field before PUSHSUCH starts the search, so the order of these
  // two calls matters. Selecting the row that is already current calls neither, since the signal
  // comes on a change.
  ui::callIfPresent(owner, "FILLSLEAUSWAHL", m_words->item(row)->text(), m_field->text());
  ui::callIfPresent(owner, "PUSHSUCH");
}

void AUSWAHL_WND::VERTICALSPIN(int position) { m_field->setText(QString::number(position)); }

}  // namespace viewer
