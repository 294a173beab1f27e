/*
 * Guides the import of a CSV file into a project table: choose or create the table, choose the CSV
 * file, link its columns to table fields, run. Each step unlocks the buttons of the next. m_links
 * holds the columns, the fields and the links between them, and m_rows the data read; the two
 * lists are redrawn from m_links and are never the source of the data. Links come from double
 * clicks or from a stored structure file, and PSHOK hands columns, rows and paths to the import
 * and then shows its log.
 */
#include "viewer/import/csvin_wnd.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>

#include "common/catalog/work_tables.h"
#include "common/files/open_file_check.h"
#include "common/files/path_names.h"
#include "common/files/record_io.h"
#include "common/import/csv/csv_project_import.h"
#include "common/norm/csv_project_file.h"
#include "common/programs/outside_programs.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/texts/text_save.h"
#include "platform/file_lookup.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QPushButton* plainButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  return button;
}

QPlainTextEdit* pathField(QWidget* parent, const char* name) {
  auto* field = new QPlainTextEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  // Room for two text lines plus 10 pixels for frame and margins: a line spacing of 16 gives 42.
  field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 10);
  return field;
}

// One file from the open dialog; nothing when cancelled.
std::optional<std::filesystem::path> chooseOne(common::Prompter& prompter, const char* caption, const char* filter,
                                               const std::filesystem::path& folder) {
  common::OpenFilesRequest request;
  request.caption = caption;
  request.filter = filter;
  request.folder = folder;
  const std::optional<common::ChosenFiles> chosen = prompter.chooseFiles(request);
  if (!chosen) return std::nullopt;
  return chosen->files.front();
}

// Only the name is converted to upper case, so the extension must be passed in capitals:
// "liste.csv" matches ".CSV", but nothing would match ".csv".
bool endsWith(const std::string& name, std::string_view extension) {
  return common::right(common::upper(name), static_cast<long>(extension.size())) == extension;
}

}  // namespace

CSVIN_WND::CSVIN_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("CSVIN_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("CSV-Datei einlesen"));
  setHelpTopic(QStringLiteral("CSVIN"));
  setModal(true);

  m_projectPath = pathField(this, "MLE2");
  m_csvPath = pathField(this, "MLE1");
  m_openProject = plainButton(this, "PSHOPENPROJEKT", "Öffnen");
  m_chooseProject = ui::imageButton(this, QStringLiteral("PSHPROJEKT"), ui::DATEI(), QStringLiteral("Dateiauswahl"),
                                    QStringLiteral("Projekt-Datei auswählen"));
  m_openCsv = plainButton(this, "PSHOPENCSVDATEI", "Öffnen");
  m_chooseCsv = ui::imageButton(this, QStringLiteral("PSHCSVDATEI"), ui::DATEI(), QStringLiteral("Dateiauswahl"),
                                QStringLiteral("CSV-Datei auswählen"));
  m_oem = new QCheckBox(QStringLiteral("markiert=ASCII nach ANSI"), this);
  m_oem->setObjectName("CHK1");
  m_utf8 = new QCheckBox(QStringLiteral("markiert= UTF8 nach ANSI"), this);
  m_utf8->setObjectName("CHK2");
  m_loadMap = plainButton(this, "PSHOPENSTRUC", "Strukturdatei öffnen");
  m_saveMap = plainButton(this, "PSHSAVESTRUC", "Strukturdatei speichern");
  m_newName = new QLineEdit(this);
  m_newName->setObjectName("SLE1");
  // Together with EDITCHANGE this admits names of 2 to 8 characters.
  m_newName->setMaxLength(8);
  m_new = ui::imageButton(this, QStringLiteral("PSHNEU"), ui::NEU(), QStringLiteral("Neu"),
                          QStringLiteral("Neues Projekt erstellen"));
  m_run = ui::imageButton(this, QStringLiteral("PSHOK"), ui::OK(), QStringLiteral("Aus&führen"),
                          QStringLiteral("Daten importieren"));
  m_log = plainButton(this, "PSHPROT", "letztes Protokoll");
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("A&bbrechen"),
                             QStringLiteral("Fenster schliessen - Beenden"));
  m_columnCount = ui::valueLabel(this, "TXT102");
  m_rowCount = ui::valueLabel(this, "TXT103");
  m_mapName = ui::valueLabel(this, "TXT104");
  m_linkCount = ui::valueLabel(this, "TXT105");
  m_columnList = new ui::ListView(this);
  m_columnList->setObjectName("LISTVIEW1");
  m_fieldList = new ui::ListView(this);
  m_fieldList->setObjectName("LISTVIEW2");
  // selectedRow takes the first selected row as the only one, which holds because both lists allow
  // a single whole row.
  for (ui::ListView* list : {m_columnList, m_fieldList}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::showGridLines(*list);
    list->viewport()->installEventFilter(this);
  }

  auto* group = new QGroupBox(
      QString::fromUtf8("Spalten der CSV-Import-Datei auf Felder der Prüfling-Datenbank verknüpfen"), this);
  auto* lists = new QGridLayout(group);
  lists->addWidget(ui::fixedLabel(group, "125", "CSV-Datei SpaltenNamen"), 0, 0, 1, 2);
  lists->addWidget(ui::fixedLabel(group, "128", "Felder der Projekt-Datenbank"), 0, 2, 1, 2);
  lists->addWidget(m_columnList, 1, 0, 1, 2);
  lists->addWidget(m_fieldList, 1, 2, 1, 2);
  lists->addWidget(ui::fixedLabel(group, "115", "gefundene Felder im 1. Satz"), 2, 0);
  lists->addWidget(m_columnCount, 2, 1);
  lists->addWidget(ui::fixedLabel(group, "130", "verknüpfte Felder"), 2, 2);
  lists->addWidget(m_linkCount, 2, 3);
  lists->addWidget(ui::fixedLabel(group, "116", "gefundene Datensätze"), 3, 0);
  lists->addWidget(m_rowCount, 3, 1);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(2, 1);

  auto* layout = new QGridLayout(this);
  layout->addWidget(ui::fixedLabel(this, "117", "Projekt"), 0, 0);
  layout->addWidget(m_projectPath, 0, 1, 1, 3);
  layout->addWidget(m_chooseProject, 0, 4);
  layout->addWidget(m_openProject, 0, 5);
  layout->addWidget(ui::fixedLabel(this, "119", "alternativ einen neuen Projektnamen eingeben, dann NEU-Button anklicken"),
                    1, 1, 1, 2);
  layout->addWidget(m_newName, 1, 3);
  layout->addWidget(m_new, 1, 4);
  layout->addWidget(ui::fixedLabel(this, "114", "CSV-Datei"), 2, 0);
  layout->addWidget(m_csvPath, 2, 1, 1, 3);
  layout->addWidget(m_chooseCsv, 2, 4);
  layout->addWidget(m_openCsv, 2, 5);
  layout->addWidget(m_oem, 3, 1);
  layout->addWidget(m_utf8, 3, 2);
  layout->addWidget(group, 4, 0, 1, 6);
  layout->addWidget(m_loadMap, 5, 0, 1, 2);
  layout->addWidget(m_saveMap, 6, 0, 1, 2);
  layout->addWidget(ui::fixedLabel(this, "118", "übernommene Strukturdatei"), 5, 2);
  layout->addWidget(m_mapName, 6, 2);
  layout->addWidget(m_log, 5, 3);
  layout->addWidget(m_run, 5, 4);
  layout->addWidget(m_cancel, 5, 5);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
  resize(780, 560);
  setupLayout();
  switchOffDefaultButtons();

  // Locked until their step is reached: the new button waits for a name, the project's open button
  // and the CSV choice for a table, the CSV file's open button for a chosen file, loading a
  // structure for columns with data, saving one for a changed number of links.
  for (QPushButton* button : {m_openProject, m_openCsv, m_chooseCsv, m_loadMap, m_saveMap, m_new}) {
    button->setEnabled(false);
  }
  connect(m_chooseProject, &QPushButton::clicked, this, &CSVIN_WND::PSHPROJEKT);
  connect(m_new, &QPushButton::clicked, this, &CSVIN_WND::PSHNEU);
  connect(m_chooseCsv, &QPushButton::clicked, this, &CSVIN_WND::PSHCSVDATEI);
  connect(m_loadMap, &QPushButton::clicked, this, &CSVIN_WND::PSHOPENSTRUC);
  connect(m_saveMap, &QPushButton::clicked, this, &CSVIN_WND::PSHSAVESTRUC);
  connect(m_run, &QPushButton::clicked, this, &CSVIN_WND::PSHOK);
  connect(m_log, &QPushButton::clicked, this, &CSVIN_WND::PSHPROT);
  connect(m_openProject, &QPushButton::clicked, this, &CSVIN_WND::PSHOPENPROJEKT);
  connect(m_openCsv, &QPushButton::clicked, this, &CSVIN_WND::PSHOPENCSVDATEI);
  connect(m_cancel, &QPushButton::clicked, this, &CSVIN_WND::PSHCANCEL);
  // The lambda drops the signal's text argument, as EDITCHANGE reads the field itself.
  connect(m_newName, &QLineEdit::textChanged, this, [this] { EDITCHANGE(); });
}

// Defines the columns of both lists and must run before they are filled. The rows built in
// FILLLISTVIEW1 and FILLLISTVIEW2 give their values in exactly this column order.
bool CSVIN_WND::SETUP() {
  m_columnList->CREATELVCOLUMNS({{QStringLiteral("FNr."), QStringLiteral("FNR1"), 4, 2},
                                 {QStringLiteral("CSV-Spalten-Name"), QStringLiteral("FNAME1"), 15, 0},
                                 {QStringLiteral("FNr."), QStringLiteral("FNR2"), 4, 2},
                                 {QStringLiteral("Tabellenfeld"), QStringLiteral("FNAME2"), 9, 0}});
  m_fieldList->CREATELVCOLUMNS({{QStringLiteral("FNr."), QStringLiteral("FNR1"), 4, 2},
                                {QStringLiteral("Feldname"), QStringLiteral("FNAME1"), 9, 0},
                                {QStringLiteral("TYP"), QStringLiteral("TYP"), 4, 2},
                                {QStringLiteral("Lg"), QStringLiteral("LG"), 4, 2}});
  m_run->setEnabled(false);
  m_fieldList->setEnabled(false);
  m_csvPath->clear();
  m_projectPath->clear();
  return true;
}

std::filesystem::path CSVIN_WND::importFolder() const { return context().settings.ImportQuellPath; }

// Counts the raw text, blanks included; PSHNEU trims the name before using it.
void CSVIN_WND::EDITCHANGE() { m_new->setEnabled(m_newName->text().size() > 1); }

// One row per CSV column, in file order, so that a row number in the list is also the index into
// m_links.columns. The double click relies on this. The third and fourth values show the linked
// table field.
void CSVIN_WND::FILLLISTVIEW1() {
  std::vector<ui::ListRow> rows;
  for (std::size_t k = 0; k < m_links.columns.size(); ++k) {
    const common::import::CsvColumn& column = m_links.columns[k];
    rows.push_back({q(common::import::csvColumnNumber(k)), q(column.name), q(column.fieldNumber), q(column.fieldName)});
  }
  m_columnList->rows().setRows(rows);
}

// Row numbers equal the indexes into m_links.fields, as the linking expects. The type is a single
// character code and is turned into a one-letter text.
void CSVIN_WND::FILLLISTVIEW2() {
  std::vector<ui::ListRow> rows;
  for (const common::import::CsvField& field : m_links.fields) {
    rows.push_back({q(field.number), q(field.name), QString(QChar(field.type)), field.length});
  }
  m_fieldList->rows().setRows(rows);
}

// Common end of choosing and creating a project. The path must be in the field before DBFSTRUCTURE
// is called, because that method reads it from there. When the table does not open, the button for
// the CSV choice is left as it was.
void CSVIN_WND::tableChosen(const QString& path) {
  m_projectPath->setPlainText(path);
  m_openProject->setEnabled(true);
  if (DBFSTRUCTURE()) m_chooseCsv->setEnabled(true);
}

void CSVIN_WND::PSHPROJEKT() {
  common::Context& c = context();
  const auto chosen = chooseOne(c.prompter(), "Projekt-Datei auswählen", "*.DBF (*.DBF *.dbf)",
                                platform::findPath(c.folders.data / "Projekt"));
  if (!chosen) return;
  const std::string name = chosen->string();
  // The dialog's filter does not bind the user, who may type another name, so the extension is
  // checked again.
  if (!endsWith(name, ".DBF")) {
    c.prompter().error("", "Falsche Datei " + common::upper(name));
    return;
  }
  tableChosen(q(common::alltrim(name)));
}

// Creates the project table and then goes on as if it had been chosen. A valid name whose file
// exists is refused, so an existing project is not overwritten from here. An invalid name is still
// passed to CREATEDRUCK but never reaches tableChosen. For example " abc1 " becomes "abc1" and the
// file Projekt/abc1.DBF in the data folder.
void CSVIN_WND::PSHNEU() {
  common::Context& c = context();
  const std::string name = common::alltrim(m_newName->text().toStdString());
  const std::filesystem::path file = c.folders.data / "Projekt" / (name + ".DBF");
  if (common::catalog::isValidProjectName(name) && platform::fileExists(file)) {
    c.prompter().information("Datei-Prüfung", "Der Dateiname besteht bereits !");
    return;
  }
  common::catalog::CREATEDRUCK(c.prompter(), c, name);
  QApplication::processEvents();
  // Success is judged by the file being there after the call, not by a return value.
  if (common::catalog::isValidProjectName(name) && platform::fileExists(file)) tableChosen(q(file.string()));
}

// Reads the field list of the chosen table. Link count and fields are reset first, so a table that
// does not open leaves no fields of the previous one in m_links. The table is open only while its
// structure is read, so the import later opens it by path.
bool CSVIN_WND::DBFSTRUCTURE() {
  common::Context& c = context();
  m_links.linkCount = 0;
  m_links.fields.clear();
  // A reference to the shared slot in the context, so that opening and closing act on the slot
  // itself and not on a copy.
  common::TableObject& table = c.tables.D_Server;
  table = common::OPEN_SERVER(c.prompter(), c, m_projectPath->toPlainText().toStdString(), false);
  if (!common::SERVER_OK(table)) return false;
  m_links.fields = common::import::csvFieldList(table->structure());
  common::CLOSE_SERVER(c.prompter(), table);
  FILLLISTVIEW2();
  return true;
}

void CSVIN_WND::PSHCSVDATEI() {
  common::Context& c = context();
  const auto chosen = chooseOne(c.prompter(), "CSV-Datei auswählen",
                                "*.PRJ (*.PRJ *.prj);;*.CSV (*.CSV *.csv);;Alle Dateien (*)", importFolder());
  if (!chosen) return;
  const std::string name = chosen->string();
  if (!endsWith(name, ".CSV")) {
    c.prompter().error("", "Falsche Datei " + common::upper(name));
    return;
  }
  m_csvPath->setPlainText(q(common::alltrim(name)));
  m_openCsv->setEnabled(true);
  // Columns, rows and the buttons working on them are reset before the new file is read. If
  // reading fails, nothing of the previous file can be imported under the new file's name.
  m_columnList->rows().setRows({});
  m_links.columns.clear();
  m_rows.clear();
  m_fieldList->setEnabled(false);
  for (QPushButton* button : {m_run, m_loadMap, m_saveMap}) button->setEnabled(false);
  m_mapName->clear();
  readCsvFile(common::alltrim(name));
}

// Loads the CSV file into m_links.columns and m_rows and unlocks linking. A file that does not
// open ends the method early, with the state PSHCSVDATEI has just cleared.
void CSVIN_WND::readCsvFile(const std::filesystem::path& file) {
  common::Context& c = context();
  common::FileHandle handle = common::BIN_OPEN(c.prompter(), file);
  if (!handle) return;
  const std::optional<std::string> bytes = common::readRest(c.prompter(), *handle);
  // The file is closed before the parsing, so it is not held open while message boxes are waiting.
  handle.reset();
  // A failed read is parsed as empty text and so takes the same path as an empty file, including
  // the counts and messages below.
  const common::norm::CsvProjectFile read = common::norm::readCsvProjectFile(bytes.value_or(""), c.cancel);
  // Resets the flag so that a cancel during this read does not stop a later operation.
  c.cancel = false;
  // The detected encoding only presets the boxes. PSHOK passes on their state at the time of the
  // run, so the user's correction wins.
  if (read.oem) m_oem->setChecked(true);
  if (read.utf8) m_utf8->setChecked(true);
  m_links.columns = common::import::csvColumns(read.columns);
  m_rows = read.rows;
  m_columnCount->setText(QString::number(m_links.columns.size()));
  m_rowCount->setText(QString::number(m_rows.size()));
  for (const std::string& text : common::norm::csvProjectFileBoxes(read)) c.prompter().information("CSV-Datei", text);
  // Linking needs both columns and data. A file with 5 column names and no records shows the
  // counts 5 and 0, but the lists stay locked.
  if (!m_links.columns.empty() && !m_rows.empty()) {
    FILLLISTVIEW1();
    m_fieldList->setEnabled(true);
    m_loadMap->setEnabled(true);
  }
}

std::optional<std::size_t> CSVIN_WND::selectedRow(const ui::ListView* list) const {
  const QModelIndexList selected = list->selectionModel()->selectedRows();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(selected.front().row());
}

// Works on the selected rows of both lists, not on the mouse position. The user selects a row in
// one list and double clicks in the other; VERBINDEN gets both selections, either of which may be
// missing, and decides what happens. The list passed in only serves to detect a click without any
// selection.
void CSVIN_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK(ui::ListView* list) {
  if (list->rows().rowCount() == 0) return;
  if (!selectedRow(list)) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
  } else {
    const std::optional<std::size_t> column = selectedRow(m_columnList);
    const std::optional<std::size_t> field = selectedRow(m_fieldList);
    const common::import::LinkOutcome outcome = common::import::VERBINDEN(m_links, column, field);
    const std::string hint = common::import::linkHint(m_links, outcome, field);
    if (!hint.empty()) context().prompter().information("Hinweis", hint);
    // The redraw replaces all rows, so the column just handled is scrolled back into view.
    if (m_links.changed && column) {
      FILLLISTVIEW1();
      m_columnList->scrollTo(m_columnList->model()->index(static_cast<int>(*column), 0));
    }
  }
  afterLinking();
}

void CSVIN_WND::afterLinking() {
  m_run->setEnabled(m_links.linkCount > 0);
  // The label still holds the count before this click, so it must be compared before it is
  // overwritten. Going from 2 to 3 links makes "3" differ from "2" and unlocks saving.
  if (QString::number(m_links.linkCount) != m_linkCount->text()) m_saveMap->setEnabled(true);
  m_linkCount->setText(QString::number(m_links.linkCount));
}

void CSVIN_WND::PSHOPENSTRUC() {
  common::Context& c = context();
  const auto chosen = chooseOne(c.prompter(), "Strukturdatei öffnen", "*.STU (*.STU *.stu)", importFolder());
  if (!chosen) return;
  const std::filesystem::path file = *chosen;
  // The name shown here is offered again by PSHSAVESTRUC.
  if (endsWith(file.string(), ".STU")) m_mapName->setText(q(common::FILENAME(file.string())));
  // Enters the stored links directly into m_links.columns, matching them against the current
  // table's field names. The result is the number of links applied; without a result, count and
  // buttons stay as they were.
  const std::optional<std::size_t> applied =
      common::import::readColumnMap(c.prompter(), file, m_links.columns, m_links.fieldNames());
  if (!applied) return;
  m_links.linkCount = static_cast<int>(*applied);
  m_linkCount->setText(QString::number(m_links.linkCount));
  FILLLISTVIEW1();
  if (m_links.linkCount > 0) m_run->setEnabled(true);
  // The links now match the stored file, so there is nothing to save until a double click changes
  // their number.
  m_saveMap->setEnabled(false);
}

void CSVIN_WND::PSHSAVESTRUC() {
  common::Context& c = context();
  // Suggests the structure file loaded last, or a default name when none was loaded.
  const QString offered = m_mapName->text().isEmpty() ? QStringLiteral("StrukturCSV.STU") : m_mapName->text();
  const auto file = c.prompter().chooseFile("Struktur speichern", "*.STU (*.STU *.stu);;Alle Dateien (*)",
                                            importFolder() / offered.toStdString(), true);
  if (!file) return;
  m_saveMap->setEnabled(false);
  // The mark is cleared only after a successful write, so after a failed one PSHCANCEL still asks
  // about saving.
  if (common::import::writeColumnMap(c.prompter(), c, *file, m_links.columns)) m_links.changed = false;
}

// Runs the import with what the window currently shows. The log is checked first, and the run does
// not start while another program holds it. An unfinished run returns without opening the log.
void CSVIN_WND::PSHOK() {
  common::Context& c = context();
  // The run writes the log anew: not under a program that shows the last one.
  common::SystemOpenFileProbe probe([](int, int) { QApplication::beep(); });
  if (common::DATEI_OFFEN(c.prompter(), probe, common::import::csvImportLogPath(c), "Protokoll")) return;
  // Locked before the run and not unlocked afterwards, so a second click cannot import the same
  // rows again. Linking or loading a structure enables it again.
  m_run->setEnabled(false);
  // Designated initializers must follow the order in which CsvImportRun declares its members.
  const common::import::CsvImportRun run{.table = m_projectPath->toPlainText().toStdString(),
                                         .csvFile = m_csvPath->toPlainText().toStdString(),
                                         .columns = m_links.columns,
                                         .rows = m_rows,
                                         .oem = m_oem->isChecked(),
                                         .utf8 = m_utf8->isChecked(),
                                         .now = common::texts::localNow()};
  if (!common::import::runCsvProjectImport(c.prompter(), c, run).finished) return;
  m_log->setEnabled(true);
  PSHPROT();
}

// Shows the log of the last run, also one from an earlier session, as it only depends on the file
// being there.
void CSVIN_WND::PSHPROT() {
  common::Context& c = context();
  const std::filesystem::path log = common::import::csvImportLogPath(c);
  if (!platform::fileExists(log)) {
    c.prompter().information("Datei nicht vorhanden", log.string());
    return;
  }
  common::SystemOpenFileProbe probe([](int, int) { QApplication::beep(); });
  // A log that is already open elsewhere is not opened a second time.
  if (common::DATEI_OFFEN(c.prompter(), probe, log, "Protokoll")) return;
  common::CALLEXPLORER(c.prompter(), c, log.string());
}

// Opens a file shown in one of the path fields with the program registered for it. An empty field
// or a file that has since vanished is passed over without a message.
void CSVIN_WND::openInProgram(const QString& text) {
  common::Context& c = context();
  QString path = text;
  // The fields are multi-line text, so line breaks are removed before the text is used as a path.
  path.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  const std::filesystem::path file = path.toStdString();
  if (path.isEmpty() || !platform::fileExists(file)) return;
  common::SystemOpenFileProbe probe([](int, int) { QApplication::beep(); });
  if (common::DATEI_OFFEN(c.prompter(), probe, file)) return;
  common::CALLEXPLORER(c.prompter(), c, file.string());
}

void CSVIN_WND::PSHOPENPROJEKT() { openInProgram(m_projectPath->toPlainText()); }
void CSVIN_WND::PSHOPENCSVDATEI() { openInProgram(m_csvPath->toPlainText()); }

// Leaves the window, asking first when links were changed and not stored. The window closes
// whatever the answer, even when the save dialog is then cancelled.
void CSVIN_WND::PSHCANCEL() {
  common::Context& c = context();
  // Clears a pending cancel request so that it does not reach the next operation using the same
  // context.
  c.cancel = false;
  if (m_links.changed &&
      c.prompter().question("Anfrage",
                            "Sie haben die Verknüpfungsstruktur geändert aber noch nicht gespeichert.\r\n"
                            "Möchten Sie diese jetzt abspeichern ?")) {
    PSHSAVESTRUC();
  }
  done(2);
}

bool CSVIN_WND::eventFilter(QObject* watched, QEvent* event) {
  // The pointer checks cover events that arrive before the constructor has created both lists.
  if (event->type() == QEvent::MouseButtonDblClick && m_columnList && m_fieldList) {
    if (watched == m_columnList->viewport()) LISTVIEWMOUSEBUTTONDOUBLECLICK(m_columnList);
    if (watched == m_fieldList->viewport()) LISTVIEWMOUSEBUTTONDOUBLECLICK(m_fieldList);
  }
  // Unlike a consumed event, the double click still goes on to the base class and the list. The
  // row is already selected by then, because the first press of a double click selects it.
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer
