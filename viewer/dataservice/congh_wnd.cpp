/*
 * Lets the user tick suppliers directly in the caller's vector. SETUP() makes one list row per
 * supplier in vector order, and the itemChanged handler takes the row number as the index for
 * writing the tick back, so the vector must keep its order and length while the window is open.
 * Both buttons leave through done() with a SupplierChoice cast to int.
 */
#include "viewer/dataservice/congh_wnd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dataservice/import/service_import.h"

namespace viewer {

namespace ds = common::dataservice;

CONGH_WND::CONGH_WND(QWidget* owner, common::Context& context, std::vector<ds::SupplierListEntry>& suppliers)
    : ui::DialogWindow(owner, context, QStringLiteral("ConGH_wnd"), ui::FilterKind::EscOnly), m_suppliers(suppliers) {
  setWindowTitle(QStringLiteral("Connect GH-Auswahl"));
  setHelpTopic(QStringLiteral("ConnectC"));
  setModal(true);
  m_list = new QListWidget(this);
  m_list->setObjectName("LISTBOX1");
  auto* next = new QPushButton(QStringLiteral("Weiter"), this);
  next->setObjectName("PSHWEITER");
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancel->setObjectName("PSHCANCEL");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);
  connect(next, &QPushButton::clicked, this, &CONGH_WND::PSHWEITER);
  connect(cancel, &QPushButton::clicked, this, &CONGH_WND::PSHCANCEL);
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    m_suppliers.at(static_cast<std::size_t>(m_list->row(item))).zugriff = item->checkState() == Qt::Checked;
  });
  resize(320, 280);
  setupLayout();
  routeCloseToCancel();
}

bool CONGH_WND::SETUP() {
  // The filling must stay silent: setFlags() alone emits itemChanged while the box is still
  // unticked, and the handler would clear zugriff before setCheckState() reads it.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (const ds::SupplierListEntry& supplier : m_suppliers) {
    auto* item = new QListWidgetItem(QString::fromStdString(supplier.name), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(supplier.zugriff ? Qt::Checked : Qt::Unchecked);
  }
  return true;
}

void CONGH_WND::PSHWEITER() {
  // Judged by the flags, which the handler keeps in step with the boxes; an empty vector gives
  // NoneTicked.
  bool ticked = false;
  for (const ds::SupplierListEntry& supplier : m_suppliers) ticked = ticked || supplier.zugriff;
  done(static_cast<int>(ticked ? ds::SupplierChoice::Chosen : ds::SupplierChoice::NoneTicked));
}

void CONGH_WND::PSHCANCEL() { done(static_cast<int>(ds::SupplierChoice::Cancelled)); }

// Without this override Esc would end exec() with QDialog's own result code.
void CONGH_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
