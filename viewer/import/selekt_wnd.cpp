/*
 * Lists the suppliers in a tree and edits one entry at a time through two fields. Each reload()
 * reads the rows anew and stores the record number with its tree item; selecting an item copies
 * that number to m_editRecno, which tells PSHSAVE and PSHDEL which record is meant, with 0 for a
 * new entry. setEditing() switches fields and buttons together, while m_editing decides whether
 * PSHCANCEL drops the edit or ends the window. SETUP has to run first, since it sets the code
 * length and loads the list.
 */
#include "viewer/import/selekt_wnd.h"

#include <QGridLayout>
#include <QHeaderView>

#include "common/import/wholesaler/supplier_editing.h"
#include "common/strings/text.h"
#include "ui/method_call.h"

namespace viewer {

SELEKT_WND::SELEKT_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Selekt_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QString::fromUtf8("Artikel-Lieferanten erfassen/ändern"));
  setHelpTopic(QStringLiteral("Selekt"));
  setModal(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);

  m_list = new QTreeWidget(this);
  m_list->setObjectName("LIST");
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({QString::fromUtf8("Kürzel"), QStringLiteral("Lieferant"), QStringLiteral("Pos.")});
  m_list->header()->resizeSection(0, 60);
  m_list->header()->resizeSection(1, 260);
  m_code = new QLineEdit(this);
  m_code->setObjectName("KZ");
  m_name = new QLineEdit(this);
  m_name->setObjectName("GH");
  m_name->setMaxLength(50);
  m_new = new QPushButton(QStringLiteral("Neu"), this);
  m_new->setObjectName("PSHNEU");
  m_save = new QPushButton(QStringLiteral("Speichern"), this);
  m_save->setObjectName("PSHSAVE");
  m_delete = new QPushButton(QString::fromUtf8("Löschen"), this);
  m_delete->setObjectName("PSHDEL");
  m_deleteAll = new QPushButton(QString::fromUtf8("Alle löschen"), this);
  m_deleteAll->setObjectName("PSHDELALL");
  m_close = new QPushButton(QStringLiteral("Beenden"), this);
  m_close->setObjectName("PSHCANCEL");

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_list, 0, 0, 6, 2);
  layout->addWidget(m_code, 6, 0);
  layout->addWidget(m_name, 6, 1);
  layout->addWidget(m_new, 0, 2);
  layout->addWidget(m_save, 1, 2);
  layout->addWidget(m_delete, 2, 2);
  layout->addWidget(m_deleteAll, 3, 2);
  layout->addWidget(m_close, 5, 2);
  layout->setColumnStretch(1, 1);
  resize(520, 300);
  setupLayout();
  switchOffDefaultButtons();

  connect(m_new, &QPushButton::clicked, this, &SELEKT_WND::PSHNEU);
  connect(m_save, &QPushButton::clicked, this, &SELEKT_WND::PSHSAVE);
  connect(m_delete, &QPushButton::clicked, this, &SELEKT_WND::PSHDEL);
  connect(m_deleteAll, &QPushButton::clicked, this, &SELEKT_WND::PSHDELALL);
  connect(m_close, &QPushButton::clicked, this, &SELEKT_WND::PSHCANCEL);
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, &SELEKT_WND::rowSelected);
  // textEdited comes from typing and not from setText(), so filling the fields from a selected row
  // does not count as an edit.
  for (QLineEdit* field : {m_code, m_name}) connect(field, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

bool SELEKT_WND::SETUP(bool newEntry, bool fourCharacterCodes) {
  m_code->setMaxLength(fourCharacterCodes ? 4 : 3);
  reload();
  setEditing(false);
  if (newEntry) PSHNEU();
  return true;
}

void SELEKT_WND::reload() {
  common::StartSupplier start{context().settings.StartGH};
  m_rows = common::HOL_GHKZ_DETAIL(context(), start);
  // Selection changes during the rebuild must not run rowSelected(), which would load a row into
  // the fields halfway through. Blocked signals are dropped, not delivered later.
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (const common::SupplierDetail& row : m_rows) {
    auto* item = new QTreeWidgetItem(m_list, {QString::fromStdString(row.code), QString::fromStdString(row.name),
                                              QString::fromStdString(common::alltrim(row.place))});
    item->setData(0, Qt::UserRole, row.recno);
  }
}

std::uint32_t SELEKT_WND::selectedRecno() const {
  const QTreeWidgetItem* item = m_list->currentItem();
  // An item can stay current after clearSelection(), so isSelected() is asked as well. 0 means
  // that no row is selected.
  return item && item->isSelected() ? item->data(0, Qt::UserRole).toUInt() : 0;
}

void SELEKT_WND::setEditing(bool on) {
  m_editing = on;
  m_code->setEnabled(on);
  m_name->setEnabled(on);
  m_save->setEnabled(on);
  // Depends on the selection and on m_rows, so a caller that reloads the list must do that before
  // calling setEditing(false).
  m_delete->setEnabled(!on && selectedRecno() != 0);
  m_deleteAll->setEnabled(!on && !m_rows.empty());
  if (!on) {
    m_code->clear();
    m_name->clear();
  }
}

void SELEKT_WND::rowSelected() {
  const std::uint32_t recno = selectedRecno();
  // clearSelection() leads here too; leaving on 0 keeps the fields and m_editRecno untouched.
  if (recno == 0) return;
  const QTreeWidgetItem* item = m_list->currentItem();
  setEditing(true);
  m_editRecno = recno;
  m_code->setText(item->text(0));
  m_name->setText(item->text(1));
  // setEditing(true) has just switched this button off; a shown row, unlike a new entry, can be
  // deleted.
  m_delete->setEnabled(true);
  // A row only shown is no edit yet: the list selects one as soon as it takes the focus.
  m_editing = false;
}

void SELEKT_WND::PSHNEU() {
  m_list->clearSelection();
  setEditing(true);
  // m_editing is already true at this point, so PSHCANCEL first cancels the new entry even if
  // nothing was typed.
  m_editRecno = 0;
  m_code->clear();
  m_name->clear();
  m_code->setFocus();
}

void SELEKT_WND::PSHSAVE() {
  // Both texts are trimmed before the check, so a field holding only blanks counts as empty.
  const std::string code = common::upper(common::alltrim(m_code->text().toStdString()));
  const std::string name = common::alltrim(m_name->text().toStdString());
  if (code.empty() || name.empty()) {
    context().prompter().information("Hinweis", "Bitte Kürzel und Lieferant eingeben.");
    return;
  }
  // When saving fails, the fields keep their text and the edit stays open for another try.
  if (!common::import::saveSupplier(context(), m_editRecno, code, name)) return;
  reload();
  setEditing(false);
}

void SELEKT_WND::deleted() {
  // The reload leaves no row selected, so setEditing(false) also switches the single delete button
  // off.
  reload();
  setEditing(false);
  ui::callIfPresent(parent(), "STATUS");
}

void SELEKT_WND::PSHDEL() {
  const std::uint32_t recno = m_editRecno != 0 ? m_editRecno : selectedRecno();
  if (recno == 0) return;
  if (common::import::deleteSupplier(context(), recno)) deleted();
}

void SELEKT_WND::PSHDELALL() {
  if (common::import::deleteAllSuppliers(context())) deleted();
}

void SELEKT_WND::PSHCANCEL() {
  if (m_editing) {
    m_list->clearSelection();
    setEditing(false);
    return;
  }
  // The cast gives null when the parent does not take supplier rows; the window then just closes.
  // The rows are those of the last reload(), which follows each successful save or deletion.
  if (auto* owner = dynamic_cast<SupplierRowsOwner*>(parent())) owner->UPGH(m_rows);
  // The result 2 differs from both QDialog::Rejected (0) and QDialog::Accepted (1).
  done(2);
}

}  // namespace viewer
