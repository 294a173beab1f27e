/*
 * Builds the converter window at fixed dialog-unit positions and connects its buttons to the
 * Qt-free data-service functions. SETUP() fills the fields and boxes and has to return true before
 * the window is shown. Enabled and ticked states travel as a map keyed by object name:
 * currentStates() reads them, ds::BUTTONSET decides, applyStates() writes them back. PSHCONNECT()
 * starts the poll timer, which runs until POLL() sees a changed value, an import starts or the
 * window is cancelled. All ways of closing by hand meet in PSHCANCEL(), which either asks running
 * work to stop or closes the tables and the window.
 */
#include "viewer/dataservice/connect_wnd.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QProgressBar>

#include "common/dataservice/connect/bill_check.h"
#include "common/dataservice/connect/data_folder_change.h"
#include "common/dataservice/import/import_closing.h"
#include "common/dataservice/pages/page_reader.h"
#include "common/dataservice/connect/project_generators.h"
#include "common/files/folder_choice.h"
#include "common/programs/outside_programs.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "ui/caption_width.h"
#include "ui/dialog_units.h"
#include "ui/figure_label.h"
#include "ui/fixed_form.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/window_position.h"
#include "viewer/dataservice/head_db_wnd.h"
#include "viewer/edition/edition_switch.h"

namespace viewer {
namespace {

namespace ds = common::dataservice;
namespace fs = std::filesystem;

constexpr int kPollInterval = 4000;  // ms

// A value field: centred, framed, on white.
QLabel* valueField(QWidget* parent, const char* name, const QRect& place) {
  QLabel* field = ui::whiteField(parent, QString::fromLatin1(name), Qt::AlignCenter);
  field->setGeometry(place);
  return field;
}

// Widens a control that is too narrow for its caption: a check box to the left (its box stays on the right),
// anything else about its centre.
void fitCaption(QWidget* control, bool growLeft = false) {
  // Only a positive shortfall moves anything; a control that is wide enough keeps its place. With
  // 11 pixels missing, a centred caption moves its left edge by 5 and its right edge by 6, so the
  // odd pixel is not lost; with growLeft the left edge moves by the full 11 and the right edge
  // stays, which keeps the boxes aligned in their column.
  const int missing = ui::captionWidth(*control) - control->width();
  if (missing <= 0) return;
  QRect place = control->geometry();
  place.setLeft(place.left() - (growLeft ? missing : missing / 2));
  if (!growLeft) place.setRight(place.right() + missing - missing / 2);
  control->setGeometry(place);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place, bool framed = true) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(name);
  caption->setAlignment(Qt::AlignCenter);
  if (framed) caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  caption->setGeometry(place);
  fitCaption(caption);
  return caption;
}

// A check box with its text left of the box, right-aligned.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QString& tip, const QRect& place) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setLayoutDirection(Qt::RightToLeft);
  box->setToolTip(tip);
  box->setGeometry(place);
  fitCaption(box, true);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip, const QRect& place) {
  QPushButton* push = ui::imageButton(parent, name, QIcon(), text, tip);
  push->setGeometry(place);
  fitCaption(push);
  return push;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

CONNECT_WND::CONNECT_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Connect_wnd"), ui::FilterKind::EscOnly) {
  setWindowTitle(QStringLiteral("QOR-Connect Ravavezur"));
  setHelpTopic(QStringLiteral("ConnectC"));
  setModal(true);
  m_poll.setInterval(kPollInterval);
  connect(&m_poll, &QTimer::timeout, this, &CONNECT_WND::POLL);
  buildControls();
  setupLayout();
  ui::centreOnScreen(*this);
  routeCloseToCancel();
  // The default starter; setStarter() may replace it at any time before PSHZIELPFAD() hands it to
  // the folder switch.
  m_start = [this] { return startMainProgram(this->context()); };
}

// The object names given here and in the two builders below are more than labels: findChild()
// looks controls up by them, and currentStates() picks out the controls to lock by the prefixes
// PSH and CHK. Renaming a control therefore means changing its lookups as well, and a button
// without the PSH prefix would stay enabled during a run.
void CONNECT_WND::buildControls() {
  m_folder = valueField(this, "TXT101", ui::dialogUnits(6, 6, 327, 12));
  connect(button(this, "PSHEXPLORER", QStringLiteral("Download-Explorer"), {}, ui::dialogUnits(6, 18, 94, 12)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHEXPLORER);
  connect(button(this, "PSHDLPFAD", QStringLiteral("Download-Ordner wählen"), {}, ui::dialogUnits(240, 18, 93, 12)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHDLPFAD);
  buildOptionBoxes();
  buildRunControls();

  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui::showGridLines(*m_list);
  m_list->setGeometry(ui::dialogUnits(6, 264, 327, 111));
  std::vector<ui::ListColumn> columns;
  // The column names matter as much as the captions: later code reads the cells by name, such as
  // DATEI for the double-click and RECNO and TOTAL during an import.
  for (const auto& c : ds::fileListColumns()) columns.push_back({text(c.caption), text(c.name), c.width, c.alignment});
  m_list->CREATELVCOLUMNS(columns);
  connect(m_list, &QAbstractItemView::doubleClicked, this, &CONNECT_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK);

  auto* cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                                 QStringLiteral("Fenster schließen - Beenden"), false);
  cancel->setGeometry(ui::dialogUnits(306, 381, 27, 25));
  connect(cancel, &QPushButton::clicked, this, &CONNECT_WND::PSHCANCEL);
  ui::fitFixedForm(*this, {cancel}, ui::dialogUnits(0, 0, 341, 413).size());
}

// The group box is a sibling of the controls, not their parent. Being created first it lies
// beneath them, and their rectangles stay in window coordinates; the same holds for
// buildRunControls().
void CONNECT_WND::buildOptionBoxes() {
  (new QGroupBox(QStringLiteral("QOR-Connect Parameter"), this))->setGeometry(ui::dialogUnits(6, 36, 327, 68));
  const QList<QCheckBox*> boxes = {
      checkBox(this, "CHK1", QStringLiteral("markiert = nur geänderte JSon-Objekte laden"),
               QStringLiteral("Update Download -  markiert = nur die geänderten Objekte laden, sonst alle Daten holen"),
               ui::dialogUnits(20, 49, 160, 11)),
      checkBox(this, "CHK2", QStringLiteral(" markiert = Backup vor neuem Download"),
               QStringLiteral("markiert = immer ein Backup der vorherigen Daten durchführen"),
               ui::dialogUnits(20, 61, 160, 11)),
      checkBox(this, "CHK3", QStringLiteral(" markiert = automatisierter QOR-Download"),
               QStringLiteral("markiert = QOR-Download - Ablauf automatisiert durchführen"),
               ui::dialogUnits(20, 73, 160, 11)),
      checkBox(this, "CHK4", QStringLiteral(" markiert = alle verfügbaren Daten herunterladen"),
               QStringLiteral("markiert = alle verfügbaren Daten, nicht nur QOR, herunterladen"),
               ui::dialogUnits(13, 86, 167, 11))};
  // Connected to clicked and not to toggled, because clicked comes from the user while
  // setChecked() does not emit it. SETUP() and applyStates() can thus set ticks without running
  // BUTTONCLICK() for them.
  for (QCheckBox* box : boxes) connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  auto* connectButton =
      button(this, "PSHCONNECT", QStringLiteral("QOR-Connect ausführen"), {}, ui::dialogUnits(233, 49, 93, 18));
  connect(connectButton, &QPushButton::clicked, this, &CONNECT_WND::PSHCONNECT);
  auto* picture = new QLabel(this);
  picture->setObjectName("138");
  picture->setAlignment(Qt::AlignCenter);
  picture->setGeometry(ui::dialogUnits(193, 69, 133, 32));
  // The pixmap is requested as a square of the label's height, so the geometry must already be set
  // at this point.
  picture->setPixmap(ui::namedIcon(QStringLiteral("QORConnect")).pixmap(picture->height(), picture->height()));
}

void CONNECT_WND::buildRunControls() {
  (new QGroupBox(QStringLiteral("QOR-Ravavezur Parameter"), this))->setGeometry(ui::dialogUnits(6, 104, 327, 160));
  m_dataPath = valueField(this, "TXT108", ui::dialogUnits(13, 116, 313, 13));
  connect(button(this, "PSHZIELPFAD", QStringLiteral("anderer Zielpfad"), QStringLiteral("wechselt den Datenpfad"),
                 ui::dialogUnits(13, 129, 67, 12)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHZIELPFAD);
  const QString backupTip = QStringLiteral("Backup der aktuellen Daten vor dem Download");
  QList<QCheckBox*> boxes = {
      checkBox(this, "CHK5", QStringLiteral("Kapitel 99 einlesen"),
               QStringLiteral("liest auch die Daten von Kapitel 99 in den Viewer"), ui::dialogUnits(93, 135, 80, 12)),
      checkBox(this, "CHK7", QStringLiteral("GH-Daten übernehmen"), QStringLiteral("GH-Verknüpfungen direkt mit übernehmen"),
               ui::dialogUnits(80, 147, 93, 13)),
      checkBox(this, "CHK6", QStringLiteral("QOR-Backup ausführen"), backupTip, ui::dialogUnits(80, 160, 93, 12)),
      checkBox(this, "CHK9", QStringLiteral("nur Stücklisten-Artikel"), backupTip, ui::dialogUnits(80, 172, 93, 12)),
      checkBox(this, "CHK8", QStringLiteral("Stücklisten Fehler korrigieren"), backupTip, ui::dialogUnits(60, 184, 113, 12)),
      checkBox(this, "CHK10", QStringLiteral("lange LeistungsPositionsNummer"), backupTip, ui::dialogUnits(46, 196, 127, 13)),
      checkBox(this, "CHK20", QStringLiteral("Header mit Datei 'Version'  vergleichen"),
               QStringLiteral("vergleicht bei jeder JSon-Datei nach dem ersten Objekt die TAGS mit den Einträgen in 'Version'"),
               ui::dialogUnits(33, 215, 140, 12))};
  for (QCheckBox* box : boxes) connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  // Locked from the start. CHECKBOX20() looks at the tick alone, and SETUP() leaves this box out,
  // so it begins unticked.
  findChild<QCheckBox*>("CHK20")->setEnabled(false);
  label(this, "TXT4", QStringLiteral("Version"), ui::dialogUnits(186, 135, 34, 12));
  // The fields whose pointer is dropped here are reached by name when needed: an import run writes
  // its status to TXT204 and its counters to TXT109 and TXT110.
  valueField(this, "TXT103", ui::dialogUnits(220, 135, 66, 12));
  m_package = valueField(this, "TXT104", ui::dialogUnits(286, 135, 40, 12));
  valueField(this, "TXT204", ui::dialogUnits(186, 153, 140, 13));
  label(this, "TXT12", QStringLiteral("Fehler"), ui::dialogUnits(13, 160, 40, 12), false);
  valueField(this, "TXT107", ui::dialogUnits(13, 172, 40, 12));
  auto* bar = new QProgressBar(this);
  bar->setObjectName("BAR1");
  bar->setTextVisible(false);
  bar->setStyleSheet(QStringLiteral("QProgressBar { background: blue; } QProgressBar::chunk { background: green; }"));
  bar->setGeometry(ui::dialogUnits(186, 172, 140, 6));
  label(this, "TXT7", QStringLiteral("gelesen JSon"), ui::dialogUnits(186, 184, 47, 12));
  label(this, "TXT8", QStringLiteral("Referenz"), ui::dialogUnits(240, 184, 40, 12));
  label(this, "TXT9", QStringLiteral("Artikel"), ui::dialogUnits(286, 184, 40, 12));
  valueField(this, "TXT102", ui::dialogUnits(186, 196, 47, 13));
  valueField(this, "TXT109", ui::dialogUnits(240, 196, 40, 13));
  valueField(this, "TXT110", ui::dialogUnits(286, 196, 40, 13));
  connect(button(this, "PSHQOR", QStringLiteral("nur QOR-Daten generieren"), QStringLiteral("QOR-Daten generieren und prüfen"),
                 ui::dialogUnits(186, 215, 94, 18)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHQOR);
  connect(button(this, "PSHGHIMPORT", QStringLiteral("nur GH"), QStringLiteral("GH-Daten nachträglich importieren"),
                 ui::dialogUnits(286, 215, 40, 18)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHGHIMPORT);
  label(this, "TXT6", QStringLiteral("Letzter Download"), ui::dialogUnits(13, 233, 80, 13));
  m_lastChange = valueField(this, "TXT106", ui::dialogUnits(93, 233, 80, 13));
  label(this, "TXT5", QStringLiteral("Letzte Konvertierung"), ui::dialogUnits(13, 246, 80, 12));
  m_lastConversion = valueField(this, "TXT105", ui::dialogUnits(93, 246, 80, 12));
  connect(button(this, "PSHMETASTAMM", QStringLiteral("VUZE Artikelstamm kompl. generieren"),
                 QStringLiteral("Erzeugt separat den kompletten VUZE-Artikelstamm, GH-Bauzeiten, GH-Referenzen"),
                 ui::dialogUnits(186, 240, 140, 18)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHMETASTAMM);
  connect(button(this, "PSHHEADERDB", QStringLiteral("DB-Feld-Verknüpfung"),
                 QStringLiteral("verknüpft die JSON-Header mit dem Header der DBase-datenbank"), ui::dialogUnits(6, 381, 120, 12)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHHEADERDB);
  connect(button(this, "PSHEXTPRJ", QStringLiteral("Externe Projekte generieren"), {}, ui::dialogUnits(153, 381, 93, 12)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHEXTPRJ);
  connect(button(this, "PSHCOPYSETUP", QStringLiteral("DB's in INNO-Setup-Pfad kopieren"),
                 QStringLiteral("kopiert die generierten QOR-DB's in den INNO-Setup-Pfad"), ui::dialogUnits(6, 393, 120, 13)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHCOPYSETUP);
  connect(button(this, "PSHSTCKL", QStringLiteral("Stückliste separat prüfen"), {}, ui::dialogUnits(153, 393, 93, 13)),
          &QPushButton::clicked, this, &CONNECT_WND::PSHSTCKL);
}

// Everything is loaded by one call of ds::connectSetup(), which also fills m_lists; the rest only
// carries the result into the controls. When it refuses, the fields, boxes and list are left
// untouched and the caller must not show the window.
bool CONNECT_WND::SETUP() {
  common::Context& c = context();
  // Set before the first call that receives m_lists, so that work done through the lists can keep
  // the window responsive.
  m_lists.pumpEvents = [] { QApplication::processEvents(); };
  ds::ConnectSetup setup;
  const bool shown = ds::connectSetup(c.prompter(), c, "QOR-Connect Ravavezur", m_lists, setup);
  // Taken over before the early return, so the member is set on both outcomes. closeConnect() gets
  // it back when the window closes.
  m_oldDownload = setup.oldDownload;
  if (!shown) return false;
  m_folder->setText(text(setup.settings.downloadFolder));
  m_program = setup.settings.program;
  findChild<QPushButton*>("PSHCONNECT")->setStatusTip(text(m_program));
  m_dataPath->setText(text(setup.dataPath));
  m_longNumbers = setup.settings.longNumbers;
  m_lastConversion->setText(text(setup.dtUpdate));
  m_lastChange->setText(text(setup.settings.lastChange));
  m_package->setText(text(m_lists.package));
  // CHK1, CHK2, CHK4, CHK7 and CHK10 follow what the set-up returned; CHK3 always starts unticked,
  // and CHK5, CHK6 and CHK9 always start ticked. CHK8 and CHK20 are missing from the table and
  // keep the unticked state they were built with.
  const std::pair<const char*, bool> ticks[] = {{"CHK1", setup.settings.update}, {"CHK2", setup.settings.backup},
                                                {"CHK3", false},                 {"CHK4", setup.settings.allData},
                                                {"CHK10", m_longNumbers},        {"CHK5", true},
                                                {"CHK6", true},                  {"CHK7", setup.suppliersTicked},
                                                {"CHK9", true}};
  for (const auto& [name, on] : ticks) findChild<QCheckBox*>(name)->setChecked(on);
  // Outside maintainer mode these buttons are hidden, not deleted, so findChild() and
  // currentStates() still find them and the state map stays the same in both modes.
  if (!c.settings.maintainerMode) {
    for (const char* name : {"PSHHEADERDB", "PSHCOPYSETUP", "PSHSTCKL", "PSHMETASTAMM", "PSHEXTPRJ"}) {
      findChild<QPushButton*>(name)->hide();
    }
  }
  showFileRows(setup.rows);
  // Must come after the ticks are set: applyStates() writes ticks as well as enabled states, so a
  // snapshot taken earlier would undo them. From the set-up only the enabled part is merged in,
  // and controls it does not name keep their present state.
  ds::ControlStates states = currentStates();
  for (const auto& [name, state] : setup.buttons) states[name].enabled = state.enabled;
  applyStates(states);
  return true;
}

void CONNECT_WND::showFileRows(const std::vector<ds::ViewRow>& rows) {
  std::vector<ui::ListRow> shown;
  for (const auto& row : rows) {
    ui::ListRow cells;
    for (const auto& cell : row) cells.push_back(text(cell));
    shown.push_back(cells);
  }
  m_list->FILLLISTVIEW(shown);
}

// Collects the buttons, the check boxes and the file list. The rfind(prefix, 0) tests ask whether
// the name starts with the prefix: "PSHQOR" gives 0 and is kept, "TXT104" gives npos and is
// skipped. For a control that is not a check box, ticked is false.
ds::ControlStates CONNECT_WND::currentStates() const {
  ds::ControlStates states;
  for (QWidget* control : findChildren<QWidget*>()) {
    const std::string name = control->objectName().toStdString();
    if (name.rfind("PSH", 0) != 0 && name.rfind("CHK", 0) != 0 && name != "LISTVIEW1") continue;
    auto* box = qobject_cast<QCheckBox*>(control);
    states[name] = {control->isEnabled(), box && box->isChecked()};
  }
  return states;
}

void CONNECT_WND::applyStates(const ds::ControlStates& states) {
  for (const auto& [name, state] : states) {
    QWidget* control = findChild<QWidget*>(QString::fromStdString(name));
    // Names without a control are passed over. PSHCANCEL is in the snapshot too but is never
    // changed here, since the user needs it to stop a run while the other controls are locked.
    if (!control || name == "PSHCANCEL") continue;
    control->setEnabled(state.enabled);
    if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(state.ticked);
  }
}

// Gathers the facts anew on each call, because the row selection, the page files on disk and the
// supplier list may have changed since the last one, and then lets ds::BUTTONSET turn them and the
// present states into the new ones. Import runs call this through their desk, and readPageHeader()
// through its options.
void CONNECT_WND::BUTTONSET(bool enable) {
  common::Context& c = context();
  ds::ButtonSetInputs in;
  in.rowSelected = m_list->selectionModel() && m_list->selectionModel()->hasSelection();
  in.serviceMode = c.settings.maintainerMode;
  // An empty program path counts as not existing and is not looked up on disk.
  in.programExists = !m_program.empty() && platform::fileExists(m_program);
  // The page files are sought in the folder shown in the field, trimmed of blanks, while the
  // version page is sought in the context's download folder.
  in.pages = ds::pageFilesIn(common::alltrim(m_folder->text().toStdString()));
  in.versionPage = ds::versionPageIn(c.folders.download);
  in.package = m_lists.package;
  in.suppliersEmpty = m_lists.suppliers.empty();
  applyStates(ds::BUTTONSET(currentStates(), enable, in));
}

bool CONNECT_WND::CHECKBOX20() const { return findChild<QCheckBox*>("CHK20")->isChecked(); }

void CONNECT_WND::PSHHEADERDB() {
  // The editor gets a callback instead of the window itself, so it can have page headers read
  // without knowing CONNECT_WND. The callback captures this window, which outlives the editor
  // because exec() returns before the editor leaves scope.
  HEAD_DB_WND editor(this, context(), m_longNumbers, [this](const fs::path& page) { return readPageHeader(page); });
  if (editor.SETUP()) editor.exec();
}

common::StringList CONNECT_WND::readPageHeader(const fs::path& page) {
  common::Context& c = context();
  ds::PageReadOptions options;
  options.headerOnly = true;
  options.metaStamm = true;  // a page whose first object gives no keys is read through, but nothing is stored
  options.compareHeader = CHECKBOX20();
  options.clipboard = [](const std::string& report) { QGuiApplication::clipboard()->setText(text(report)); };
  options.enableControls = [this] { BUTTONSET(true); };
  // The keys are kept in m_header as well as returned, so LESE_AHEADER() can serve them later;
  // each read replaces the keys of the page before, even when it yields none.
  m_header = ds::JSON2ARRAYS_3(c.prompter(), c, m_lists, page, options, {}).header;
  return m_header;
}

void CONNECT_WND::BUTTONCLICK(QCheckBox* box) {
  // The box is locked while its click is handled, so a second click cannot come in between if the
  // handler shows a message or takes time.
  box->setEnabled(false);
  ds::optionBoxClicked(context().prompter(), context(), box->objectName().toStdString(), box->isChecked(), m_longNumbers);
  box->setEnabled(true);
}

// The poll starts before the downloader is launched. Calling start() on a timer that already runs
// begins its interval anew, so the first check comes one full interval after the latest click.
void CONNECT_WND::PSHCONNECT() {
  m_poll.start();
  common::Context& c = context();
  common::startOutsideProgram(c.prompter(), c, m_program);
}

// Compares the text before and after the update, both as the field holds them. If the field reads
// the same afterwards, the timer goes on; if it differs, the new value is already on display and
// the timer stops. A change is thus noticed after about 4 s at the latest while the event loop is
// free.
void CONNECT_WND::POLL() {
  const QString kept = m_lastChange->text();
  m_lastChange->setText(text(ds::polledLastChange(context())));
  if (m_lastChange->text() != kept) m_poll.stop();
}

// Whatever FOLDER returns is shown and stored at once. Afterwards only PSHQOR is judged anew, by
// whether the folder holds the description pages; the other controls wait for the next
// BUTTONSET().
void CONNECT_WND::PSHDLPFAD() {
  common::Context& c = context();
  const std::string start = common::alltrim(m_folder->text().toStdString());
  const std::string chosen = common::FOLDER(c.prompter(), start).string();
  m_folder->setText(text(chosen));
  ds::storeDownloadFolder(c, chosen);
  findChild<QPushButton*>("PSHQOR")->setEnabled(ds::pageFilesIn(chosen).descriptions);
}

void CONNECT_WND::PSHEXPLORER() {
  common::Context& c = context();
  common::CALLEXPLORER(c.prompter(), c, ds::explorerFolder(m_folder->text().toStdString(), c).string());
}

// Copies nothing: the button merely shows the notice.
void CONNECT_WND::PSHCOPYSETUP() {
  context().prompter().information("Hinweis", "Der Vorgang wurde nach QORService ausgelagert.");
}

void CONNECT_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK() {
  common::Context& c = context();
  const int row = m_list->currentRow();
  // A negative row means that the list has no current row, for instance when it is empty.
  if (row < 0) {
    c.prompter().information("Hinweis", "Fehlerhaftes Objekt, erneut auswählen.");
    return;
  }
  // Rows are recognised by their DATEI cell, not by position, so the order of the list does not
  // matter. Other files are ignored without a message, and an empty counter text opens no box.
  if (m_list->value(row, QStringLiteral("DATEI")).toString() != QStringLiteral("supplier_shortcut")) return;
  const std::string counters = ds::supplierCountersText(c.prompter(), c);
  if (!counters.empty()) c.prompter().information("Info GH", counters);
}

void CONNECT_WND::PSHZIELPFAD() {
  common::Context& c = context();
  // Stays NotStarted unless ds::PSHZIELPFAD calls back with a folder, so a change that is given up
  // before that point leaves this window open.
  EditionSwitch result = EditionSwitch::NotStarted;
  ds::PSHZIELPFAD(c.prompter(), c, Clock::now(), [&](const fs::path& folder) {
    result = PFADWECHSEL(c, folder.string(), Clock::now(), m_start);
  });
  // This instance gives way only once the new one has started. On every other result the tables
  // stay open and the user can go on working here.
  if (result != EditionSwitch::Started) return;
  ds::closeConnect(c, m_oldDownload);
  // The same result code as in PSHCANCEL(); it differs from QDialog's Rejected (0) and Accepted
  // (1).
  done(2);
  // Queued, so that the shell begins its exit from the event loop after this slot has returned,
  // not while the slot is still on the call stack. Without a shell only this window closes.
  if (QWidget* shell = ui::GETSHELL(this)) QMetaObject::invokeMethod(shell, "FILEEXIT", Qt::QueuedConnection);
}

void CONNECT_WND::PSHSTCKL() {
  common::Context& c = context();
  ds::BillCheckOptions options;
  options.correct = findChild<QCheckBox*>("CHK8")->isChecked();
  // A false result ends the action here, without the question about the pre-texts; COPYVORTEXT
  // runs only after a yes.
  if (!ds::checkBillOfMaterialSeparately(c.prompter(), c, options)) return;
  if (c.prompter().question("Stücklistenprüfung beendet", "Soll die Übernahme der Kurz-Vortexte fortgesetzt werden ?")) {
    ds::COPYVORTEXT(c.prompter(), c, [] { QApplication::beep(); });
  }
}

void CONNECT_WND::PSHEXTPRJ() {
  auto* self = findChild<QPushButton*>("PSHEXTPRJ");
  // Locked until the generators are done, so they cannot be started twice from this button. It is
  // unlocked whether or not there is a log to open.
  self->setEnabled(false);
  common::Context& c = context();
  if (const std::optional<fs::path> log = ds::generateProjects(c.prompter(), c)) {
    common::CALLEXPLORER(c.prompter(), c, log->string());
  }
  self->setEnabled(true);
}

// Has two outcomes. While a page is read or a run works, it only sets the context's cancel flag
// and leaves the window open, as the work still uses m_lists and the controls. Otherwise it closes
// the tables before the window. The poll ends in both cases, so after a cancelled run it takes
// PSHCONNECT() to start it again.
void CONNECT_WND::PSHCANCEL() {
  m_poll.stop();
  common::Context& c = context();
  if (m_pageBeingRead || m_lists.running) {
    c.cancel = true;
    // Cleared here, so after a mere page read the next press closes the window; as long as
    // m_lists.running holds, a further press asks for the cancel again.
    m_pageBeingRead = false;
    return;
  }
  ds::closeConnect(c, m_oldDownload);
  done(2);
}

// QDialog would close on Esc at once, even in the middle of a run; this sends Esc through the same
// check as the button.
void CONNECT_WND::reject() { PSHCANCEL(); }

}  // namespace viewer
