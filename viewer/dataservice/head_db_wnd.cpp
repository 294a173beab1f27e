/*
 * Lets the user edit one header mapping table in a record grid and, next to it, list the header
 * keys of a page file to copy from. The constructor only works out the table's path and builds the
 * widgets, so the grid has no records until SETUP has opened the table. The new and delete buttons
 * act directly on the grid and so on that table, while the key list is display only and never
 * touches it. The window owns the table object; the grid merely borrows its pointer.
 */
#include "viewer/dataservice/head_db_wnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dataservice/pages/field_mapping.h"
#include "common/tables/table_objects.h"
#include "ui/icons.h"

namespace viewer {
namespace {

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

HEAD_DB_WND::HEAD_DB_WND(QWidget* owner, common::Context& context, bool longPositions, HeaderReader readHeader)
    : ui::DialogWindow(owner, context, QStringLiteral("HEAD_DB_WND"), ui::FilterKind::EscOnly),
      m_file(common::dataservice::mappingTablePath(context, longPositions)),
      m_readHeader(std::move(readHeader)) {
  setWindowTitle(QStringLiteral("VUZE-Header zu DBase Verknüpfung"));
  setWindowIcon(ui::programIcon());
  buildControls();
  resize(900, 480);
  setupLayout();
  switchOffDefaultButtons();
}

// The grid is a child widget and outlives this body and the members, so it must let go of the
// table before the table is closed. m_table is null when SETUP failed or never ran.
HEAD_DB_WND::~HEAD_DB_WND() {
  m_view->setTable(nullptr, true);
  if (m_table) m_table->close();
}

void HEAD_DB_WND::buildControls() {
  m_view = new RecordGrid(context(), this);

  auto* keysCaption = new QLabel(QStringLiteral("JSON-Header"), this);
  keysCaption->setObjectName("TXTHEADER");
  m_keys = new QListWidget(this);
  m_keys->setObjectName("LISTHEADER");
  QPushButton* page = pushButton(this, "PSHJSON", QStringLiteral("JSON-Datei wählen"));
  QPushButton* append = pushButton(this, "PSHNEU", QStringLiteral("Neu"));
  QPushButton* remove = pushButton(this, "PSHDEL", QStringLiteral("Löschen"));
  QPushButton* close = pushButton(this, "PSHCANCEL", QStringLiteral("Schließen"));
  connect(page, &QPushButton::clicked, this, &HEAD_DB_WND::PSHJSON);
  connect(append, &QPushButton::clicked, this, &HEAD_DB_WND::PSHNEU);
  connect(remove, &QPushButton::clicked, this, &HEAD_DB_WND::PSHDEL);
  connect(close, &QPushButton::clicked, this, &HEAD_DB_WND::PSHCANCEL);

  auto* side = new QVBoxLayout;
  side->addWidget(keysCaption);
  side->addWidget(m_keys, 1);
  side->addWidget(page);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(append);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* grid = new QVBoxLayout;
  grid->addWidget(m_view, 1);
  grid->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  // Stretch 3 to 1 gives the grid about three quarters of the width.
  layout->addLayout(grid, 3);
  layout->addLayout(side, 1);
}

bool HEAD_DB_WND::SETUP() {
  common::Context& c = context();
  m_table = common::OPEN_SERVER(c.prompter(), c, m_file, true, false);
  if (!m_table) return false;
  m_view->setTable(m_table.get(), false);
  m_view->goToRow(0);
  return true;
}

// A cancelled dialog or an unset reader returns before the clear, so the keys shown last stay. A
// page without keys leaves the list empty.
void HEAD_DB_WND::PSHJSON() {
  common::Context& c = context();
  const auto page = c.prompter().chooseFile("JSON-Datei wählen", "JSON-Seiten (*_json.txt)", c.folders.download,
                                            false);
  if (!page || !m_readHeader) return;
  m_keys->clear();
  for (const std::string& key : m_readHeader(*page)) m_keys->addItem(QString::fromStdString(key));
}

void HEAD_DB_WND::PSHNEU() { m_view->appendRecord(); }

void HEAD_DB_WND::PSHDEL() { m_view->deleteCurrentRecord(); }

void HEAD_DB_WND::PSHCANCEL() { reject(); }

}  // namespace viewer
