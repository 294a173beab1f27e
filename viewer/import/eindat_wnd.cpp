/*
 * Shows the register of imported files with four record counts and the data state, and lets a
 * selected entry be deleted. The constructor only builds the controls; SETUP opens the register
 * into the shared V_Server and hands it to the list's model, and must return true before the
 * dialog is shown. A mouse release in the list switches the delete button, and PSHDEL deletes the
 * selected record. The model only borrows the table, so PSHCANCEL detaches it before closing the
 * table.
 */
#include "viewer/import/eindat_wnd.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>

#include "common/import/run/imported_files_register.h"
#include "common/strings/date_conversion.h"
#include "common/tables/table_objects.h"
#include "ui/caption_width.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/list_view.h"

namespace viewer {
namespace {

// The register's columns: field, caption, width in characters, alignment (0 left, 2 centred).
std::vector<ui::ListColumn> registerColumns() {
  return {{QStringLiteral("Datei"), QStringLiteral("DATNAME"), 11, 0},
          {QStringLiteral("Version"), QStringLiteral("VERSION"), 5, 2},
          {QStringLiteral("Datum"), QStringLiteral("G_DATUM"), 10, 2},
          {QString::fromUtf8("Währung"), QStringLiteral("WAEHRUNG"), 4, 2},
          {QStringLiteral("Katalogtext"), QStringLiteral("KATTEXT"), 15, 0},
          {QStringLiteral("Information"), QStringLiteral("I_TEXT"), 25, 0}};
}

}  // namespace

EINDAT_WND::EINDAT_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("EinDat_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("eingelesene Dateien"));
  setHelpTopic(QStringLiteral("EinDat"));
  setModal(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);

  m_model = new ui::TableModel(this);
  m_list = new QTreeView(this);
  m_list->setObjectName("101");
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_list);
  m_list->setModel(m_model);
  // Mouse events of an item view arrive at its viewport; a filter on the tree view itself would
  // miss the clicks.
  m_list->viewport()->installEventFilter(this);
  m_entries = ui::valueLabel(this, "103");
  // The index follows the order in which SETUP receives the counts, not the reading order: the
  // grid puts m_counts[2] beside m_counts[0] and m_counts[1] below it.
  const char* const countNames[4] = {"108", "109", "110", "111"};
  for (int i = 0; i < 4; ++i) m_counts[i] = ui::valueLabel(this, countNames[i]);
  m_dataState = ui::valueLabel(this, "114");
  m_delete = ui::imageButton(this, QStringLiteral("PSHDEL"), ui::DELETE(), QStringLiteral("&Löschen"),
                             QStringLiteral("Kategorie löschen"), false);
  m_delete->setEnabled(false);
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Push"),
                             QStringLiteral("Fenster schließen - Beenden"), false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_list, 0, 0, 5, 4);
  layout->addWidget(ui::fixedLabel(this, "102", "Einträge"), 0, 4);
  layout->addWidget(m_entries, 1, 4);
  layout->addWidget(m_delete, 2, 4);
  layout->addWidget(ui::fixedLabel(this, "113", "Datenstand"), 5, 0);
  layout->addWidget(m_dataState, 5, 1);
  layout->addWidget(ui::fixedLabel(this, "104", "Leistungspositionen"), 6, 0);
  layout->addWidget(m_counts[0], 6, 1);
  layout->addWidget(ui::fixedLabel(this, "106", "Referenzdaten"), 6, 2);
  layout->addWidget(m_counts[2], 6, 3);
  layout->addWidget(ui::fixedLabel(this, "105", "Bauzeiten"), 7, 0);
  layout->addWidget(m_counts[1], 7, 1);
  layout->addWidget(ui::fixedLabel(this, "107", "Artikeldaten"), 7, 2);
  layout->addWidget(m_counts[3], 7, 3);
  layout->addWidget(m_cancel, 6, 4, 2, 1);
  layout->setRowStretch(4, 1);
  resize(640, 320);
  setupLayout();

  connect(m_delete, &QPushButton::clicked, this, &EINDAT_WND::PSHDEL);
  connect(m_cancel, &QPushButton::clicked, this, &EINDAT_WND::PSHCANCEL);
}

// The model is a child object and is destroyed after this body, while the table belongs to the
// context, so the link is cut here first.
EINDAT_WND::~EINDAT_WND() { m_model->setTable(nullptr); }

bool EINDAT_WND::SETUP() {
  common::Context& c = context();
  common::Prompter& prompter = c.prompter();
  // A reference to the shared slot: the opened table has to land in the context, where PSHDEL and
  // PSHCANCEL look for it.
  common::TableObject& registry = c.tables.V_Server;
  registry = common::OPEN_SERVER(prompter, c, c.folders.data / "VORLAUF.DBF", false);
  if (!registry) return false;
  if (registry->recordCount() == 0) {
    // After a false the dialog is not shown, so no cancel button would close the table later.
    common::CLOSE_SERVER(prompter, registry);
    prompter.information("Daten", "Es wurden noch keine Dateien eingelesen !");
    return false;
  }
  const std::vector<ui::ListColumn> columns = registerColumns();
  m_model->setTable(registry.get(), columns);
  QHeaderView& header = *m_list->header();
  // Has to follow setTable, since the header has no sections to resize before the model has
  // columns.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    header.resizeSection(static_cast<int>(i), ui::columnWidth(header, static_cast<int>(i), columns[i].width));
  }
  ui::fitColumnsToCodes(*m_list);
  m_list->scrollToTop();
  m_entries->setText(QString::number(registry->recordCount()));

  const auto counts = common::registerTableCounts(prompter, c);
  // A missing count leaves its label empty instead of showing 0. There are four labels, so the
  // result may not hold more than four entries.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    m_counts[i]->setText(counts[i] ? QString::number(*counts[i]) : QString());
  }
  m_dataState->setText(QString::fromStdString(common::slashDateShown(c.settings.DUpdate)));
  return true;
}

// 0 stands for no selected row; record numbers of a DBF table begin at 1, so it cannot clash with
// a real one.
std::uint32_t EINDAT_WND::currentRecno() const {
  const QModelIndexList selected = m_list->selectionModel()->selectedRows();
  return selected.isEmpty() ? 0 : m_model->recnoOf(selected.front().row());
}

void EINDAT_WND::LISTVIEWMOUSEBUTTONDOWN() {
  if (m_model->rowCount() == 0) return;
  const std::uint32_t recno = currentRecno();
  if (recno == 0) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  m_delete->setEnabled(common::registerEntryDeletable(recno));
}

void EINDAT_WND::PSHDEL() {
  // Off first, so that another deletion needs a new click and with it a new test of the row.
  m_delete->setEnabled(false);
  common::TableObject& registry = context().tables.V_Server;
  const std::uint32_t recno = currentRecno();
  if (!registry || recno == 0) return;
  if (common::deleteRegisterEntry(context().prompter(), *registry, recno)) m_model->refresh();
}

void EINDAT_WND::PSHCANCEL() {
  m_model->setTable(nullptr);
  common::CLOSE_SERVER(context().prompter(), context().tables.V_Server);
  done(2);
}

// Acts on the release although the handler is named for the press: a filter sees an event before
// the list does, so at the press the old row would still be selected. The event is passed on in
// either case.
bool EINDAT_WND::eventFilter(QObject* watched, QEvent* event) {
  // The list's own handling selects the row first; the window looks at the result.
  // The dialog filters events of its own before the list exists.
  if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
    LISTVIEWMOUSEBUTTONDOWN();
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
