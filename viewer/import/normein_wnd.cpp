/*
 * Collects what an import run needs (files, mode, supplier, options), starts the run and shows its
 * progress and results. The choices live in m_state, not in the controls: a handler passes the
 * user's action to m_state, then renderState copies the state back into the window, with
 * m_rendering muting the signals this sets off. build creates the controls, placeControls gives
 * them their places, and SETUP must fill the state before the dialog is shown. PSHOK runs the
 * import on the GUI thread, and processEvents lets a click on the cancel button through meanwhile.
 */
#include "viewer/import/normein_wnd.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <cmath>

#include "common/import/run/import_routing.h"
#include "common/strings/date_conversion.h"
#include "common/tables/table_objects.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"
#include "ui/window_position.h"
#include "viewer/import/eindat_wnd.h"
#include "viewer/import/rohin_wnd.h"
#include "viewer/shell/shell_window.h"

namespace viewer {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Line breaks of the state's texts (CR LF) as the labels show them.
QString shownText(const std::string& text) { return q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

struct Place {
  int number;
  int x, y, width, height;
};

}  // namespace

// m_state is a member and so is constructed after both bases: DialogImportHost may keep what it is
// given but must not use it in its constructor. The lambda lets the state open the supplier editor
// without knowing the window.
NORMEIN_WND::NORMEIN_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("NormEin_wnd"), ui::FilterKind::EscOnly),
      common::import::DialogImportHost(context, m_state),
      m_state(context, [this](bool newEntry, bool four) { openSupplierEditor(newEntry, four); }) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Daten-Einlese-Fenster"));
  setHelpTopic(QStringLiteral("Norm_Ein"));
  setModal(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowSystemMenuHint, false);
  // The order matters: placeControls measures the captions that build has set, centring needs the
  // final size, and renderState looks the controls up by number.
  build();
  placeControls();
  setupLayout();
  switchOffDefaultButtons();
  ui::centreOnScreen(*this);
  renderState();
}

// Null for an unknown number, where m_controls[number] would add an empty entry.
QWidget* NORMEIN_WND::control(int number) const {
  const auto found = m_controls.find(number);
  return found == m_controls.end() ? nullptr : found->second;
}

void NORMEIN_WND::build() {
  // Gives a control its number as object name and enters it twice: in m_form for the layout, in
  // m_controls for access by number.
  const auto place = [this](QWidget* widget, int number, int x, int y, int width, int height) {
    widget->setObjectName(QString::number(number));
    m_form.push_back({widget, QRect(x, y, width, height)});
    m_controls[number] = widget;
  };
  const auto label = [this](const char* text, int x, int y, int width, int height) {
    auto* caption = new QLabel(QString::fromUtf8(text), this);
    m_form.push_back({caption, QRect(x, y, width, height)});
    return caption;
  };
  const auto value = [this, &place](int number, int x, int y, int width, int height, Qt::Alignment alignment) {
    auto* field = new QLabel(this);
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setAutoFillBackground(true);
    field->setStyleSheet(QStringLiteral("background-color: #fffbe6;"));
    place(field, number, x, y, width, height);
  };

  // Created before the buttons they surround: all are children of the window and later siblings
  // lie on top, so a box created last would cover its buttons.
  auto* modes = new QGroupBox(QStringLiteral("Welche Daten sollen importiert werden ?"), this);
  place(modes, 104, 386, 6, 147, 129);
  auto* frame = new QGroupBox(this);
  place(frame, 110, 400, 55, 133, 61);

  auto* files = new QListWidget(this);
  place(files, 100, 6, 141, 507, 37);
  label("Dateiauswahl", 460, 178, 53, 12);
  label("Doppelklick auf Dateizeile zeigt den Inhalt der ersten vier Sätze der Datei", 213, 178, 247, 11);
  auto* pdf = new QPushButton(QStringLiteral("Beschreibung als PDF"), this);
  place(pdf, 101, 13, 116, 87, 13);
  auto* suppliers = new QComboBox(this);
  place(suppliers, 102, 220, 30, 153, 14);
  label("Artikel-Lieferant wählen", 220, 18, 153, 12);
  auto* editor = new QPushButton(QString::fromUtf8("Artikel-Lieferanten anlegen/ändern"), this);
  place(editor, 103, 220, 123, 153, 12);

  const Place radios[] = {{105, 413, 18, 113, 12}, {106, 413, 30, 113, 13}, {107, 420, 116, 106, 13}, {108, 413, 61, 113, 12}};
  const char* const radioTexts[] = {"Leistungspositonen", "zusätzliche VUZE-GH-Daten", "nur Artikel-Preisübernahme",
                                    "Original GH-Daten verknüpfen"};
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(radioTexts[i]), this);
    // The state alone decides the mode. Under Qt's exclusivity the checked button of a group
    // cannot be unchecked by setChecked(false), so renderState could not show a state without a
    // mode.
    radio->setAutoExclusive(false);
    radio->setLayoutDirection(Qt::RightToLeft);
    place(radio, radios[i].number, radios[i].x, radios[i].y, radios[i].width, radios[i].height);
    connect(radio, &QRadioButton::clicked, this, [this, number = radios[i].number] {
      if (m_rendering) return;
      m_state.buttonClicked(number);
      renderState();
    });
  }
  const Place boxes[] = {{109, 413, 43, 113, 12}, {111, 406, 86, 120, 12}, {117, 253, 196, 140, 13},
                         {118, 293, 209, 100, 12}, {119, 253, 221, 140, 12}};
  const char* const boxTexts[] = {"Artikel aus DXL-Stamm bilden", "mit VUZE-GH Kürzel verknüpfen",
                                  "Dateiformat = ASCII / markiert = ANSI", "Zeichenfehler Anzeige ein",
                                  "DATANORM Feld-Fehler-Abbruch ein"};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(boxTexts[i]), this);
    if (boxes[i].number != 119) box->setLayoutDirection(Qt::RightToLeft);
    place(box, boxes[i].number, boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    // toggled also fires when renderState sets the box, hence the m_rendering test. The tick is
    // stored before buttonClicked, so that the state decides on the new value.
    connect(box, &QCheckBox::toggled, this, [this, number = boxes[i].number](bool on) {
      if (m_rendering) return;
      m_state.setTicked(number, on);
      m_state.buttonClicked(number);
      renderState();
    });
  }
  auto* code = new QLineEdit(this);
  code->setMaxLength(3);
  place(code, 112, 493, 98, 33, 12);
  // textEdited reports only the user's typing, so setText does not call this again. But setText
  // moves the cursor to the end: after typing a in front of BC it would jump from 1 to 3 without
  // the restore.
  connect(code, &QLineEdit::textEdited, this, [this, code](const QString& text) {
    const int cursor = code->cursorPosition();
    code->setText(text.toUpper());
    code->setCursorPosition(cursor);
    m_state.vuzeCode = code->text().toStdString();
  });

  struct ButtonForm {
    int number;
    const char* name;
    QIcon icon;
    const char* text;
    const char* tip;
    int x, y, width, height;
  };
  const ButtonForm buttons[] = {
      {113, "PSHDATEI", ui::DATEI(), "&Dateiauswahl", "einzulesende Dateien auswählen", 513, 141, 27, 25},
      {114, "PSHDEL", ui::DELETE(), "Ent&fernen", "Dateien aus Listbox entfernen", 513, 166, 27, 24},
      {115, "PSHCANCEL", ui::RAUS(), "A&bbrechen", "Einlesen abbrechen", 513, 258, 27, 25},
      {116, "PSHPROTOKOLL", ui::DOC(), "Protokoll", "Einlese-Protokoll ausgeben", 513, 227, 27, 25},
      {120, "PSHOK", ui::OK(), "&Einlesen", "Dateien einlesen", 513, 196, 27, 25},
  };
  for (const ButtonForm& form : buttons) {
    QPushButton* button = ui::imageButton(this, QString::fromLatin1(form.name), form.icon, QString::fromUtf8(form.text),
                                          QString::fromUtf8(form.tip), false);
    // Entered here rather than through place, which would set the number as object name.
    m_form.push_back({button, QRect(form.x, form.y, form.width, form.height)});
    m_controls[form.number] = button;
  }
  auto* register_ = new QPushButton(QStringLiteral("Bereits eingelesene\nDateien anzeigen"), this);
  place(register_, 121, 140, 209, 80, 24);
  auto* empty = new QPushButton(QString::fromUtf8("Bereits eingelesene\nDatenbanken löschen"), this);
  place(empty, 122, 140, 258, 80, 25);
  auto* comparison = new QPushButton(QStringLiteral("GH-Preisvergleich"), this);
  place(comparison, 123, 266, 270, 80, 13);
  auto* bar = new QProgressBar(this);
  bar->setRange(1, 100);
  bar->setTextVisible(false);
  place(bar, 124, 406, 252, 87, 12);

  auto* help = new QLabel(QStringLiteral("Hilfe mit F1-Taste"), this);
  QFont helpFont = ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 10);
  helpFont.setBold(true);
  help->setFont(helpFont);
  help->setStyleSheet(QStringLiteral("color: #0000c0;"));
  place(help, 140, 6, 104, 100, 12);

  const Place counts[] = {{141, 93, 209, 40, 12}, {142, 93, 221, 40, 12}, {143, 93, 233, 40, 13},
                          {144, 93, 246, 40, 12}, {145, 93, 258, 40, 12}, {147, 93, 270, 40, 13}};
  for (const Place& count : counts) value(count.number, count.x, count.y, count.width, count.height, Qt::AlignHCenter);
  label("Leistungstexte", 6, 209, 87, 12);
  label("Materialverknüpfungen", 6, 221, 87, 12);
  label("Bauzeiten", 6, 233, 87, 13);
  label("Referenzen", 6, 246, 87, 12);
  label("Artikel-Stammdaten", 6, 258, 87, 12);
  label("Rohstoff-Sätze", 6, 270, 87, 13);
  value(146, 6, 6, 194, 86, Qt::AlignLeft);
  // Replaces the vertical centring that value adds to its alignment; the information text can run
  // over several lines and starts at the top.
  static_cast<QLabel*>(m_controls[146])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  static_cast<QLabel*>(m_controls[146])->setWordWrap(true);
  label("Information", 133, 92, 67, 12);
  const Place figures[] = {{148, 453, 196, 40, 13}, {149, 453, 209, 40, 12}, {150, 453, 221, 40, 12},
                           {151, 453, 233, 40, 13}};
  for (const Place& figure : figures) value(figure.number, figure.x, figure.y, figure.width, figure.height, Qt::AlignRight);
  label("gelesen Satz", 406, 196, 47, 13);
  label("von", 406, 209, 47, 12);
  label("geschrieben", 406, 221, 47, 12);
  label("Fehler", 406, 233, 47, 13);
  value(152, 453, 270, 47, 12, Qt::AlignHCenter);
  label("Einlesezeit Sek.", 393, 270, 60, 13);
  value(161, 93, 190, 40, 13, Qt::AlignHCenter);
  label("Datenstand", 6, 190, 87, 13);

  const Place arrows[] = {{155, 380, 18, 26, 12}, {156, 293, 104, 13, 19}, {157, 226, 6, 14, 24},
                          {158, 526, 123, 14, 18}, {159, 493, 196, 20, 13}};
  for (const Place& arrow : arrows) {
    auto* picture = new QLabel(this);
    const bool right = arrow.number == 155 || arrow.number == 159;
    picture->setPixmap((right ? QIcon(ui::PFEILGR()) : QIcon(ui::PFEILGU())).pixmap(right ? QSize(32, 16) : QSize(16, 32)));
    picture->setScaledContents(true);
    place(picture, arrow.number, arrow.x, arrow.y, arrow.width, arrow.height);
  }

  const std::pair<int, const char*> tips[] = {
      {106, "liest zusätzliche großhändlerspezifische Daten der VUZE-Handelsgesellschaft ein."},
      {107, "hier werden nur die Preise aus den Import-Dateien übernommen"},
      {108, "verknüpft Original-Großhändler-Daten über GTIN(EAN)"},
      {109, "nur Referenzen einlesen, Artikel werden aus DXL-Stamm gebildet"},
      {111, "Verknüpft die Original-GH-Daten über die VUZE-GH-Nummer"},
      {123, "erzeugt eine Liste (CSV) aus den zusätzlich eingelesenen GH-Daten"}};
  for (const auto& [number, tip] : tips) m_controls[number]->setToolTip(QString::fromUtf8(tip));

  // Refilling the list in renderState changes the current row too, and a list without one reports
  // -1; neither is a choice of the user.
  connect(files, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_rendering || row < 0) return;
    m_state.fileLineSelected(row);
    renderState();
  });
  connect(files, &QListWidget::itemDoubleClicked, this, [this, files] { VIEWVORLAUF(files->currentRow()); });
  connect(suppliers, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (m_rendering) return;
    m_state.supplierSelected(index);
    renderState();
  });
  connect(pdf, &QPushButton::clicked, this, &NORMEIN_WND::PSHPDF);
  connect(editor, &QPushButton::clicked, this, &NORMEIN_WND::PSHGH);
  connect(register_, &QPushButton::clicked, this, &NORMEIN_WND::PSHEINGELESEN);
  connect(empty, &QPushButton::clicked, this, &NORMEIN_WND::PSHDBLOESCH);
  connect(comparison, &QPushButton::clicked, this, &NORMEIN_WND::PSHGHPREISVERGLEICH);
  connect(static_cast<QPushButton*>(m_controls[113]), &QPushButton::clicked, this, &NORMEIN_WND::PSHDATEI);
  connect(static_cast<QPushButton*>(m_controls[114]), &QPushButton::clicked, this, &NORMEIN_WND::PSHDEL);
  connect(static_cast<QPushButton*>(m_controls[115]), &QPushButton::clicked, this, &NORMEIN_WND::PSHCANCEL);
  connect(static_cast<QPushButton*>(m_controls[116]), &QPushButton::clicked, this, &NORMEIN_WND::PSHPROTOKOLL);
  connect(static_cast<QPushButton*>(m_controls[120]), &QPushButton::clicked, this, &NORMEIN_WND::PSHOK);
}

// The first pass over m_form finds the largest ratio of needed to given size, the second applies
// it to all places. A caption needing 150 pixels in a place of 120 gives scaleX 1.25: a control at
// x 40 with width 120 then moves to 50 and gets 150. Both factors start at 1.0, so the form can
// grow but not shrink.
void NORMEIN_WND::placeControls() {
  // Dialog units of the dialog's font, widened (or heightened) as a whole where a caption needs more room
  // than the form gives it in this font.
  const ui::DialogUnits units(font());
  double scaleX = 1.0;
  double scaleY = 1.0;
  for (const FormPlace& entry : m_form) {
    // Value fields and arrows are labels without text at this time, as renderState has not run
    // yet, so they do not count; nor do the file list, the code field and the progress bar.
    const bool captioned = qobject_cast<QAbstractButton*>(entry.control) || qobject_cast<QComboBox*>(entry.control) ||
                           (qobject_cast<QLabel*>(entry.control) && !static_cast<QLabel*>(entry.control)->text().isEmpty());
    if (!captioned) continue;
    const QSize hint = entry.control->sizeHint();
    const QRect rect = units.rect(entry.units.x(), entry.units.y(), entry.units.width(), entry.units.height());
    // A push button with an icon counts only for the height: its place is 27 units wide at most,
    // and a long hint would stretch the whole form.
    if (!qobject_cast<QPushButton*>(entry.control) || static_cast<QPushButton*>(entry.control)->icon().isNull()) {
      scaleX = std::max(scaleX, static_cast<double>(hint.width()) / std::max(1, rect.width()));
    }
    scaleY = std::max(scaleY, static_cast<double>(hint.height()) / std::max(1, rect.height()));
  }
  const auto scaled = [&](const QRect& form) {
    const QRect rect = units.rect(form.x(), form.y(), form.width(), form.height());
    // Positions are cut off but sizes rounded up, so that no caption loses a pixel: 50.4 becomes
    // 50 as x and 51 as width.
    return QRect(static_cast<int>(rect.x() * scaleX), static_cast<int>(rect.y() * scaleY),
                 static_cast<int>(std::ceil(rect.width() * scaleX)), static_cast<int>(std::ceil(rect.height() * scaleY)));
  };
  for (const FormPlace& entry : m_form) entry.control->setGeometry(scaled(entry.units));
  setFixedSize(scaled(QRect(0, 0, 547, 290)).size());
}

// Signals fired while the controls are being set are ignored through m_rendering; otherwise the
// handlers would write half-rendered values back into the state and call this again. The numbers
// used here must have been entered by build, since m_controls[number] yields a null pointer for
// others.
void NORMEIN_WND::renderState() {
  m_rendering = true;
  for (const int number : {100, 101, 102, 103, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                           120, 121, 122, 123}) {
    m_controls[number]->setEnabled(m_state.enabled(number));
  }
  for (int mode = 105; mode <= 108; ++mode) {
    static_cast<QRadioButton*>(m_controls[mode])->setChecked(m_state.mode() == mode);
  }
  for (const int box : {109, 111, 117, 118, 119}) static_cast<QCheckBox*>(m_controls[box])->setChecked(m_state.ticked(box));
  for (int arrow = 155; arrow <= 159; ++arrow) m_controls[arrow]->setVisible(m_state.shown(arrow));

  auto* files = static_cast<QListWidget*>(m_controls[100]);
  QStringList lines;
  for (const common::import::ChosenFile& file : m_state.files) lines << q(file.shown);
  QStringList current;
  for (int i = 0; i < files->count(); ++i) current << files->item(i)->text();
  // Filled anew only when the texts differ: a refill on each call would delete the items while a
  // click on one of them is still being handled, and lose the scroll position.
  if (current != lines) {
    files->clear();
    files->addItems(lines);
  }
  files->setCurrentRow(m_state.fileLine);

  auto* suppliers = static_cast<QComboBox*>(m_controls[102]);
  QStringList entries;
  for (const std::string& entry : m_state.suppliers) entries << q(entry);
  QStringList shownEntries;
  for (int i = 0; i < suppliers->count(); ++i) shownEntries << suppliers->itemText(i);
  // Refilling makes Qt select the first entry by itself, so the state's index is set afterwards in
  // either case.
  if (shownEntries != entries) {
    suppliers->clear();
    suppliers->addItems(entries);
  }
  suppliers->setCurrentIndex(m_state.supplier);

  auto* code = static_cast<QLineEdit*>(m_controls[112]);
  // Written only if different, because setText would move the cursor to the end.
  if (code->text() != q(m_state.vuzeCode)) code->setText(q(m_state.vuzeCode));
  // A request for one time: left standing, it would pull the focus back into the field at each
  // later rendering.
  if (m_state.vuzeCodeFocus) {
    code->setFocus();
    m_state.vuzeCodeFocus = false;
  }
  static_cast<QLabel*>(m_controls[146])->setText(shownText(m_state.info));
  const int counts[6] = {141, 142, 143, 144, 145, 147};
  for (int i = 0; i < 6; ++i) static_cast<QLabel*>(m_controls[counts[i]])->setText(q(m_state.countText[i]));
  for (const auto& [number, text] : m_state.figures) static_cast<QLabel*>(m_controls[number])->setText(q(text));
  static_cast<QLabel*>(m_controls[161])->setText(q(common::slashDateShown(m_state.dataState)));
  // The bar runs from 1 to 100 and QProgressBar ignores values outside its range, so a progress of
  // 0 is raised to 1; otherwise the bar would keep its last value.
  static_cast<QProgressBar*>(m_controls[124])->setValue(std::max(1, progress()));
  m_rendering = false;
}

// When PRUEFGLOBALDB returns true, setup ends before anything is closed or read, and the dialog is
// not to be shown. Otherwise the tables are closed first, then counts and suppliers are read and
// handed to the state together.
bool NORMEIN_WND::SETUP() {
  common::Context& c = context();
  if (common::PRUEFGLOBALDB(c.prompter(), c, windowTitle().toStdString())) return false;
  common::DATABASECLOSE(c.tables);
  common::StartSupplier start{c.settings.StartGH};
  const std::vector<common::SupplierRow> rows = common::HOL_GHKZ(c, start);
  m_state.prepare(common::import::readBaseCounts(c.prompter(), c), rows, common::startSupplierIndex(start, rows.size()));
  renderState();
  return true;
}

// Reads the counts from the tables again; used by the run and after the shell's DBF_DELETE, since
// both can change them.
void NORMEIN_WND::STATUS() {
  m_state.STATUS(common::import::readBaseCounts(context().prompter(), context()));
  renderState();
}

void NORMEIN_WND::UPGH(const std::vector<common::SupplierDetail>& rows) {
  m_state.UPGH(rows);
  renderState();
}

void NORMEIN_WND::openSupplierEditor(bool newEntry, bool fourCharacterCodes) {
  // The state calls this from inside one of its own methods, before the handler reaches its
  // renderState; without this call the window behind the editor would still show the old state.
  renderState();
  ui::execAfterSetup(std::make_unique<SELEKT_WND>(this, context()), [newEntry, fourCharacterCodes](SELEKT_WND& editor) {
    return editor.SETUP(newEntry, fourCharacterCodes);
  });
}

void NORMEIN_WND::PSHDATEI() {
  m_state.PSHDATEI();
  renderState();
}

void NORMEIN_WND::PSHDEL() {
  m_state.PSHDEL();
  renderState();
}

void NORMEIN_WND::PSHGH() {
  m_state.PSHGH();
  renderState();
}

// line comes from currentRow, which is -1 without a current row, hence the range check. The
// preview replaces the information text; if there is none, the old text stays.
void NORMEIN_WND::VIEWVORLAUF(int line) {
  if (line < 0 || line >= static_cast<int>(m_state.files.size())) return;
  const std::optional<std::string> preview = common::import::VIEWVORLAUF(
      context().prompter(), context(), m_state.files[static_cast<std::size_t>(line)].path, m_state.ticked(117));
  if (!preview) return;
  m_state.info = *preview;
  renderState();
}

void NORMEIN_WND::PSHOK() {
  // Set before anything else, so that from here on PSHCANCEL asks for a stop instead of closing
  // the window under the run.
  m_inRun = true;
  common::import::RunWindow window;
  // True only if the shell has a REINDEX with a bool result, the call goes through and REINDEX
  // itself returns true; a missing method counts as a failure. reindexed has to stand last, as
  // invokeMethod fills it. The direct connection makes the call finish here, so that its result
  // can be read.
  window.reindex = [this] {
    QObject* shell = ui::GETSHELL(this);
    bool reindexed = false;
    return ui::hasMethod<bool>(shell, "REINDEX") &&
           QMetaObject::invokeMethod(shell, "REINDEX", Qt::DirectConnection, Q_RETURN_ARG(bool, reindexed),
                                     Q_ARG(bool, false)) &&
           reindexed;
  };
  window.status = [this] { STATUS(); };
  window.showLog = [this] { PSHPROTOKOLL(); };
  common::import::PSHOK(*this, common::import::readerEntries(context(), *this), window);
  m_inRun = false;
  renderState();
}

// Without this a run would block the GUI thread, and neither repainting nor the cancel button
// would work. Handlers of this window can therefore run in the middle of an import.
void NORMEIN_WND::processEvents() { QCoreApplication::processEvents(); }

void NORMEIN_WND::enterRawMaterialBases(std::array<common::RawMaterialBasis, 4>& list) {
  ui::execAfterSetup(std::make_unique<ROHIN_WND>(this, context(), list), [](ROHIN_WND& window) { return window.SETUP(); });
}

void NORMEIN_WND::PSHPDF() {
  const std::filesystem::path document = context().folders.program / "Großhändler.pdf";
  if (!std::filesystem::exists(document)) {
    context().prompter().information("Datei nicht vorhanden", document.string());
    return;
  }
  ui::callIfPresent(ui::GETSHELL(this), "CALLEXPLORER", q(document.string()));
}

// Does nothing without a log, whereas PSHPDF reports a missing document. Also serves the run as
// its showLog callback.
void NORMEIN_WND::PSHPROTOKOLL() {
  const std::filesystem::path log = context().folders.temp / "NORM_EIN.TXT";
  if (std::filesystem::exists(log)) ui::callIfPresent(ui::GETSHELL(this), "CALLEXPLORER", q(log.string()));
}

// With an empty register EINDAT_WND::SETUP shows its own message and returns false, so nothing
// needs to be said here.
void NORMEIN_WND::PSHEINGELESEN() {
  ui::execAfterSetup(std::make_unique<EINDAT_WND>(this, context()), [](EINDAT_WND& window) { return window.SETUP(); });
}

void NORMEIN_WND::PSHDBLOESCH() {
  ui::callIfPresent(ui::GETSHELL(this), "DBF_DELETE");
  STATUS();
}

void NORMEIN_WND::PSHGHPREISVERGLEICH() {
  // A shell of another type gives null, and the button then does nothing.
  if (auto* shell = qobject_cast<STANDARDSHELLWINDOW*>(ui::GETSHELL(this))) {
    shell->runCommand(QStringLiteral("GHPREISVERGLEICH"));
  }
}

// During a run the window must stay, since PSHOK is still on the stack and uses it. The click then
// only sets the cancel flag for the run to notice; closing takes another click after the run.
// m_inRun spans the whole of PSHOK's import call, whatever running() reports at its start and end.
void NORMEIN_WND::PSHCANCEL() {
  if (m_inRun || running()) {
    context().cancel = true;
    return;
  }
  common::DATABASECLOSE(context().tables);
  done(2);
}

}  // namespace viewer
