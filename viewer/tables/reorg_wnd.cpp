/*
 * Builds the dialog that lets the user pick a table by double click, reads its field names into a
 * second list and hands table and sort field to a replaceable function. The two value labels hold
 * the choice: LISTBOXCLICK writes them, and PSHOK and PSHINFO read them back as file name and sort
 * key. OK and Datei-Info start disabled and are turned on once a double click has found the
 * table's .DBF file. SETUP has to follow the constructor, since the table list is empty until
 * then.
 */
#include "viewer/tables/reorg_wnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <algorithm>
#include <memory>

#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "viewer/tables/dat_wnd.h"
#include "viewer/tables/reorg_run.h"

namespace viewer {
namespace {

const char* const kCaption = "Datei-Reorganisation";
// Shown in the label and passed on verbatim by PSHOK as the sort key, where it means file order,
// so the wording is more than display text.
const char* const kNoSorting = "keine Sortierung";

// With sorting on, Qt puts each added item at its alphabetical place, so tables and fields appear
// by name and not in the order of the array or of the table's structure.
QListWidget* sortedList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSortingEnabled(true);
  return list;
}

}  // namespace

// Names without extension; LISTBOXCLICK and PSHINFO append .DBF. The size 12 also stands in the
// class declaration, so a new table needs both changed.
const char* const REORG_WND::kTables[12] = {"INI",      "BAUZEIT",  "ELDANORM", "GRUPPEN", "GHKZ",    "HERSTEAN",
                                            "QOR",      "MATERIAL", "REFERENZ", "ROHSTOFF", "VORLAUF", "Z_DATEN"};

REORG_WND::REORG_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("REORG_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QString::fromUtf8(kCaption));
  setHelpTopic(QStringLiteral("Reorg"));
  setModal(true);
  // The constructor's parameter hides the member function context(), hence this->context(), which
  // is evaluated when the reorganisation runs.
  m_reorganise = [this](const std::string& table, const std::string& sortKey) {
    return runReorganisation(this->context().prompter(), this->context(), table, sortKey);
  };

  auto* frame = new QGroupBox(
      QString::fromUtf8("Bestehende Datei reorganisieren (notwendig bei Änderung der Dateistruktur)"), this);
  frame->setObjectName("FRM1");
  m_tables = sortedList(frame, "LST1");
  m_fields = sortedList(frame, "LST2");
  m_table = ui::valueLabel(frame, "TXT2");
  m_sortKey = ui::valueLabel(frame, "TXT4");
  m_sortKey->setText(QString::fromUtf8(kNoSorting));
  auto* hint = new QLabel(
      QString::fromUtf8("Doppelklick auf Dateiname in Listbox übernimmt die zu reorganisierende Datei."), frame);
  hint->setObjectName("106");
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  auto* tableLabel = new QLabel(QStringLiteral("zu reorganisierende Datei"), frame);
  tableLabel->setObjectName("104");

  m_ok = new QPushButton(QStringLiteral("OK"), frame);
  m_ok->setObjectName("PSHOK");
  m_ok->setToolTip(QString::fromUtf8("Reorganisation ausführen"));
  m_ok->setIcon(ui::OK());
  m_ok->setEnabled(false);
  m_info = new QPushButton(QStringLiteral("Datei-Info"), this);
  m_info->setObjectName("PSHINFO");
  m_info->setEnabled(false);
  m_cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
  m_cancel->setObjectName("PSHCANCEL");
  m_cancel->setToolTip(QString::fromUtf8("Abbrechen - Fenster schließen"));
  m_cancel->setIcon(ui::RAUS());

  auto* middle = new QVBoxLayout;
  middle->addWidget(tableLabel);
  auto* chosen = new QHBoxLayout;
  chosen->addWidget(m_table, 1);
  chosen->addWidget(m_ok);
  middle->addLayout(chosen);
  middle->addWidget(m_sortKey);
  middle->addWidget(hint, 1);
  auto* inner = new QHBoxLayout(frame);
  inner->addWidget(m_tables);
  inner->addLayout(middle);
  inner->addWidget(m_fields);
  auto* layout = new QGridLayout(this);
  layout->addWidget(frame, 0, 0, 1, 3);
  layout->addWidget(m_info, 1, 1, Qt::AlignRight);
  layout->addWidget(m_cancel, 1, 2);
  layout->setColumnStretch(0, 1);
  // High enough for the hint's lines at this width, in whatever font; never smaller.
  resize(480, std::max(240, layout->totalHeightForWidth(480)));
  setMinimumSize(size());
  setupLayout();

  connect(m_tables, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { LISTBOXCLICK(m_tables, item); });
  connect(m_fields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { LISTBOXCLICK(m_fields, item); });
  connect(m_ok, &QPushButton::clicked, this, &REORG_WND::PSHOK);
  connect(m_info, &QPushButton::clicked, this, &REORG_WND::PSHINFO);
  connect(m_cancel, &QPushButton::clicked, this, &REORG_WND::PSHCANCEL);
}

// A true answer of the table test means that a main table is in use, so the list stays empty. Call
// this once: the list is not cleared first, and a second call would add the names again.
bool REORG_WND::SETUP() {
  if (common::PRUEFGLOBALDB(context().prompter(), context(), kCaption)) return false;
  for (const char* table : kTables) m_tables->addItem(QString::fromUtf8(table));
  return true;
}

// A field only replaces the sort key; a table goes through the file test, the reload of the fields
// and the reset of the sort key.
void REORG_WND::LISTBOXCLICK(QListWidget* list, QListWidgetItem* item) {
  if (!item) return;
  if (list == m_fields) {
    m_sortKey->setText(item->text());
    return;
  }
  m_table->setText(item->text());
  // Lets the label show the new name before the file access below holds up the GUI thread.
  QApplication::processEvents();
  const std::filesystem::path file = context().folders.data / item->text().toStdString();
  std::filesystem::path table = file;
  // For a path, += appends plain characters without a separator: INI becomes INI.DBF, while file
  // keeps the bare name for the message.
  table += ".DBF";
  if (!platform::fileExists(table)) {
    context().prompter().information("Fehler", "Datei \r\n" + file.string() +
                                                   "\r\nist nicht vorhanden !\r\nDie Datei muss ggf. durch das "
                                                   "Programm noch erzeugt werden.");
    return;
  }
  m_ok->setEnabled(true);
  m_info->setEnabled(true);
  m_fields->clear();
  // If the table cannot be opened, the field list stays empty and file order is the sort key that
  // remains.
  const common::TableObject server = common::OPEN_SERVER(context().prompter(), context(), table, true, true);
  if (server) {
    for (const dbf::FieldDescriptor& field : server->structure()) {
      m_fields->addItem(QString::fromStdString(common::upper(field.name)));
    }
    common::CLOSE_SERVER(context().prompter(), server);
  }
  // A field chosen for the table before may not exist in this one.
  m_sortKey->setText(QString::fromUtf8(kNoSorting));
}

void REORG_WND::PSHOK() {
  m_ok->setEnabled(false);
  m_info->setEnabled(false);
  // The result is not needed here because the reorganisation reports its own failures. Clearing
  // the name afterwards, with both buttons off, asks for a new double click before the next run.
  m_reorganise(common::alltrim(m_table->text().toStdString()), m_sortKey->text().toStdString());
  m_table->clear();
}

void REORG_WND::PSHINFO() {
  auto window = std::make_unique<DAT_WND>(this, context());
  const QString file = QString::fromStdString((context().folders.data / (m_table->text().toStdString() + ".DBF")).string());
  // The lambda holds file by reference, so it has to run before execAfterSetup returns.
  ui::execAfterSetup(std::move(window), [&file](DAT_WND& info) { return info.SETUP(file); });
}

// The result 2 differs from both QDialog::Rejected (0) and QDialog::Accepted (1).
void REORG_WND::PSHCANCEL() { done(2); }

}  // namespace viewer
