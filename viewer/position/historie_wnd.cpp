/*
 * Lists the saved positions and passes the number of a double-clicked row to the owner. SETUP
 * either shows a notice, gives the owner its button back and answers false, or fills the list
 * through UPDATE and registers the window with the owner. Later, closeEvent() calls
 * giveButtonBack(), which undoes the registration and returns the button, once per window. Owner
 * methods are called by name, so the owner's class need not be known here.
 */
#include "viewer/position/historie_wnd.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "common/position/history_table.h"
#include "common/strings/text.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace viewer {

HISTORIE_WND::HISTORIE_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Historie_wnd"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("Historie"));
  setHelpTopic(QStringLiteral("Historie"));
  m_list = new ui::ListView(this);
  m_list->setObjectName("DATALISTVIEW1");
  m_list->CREATELVCOLUMNS({{QStringLiteral("Leistungsnummer"), QStringLiteral("LPOSNR"), 14, 0},
                           {QStringLiteral("Info"), QStringLiteral("INFO"), 40, 0},
                           {QStringLiteral("Datum"), QStringLiteral("DATUM"), 19, 0}});
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(m_cancel, 0, Qt::AlignRight);
  resize(560, 320);
  setupLayout();
  // Resizable through its layout, but never smaller than its form.
  setMinimumSize(size());
  connect(m_cancel, &QPushButton::clicked, this, &HISTORIE_WND::PSHCANCEL);
  connect(m_list, &QTreeView::doubleClicked, this, &HISTORIE_WND::takeRow);
}

bool HISTORIE_WND::SETUP() {
  common::Context& c = context();
  // On first use there is nothing to list yet, so the answer is false even though the table is
  // being created.
  if (!common::historyExists(c)) {
    c.prompter().information("Historie",
                             "Die Methode HISTORIE wird jetzt das erste Mal von Ihnen aufgerufen.\r\n"
                             "Die Tabelle der Historie wird angelegt; mit \"Speichern\" merken Sie sich die "
                             "angezeigte Leistung darin.");
    common::createHistory(c.prompter(), c);
    ui::callIfPresent(parentWidget(), "PUSHHISTENABLE");
    return false;
  }
  // Filled before registering, so that an empty list can end here without anything to unregister;
  // only the button has to be given back.
  UPDATE();
  if (m_list->rows().rowCount() == 0) {
    c.prompter().information("Daten", "Es wurden noch keine Historie-Daten eingelesen !");
    ui::callIfPresent(parentWidget(), "PUSHHISTENABLE");
    return false;
  }
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  return true;
}

void HISTORIE_WND::UPDATE() {
  std::vector<ui::ListRow> rows;
  for (const common::HistoryEntry& entry : common::readHistory(context().prompter(), context())) {
    // The order must match the columns made in the constructor: number, info, date. takeRow() then
    // finds the number by its column name.
    rows.push_back({QString::fromStdString(entry.number), QString::fromStdString(entry.info),
                    QString::fromStdString(entry.date)});
  }
  m_list->rows().setRows(rows);
}

void HISTORIE_WND::takeRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  const std::string number = m_list->value(index.row(), QStringLiteral("LPOSNR")).toString().toStdString();
  // The dots are only for display: "01.02.03" reaches LPOSANSLE as "010203".
  ui::callIfPresent(parentWidget(), "LPOSANSLE", QString::fromStdString(common::strtran(number, ".", "")));
}

void HISTORIE_WND::giveButtonBack() {
  // A window can receive more than one close event; the flag keeps the owner from being called
  // again.
  if (m_given) return;
  m_given = true;
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  ui::callIfPresent(parentWidget(), "PUSHHISTENABLE");
}

// Goes through close() and not done(), so that closeEvent() runs and the button comes back.
void HISTORIE_WND::PSHCANCEL() { close(); }

void HISTORIE_WND::closeEvent(QCloseEvent* event) {
  // Done before the base class handles the event, so the button returns whatever the base class
  // decides.
  giveButtonBack();
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
