/*
 * Shows the structure of one DBF file in a modal window: its name, code page, driver, field and
 * record counts, and a list with one row per field. The constructor builds the widgets and
 * connects them, but the content comes from SETUP(), which has to succeed before the window is
 * worth showing. SETUP() opens the table, takes what it needs, closes it again and then creates
 * the list columns and fills the rows. From then on the window works on the list alone and holds
 * no file open.
 */
#include "viewer/tables/dat_wnd.h"

#include <QGridLayout>

#include "common/files/dos_error_box.h"
#include "common/strings/text.h"
#include "dbf/table.h"
#include "platform/dos_error.h"
#include "platform/file_lookup.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/list_view.h"

namespace viewer {

DAT_WND::DAT_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("DAT_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Datei-Struktur-Info"));
  setHelpTopic(QStringLiteral("DateiStruktur"));
  setModal(true);

  // The widgets get this window as parent, so Qt deletes them together with it.
  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  ui::showGridLines(*m_list);
  m_scroll = new QCheckBox(QStringLiteral("auf letzten Eintrag scrollen"), this);
  m_scroll->setObjectName("CHK1");
  m_file = ui::valueLabel(this, "TXT1");
  m_file->setMinimumHeight(34);
  m_codePage = ui::valueLabel(this, "TXT2");
  m_driver = ui::valueLabel(this, "TXT3");
  m_fields = ui::valueLabel(this, "TXT4");
  m_records = ui::valueLabel(this, "TXT5");
  m_print = new QPushButton(QStringLiteral("Drucken"), this);
  m_print->setObjectName("PSHDRUCK");
  m_print->setToolTip(QStringLiteral("Drucken der Liste"));
  m_print->setIcon(ui::DRUCKEN());
  m_cancel = new QPushButton(QStringLiteral("Ende"), this);
  m_cancel->setObjectName("PSHCANCEL");
  m_cancel->setToolTip(QString::fromUtf8("Erfassung beenden - Fenster schließen"));
  m_cancel->setStatusTip(QString::fromUtf8("Fenster schließen - Beenden"));
  m_cancel->setIcon(ui::RAUS());

  auto* layout = new QGridLayout(this);
  layout->addWidget(ui::fixedLabel(this, "105", "Datei"), 0, 0);
  layout->addWidget(m_file, 0, 1, 1, 4);
  layout->addWidget(m_list, 1, 0, 1, 5);
  layout->addWidget(m_scroll, 2, 0, 1, 2);
  layout->addWidget(ui::fixedLabel(this, "110", "Felder"), 2, 3, Qt::AlignRight);
  layout->addWidget(m_fields, 2, 4);
  layout->addWidget(ui::fixedLabel(this, "112", "Sätze"), 3, 3, Qt::AlignRight);
  layout->addWidget(m_records, 3, 4);
  layout->addWidget(ui::fixedLabel(this, "103", "Code"), 4, 0);
  layout->addWidget(m_codePage, 4, 1);
  layout->addWidget(ui::fixedLabel(this, "108", "RDD"), 5, 0);
  layout->addWidget(m_driver, 5, 1);
  layout->addWidget(m_print, 4, 3, 2, 1);
  layout->addWidget(m_cancel, 4, 4, 2, 1);
  // Column 2 takes the spare width, which keeps the counts and buttons at the right edge when the
  // window grows.
  layout->setColumnStretch(2, 1);
  resize(350, 360);
  setupLayout();

  // clicked fires on the user's action only; setting the box from code would not move the list.
  connect(m_scroll, &QCheckBox::clicked, this, &DAT_WND::BUTTONCLICK);
  connect(m_print, &QPushButton::clicked, this, &DAT_WND::PSHDRUCK);
  connect(m_cancel, &QPushButton::clicked, this, &DAT_WND::PSHCANCEL);
}

DAT_WND::~DAT_WND() = default;

// A name of up to 40 characters stays on one line. With 52 characters the first line takes 40 and
// the second the remaining 12, since substr counts from 1 and starts at 41. The name is broken
// once only, so one beyond 80 gets a second line longer than 40.
QString DAT_WND::shownFileName(const QString& file) {
  const std::string upper = common::upper(file.toStdString());
  if (common::len(upper) <= 40) return QString::fromStdString(upper);
  return QString::fromStdString(common::left(upper, 40) + "\n" + common::substr(upper, 41));
}

bool DAT_WND::SETUP(const QString& file) {
  m_file->setText(shownFileName(file));
  // Both lines of a long name stay whole when the layout is short of height.
  m_file->setMinimumHeight(m_file->sizeHint().height());
  // Read with the driver the file's own header names (no driver given), so the context's default stays.
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  // Only the structure and the counts are read, so no write access to the file is asked for.
  options.readOnly = true;
  const dbf::Status status = dbf::Table::open(platform::findPath(file.toStdString()), options, table);
  if (!status) {
    // The later assignments win: 11 stands when the system reported no error, an operating system
    // error replaces it, and a file that was not found ends as 2 whatever code came before.
    int code = 11;  // "ungültiges Dateiformat"
    if (status.osError()) code = platform::dosErrorCode(status.osError(), true);
    if (status.kind() == dbf::StatusKind::NotFound) code = 2;
    common::DOS_ERRORBOX(context().prompter(), code, status.file(), "Datei-Struktur-Info");
    // The list has neither columns nor rows at this point, so a caller must not show the window
    // after false.
    return false;
  }
  m_codePage->setText(table->hasAnsiMark() ? QStringLiteral("ANSI-Format") : QStringLiteral("ASCCI-Format"));
  m_driver->setText(QString::fromUtf8(dbf::driverName(table->driver())));
  m_records->setText(QString::number(table->recordCount()));
  // Kept in a local of its own, because the rows are built after the table has been closed.
  const dbf::Structure structure = table->structure();
  m_fields->setText(QString::number(structure.size()));
  table->close();

  CREATELISTVIEW();
  std::vector<ui::ListRow> rows;
  for (const dbf::FieldDescriptor& field : structure) {
    const QString name = QString::fromStdString(field.name);
    // The values must keep the column order of CREATELISTVIEW(): name, type, length, decimals,
    // alias. The alias cell repeats the field name.
    rows.push_back({name, QString(QChar::fromLatin1(field.type)), field.length, field.decimals, name});
  }
  FILLLISTVIEW(rows);
  return true;
}

// Has to run before FILLLISTVIEW(), whose rows are matched to these columns by position.
void DAT_WND::CREATELISTVIEW() {
  CREATELVCOLUMNS({{QStringLiteral("Feldname"), QStringLiteral("FELDNAME"), 15, 0},
                   {QStringLiteral("Typ"), QStringLiteral("TYP"), 4, 2},
                   {QString::fromUtf8("Länge"), QStringLiteral("LAENGE"), 4, 1},
                   {QStringLiteral("Dec"), QStringLiteral("DEC"), 4, 1},
                   {QStringLiteral("Alias"), QStringLiteral("ALIAS"), 10, 0}});
}

void DAT_WND::CREATELVCOLUMNS(const std::vector<ui::ListColumn>& columns) { m_list->CREATELVCOLUMNS(columns); }

void DAT_WND::FILLLISTVIEW(const std::vector<ui::ListRow>& rows) { m_list->FILLLISTVIEW(rows); }

// Ticking the box jumps to the last row, clearing it returns to the first: with 12 fields that is
// row index 11 or 0. The row is also made the current one, not just scrolled into view.
void DAT_WND::BUTTONCLICK(bool checked) {
  const int rows = m_list->rows().rowCount();
  // An empty list would otherwise ask for row -1 when the box is ticked.
  if (rows == 0) return;
  const QModelIndex row = m_list->model()->index(checked ? rows - 1 : 0, 0);
  m_list->setCurrentIndex(row);
  m_list->scrollTo(row);
}

void DAT_WND::PSHDRUCK() { m_printer.print(context().prompter()); }

// Ends the dialog with result 2, which is distinct from Qt's own Rejected (0) and Accepted (1).
void DAT_WND::PSHCANCEL() { done(2); }

}  // namespace viewer
