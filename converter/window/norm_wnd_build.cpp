// The controls of NORM_WND (form "Norm_wnd", 553 x 386 dialog units), each named by its variable without
// the "OCC"/"ODC" prefix, the labels by their numbers.
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "common/dataservice/update/update_schedule.h"
#include "converter/pages/article_page.h"
#include "converter/pages/csv_page.h"
#include "converter/pages/datanorm_page.h"
#include "converter/pages/gaeb_page.h"
#include "converter/pages/info_page.h"
#include "converter/pages/rire_page.h"
#include "converter/window/norm_wnd.h"
#include "ui/dialog_units.h"
#include "ui/figure_label.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace converter {
namespace {

// The tab pages of the formats, in their order.
constexpr const char* kPageCaptions[] = {"INFO", "RIRE-ELDA-NORM", "DATANORM", "GAEB", "CSV", "nur ARTIKEL"};

// One fixed caption, placed in dialog units. It has no height because buildControls gives each
// caption 12; the text is read as UTF-8.
struct Label {
  const char* name;
  const char* text;
  int x, y, width;
};

// Captions 139 to 143 label the five output rows, so their y values repeat kOutputRows and must
// change with it. Number 146 is made separately in buildControls, since it is aligned to the
// right.
constexpr Label kLabels[] = {
    {"135", "Satz", 226, 343, 30},
    {"136", "von", 293, 343, 18},
    {"137", "Pfad für die Zieldateien", 6, 6, 92},
    {"138", "erzeugte Dateien", 120, 283, 93},
    {"139", "Leistungspositionen", 40, 295, 78},
    {"140", "Material-Verknüpfung", 40, 313, 78},
    {"141", "Bauzeit-Verknüpfung", 40, 326, 78},
    {"142", "Referenz auf Artikel", 40, 338, 78},
    {"143", "Artikelstamm", 40, 356, 78},
    {"144", "Version", 226, 276, 58},
    {"145", "Erstell-Datum", 226, 264, 58},
    {"147", "Satzarten", 226, 289, 58},
    {"148", "Info", 400, 215, 40},
    {"149", "L-Position", 226, 313, 58},
    {"150", "Satzarten Artikel", 226, 301, 58},
    {"151", "Artikel-Pool", 226, 326, 58},
    {"152", "internes Projekt auswählen", 446, 36, 100},
};

// The y of each output row by slot, the same slots as in m_outputMarks, m_outputNames and ALIST.
// The spacing is uneven, so a row cannot be computed from its slot.
constexpr int kOutputRows[5] = {295, 313, 326, 338, 356};

}  // namespace

QLabel* NORM_WND::fixedText(const QString& name, const QRect& place) {
  QLabel* text = ui::whiteField(this, name);
  text->setGeometry(place);
  return text;
}

// place is the label's area, picture the size asked of the icon; the label does not stretch the
// picture to its area.
QLabel* NORM_WND::arrow(const QString& name, const QIcon& icon, const QRect& place, QSize picture) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setPixmap(icon.pixmap(picture));
  return label;
}

QPushButton* NORM_WND::iconButton(const QString& name, const QIcon& icon, const QString& caption,
                                  const QString& toolTip, const QRect& place) {
  QPushButton* button = ui::imageButton(this, name, icon, caption, toolTip, false);
  button->setGeometry(place);
  // The icon takes two thirds of the button: 39 x 39 pixels give an icon of 26 x 26.
  button->setIconSize(place.size() * 2 / 3);
  return button;
}

QPushButton* NORM_WND::pushButton(const QString& name, const QString& caption, const QString& toolTip,
                                  const QRect& place) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setToolTip(toolTip);
  button->setGeometry(place);
  return button;
}

// The controls are children of the window, which deletes them; the member pointers own nothing.
// Coordinates count from the window's corner, even for fields inside the group box. This must run
// before buildPages, which needs m_tab, and before the connections.
void NORM_WND::buildControls() {
  // Made first because siblings stack in order of creation: a group box made later would lie over
  // the fields placed in its area.
  m_grp1 = new QGroupBox(QStringLiteral("Generierung"), this);
  m_grp1->setObjectName("GRP1");
  m_grp1->setGeometry(ui::dialogUnits(6, 246, 394, 135));

  m_pshDatei = iconButton("PSHDATEI", ui::DATEI(), "Datei", "Ziel-Pfad auswählen", ui::dialogUnits(520, 6, 26, 24));
  m_pshTempProj = pushButton("PSHTEMPPROJ", "Projekt-Vorlage (PRJ) wählen",
                             "übernimmt Sonderprojekte einmalig in den Ravavezur", ui::dialogUnits(446, 153, 100, 13));
  m_pushVk = pushButton("PUSHVK", "VK-Daten ändern",
                        "hier können die Vorlauf- und Kundenkontrollsatz-Daten geändert werden",
                        ui::dialogUnits(480, 264, 66, 14));
  m_pushProjekt = pushButton("PUSHPROJEKT", "Projekterfassung", "Neue Projekte erfassen",
                             ui::dialogUnits(480, 283, 66, 13));
  m_cmb1 = new QComboBox(this);
  m_cmb1->setObjectName("CMB1");
  m_cmb1->setToolTip(QStringLiteral("Datenprojekt wählen"));
  m_cmb1->setGeometry(ui::dialogUnits(446, 49, 100, 12));
  m_dtp1 = new QDateEdit(this);
  m_dtp1->setObjectName("DTP1");
  m_dtp1->setCalendarPopup(true);
  m_dtp1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  m_dtp1->setGeometry(ui::dialogUnits(286, 264, 60, 12));
  m_about = pushButton("ABOUT", "Programminfo", "Informationen zur Programmumgebung", ui::dialogUnits(480, 301, 66, 12));
  m_chk11 = new QCheckBox(QStringLiteral("HTML-Tags (nur RIRE2000) ausgeben"), this);
  m_chk11->setObjectName("CHK11");
  m_chk11->setLayoutDirection(Qt::RightToLeft);
  m_chk11->setToolTip(QStringLiteral("gibt HTML-Tags in den Texten frei. Beispiel <b> Fettdruck"));
  m_chk11->setGeometry(ui::dialogUnits(406, 326, 140, 12));
  m_chk12 = new QCheckBox(QStringLiteral("Zusatz-Info (nur ELDA2000) ausgeben"), this);
  m_chk12->setObjectName("CHK12");
  m_chk12->setLayoutDirection(Qt::RightToLeft);
  m_chk12->setToolTip(QStringLiteral("gibt Zusatz-Infos (Ausschreibungstexte) zum Artikel mit"));
  m_chk12->setGeometry(ui::dialogUnits(406, 338, 140, 12));

  m_sle1 = new QLineEdit(this);
  m_sle1->setObjectName("SLE1");
  m_sle1->setMaxLength(3);
  // Together with the maximum length, "7", "007" and "999" pass. The star also accepts an empty
  // field; with a plus, Enter in an empty field would send no returnPressed.
  m_sle1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_sle1));
  m_sle1->setGeometry(ui::dialogUnits(180, 264, 20, 12));
  QPalette yellow = m_sle1->palette();
  yellow.setColor(QPalette::Base, Qt::yellow);
  m_sle1->setPalette(yellow);
  m_pshExt = pushButton("PSHEXT", "OK", "Start-Nummer übernehmen", ui::dialogUnits(200, 264, 13, 12));
  auto* startLabel = new QLabel(QStringLiteral("Eingabe Start-Nummer der Datei-Erweiterung"), this);
  startLabel->setObjectName("146");
  startLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  startLabel->setGeometry(ui::dialogUnits(26, 264, 152, 12));

  // Slot 0 gives CHK2 and TXT5 at y 295, slot 4 gives CHK6 and TXT9 at y 356.
  for (int slot = 0; slot < 5; ++slot) {
    auto* mark = new QCheckBox(this);
    mark->setObjectName(QStringLiteral("CHK%1").arg(slot + 2));
    mark->setGeometry(ui::dialogUnits(20, kOutputRows[slot], 13, 12));
    m_outputMarks[static_cast<std::size_t>(slot)] = mark;
    m_outputNames[static_cast<std::size_t>(slot)] =
        fixedText(QStringLiteral("TXT%1").arg(slot + 5), ui::dialogUnits(120, kOutputRows[slot], 93, 12));
  }
  m_pshProt = iconButton("PSHPROT", ui::DOC(), "P&rotokoll zeigen", "Protokolldateien ansehen",
                         ui::dialogUnits(360, 264, 26, 25));
  m_pshOk = iconButton("PSHOK", ui::OK(), "OK", "Konvertierung starten", ui::dialogUnits(360, 343, 26, 25));
  m_pshCancel = iconButton("PSHCANCEL", ui::RAUS(), "Beenden", "Fenster schließen - Beenden",
                           ui::dialogUnits(520, 356, 26, 25));
  m_bar1 = new QProgressBar(this);
  m_bar1->setObjectName("BAR1");
  m_bar1->setTextVisible(false);
  m_bar1->setGeometry(ui::dialogUnits(226, 355, 120, 14));
  m_bar1->setStyleSheet(QStringLiteral("QProgressBar { background: blue; border: 1px solid gray; }"
                                       "QProgressBar::chunk { background: green; }"));

  m_txt1 = fixedText("TXT1", ui::dialogUnits(260, 343, 33, 12));
  m_txt2 = fixedText("TXT2", ui::dialogUnits(313, 343, 33, 12));
  m_txt3 = fixedText("TXT3", ui::dialogUnits(286, 313, 60, 13));
  m_txt4 = fixedText("TXT4", ui::dialogUnits(100, 6, 420, 12));
  // The hint can take two lines, hence 25 units of height against 12 or 13 for the other text
  // fields, and word wrap.
  m_txt10 = fixedText("TXT10", ui::dialogUnits(6, 215, 394, 25));
  m_txt10->setWordWrap(true);
  m_txt21 = fixedText("TXT21", ui::dialogUnits(286, 276, 60, 13));
  m_txt22 = fixedText("TXT22", ui::dialogUnits(286, 289, 60, 12));
  m_txt23 = fixedText("TXT23", ui::dialogUnits(286, 301, 60, 12));
  m_txt25 = fixedText("TXT25", ui::dialogUnits(286, 326, 60, 12));
  auto* help = new QLabel(QStringLiteral("F1-Taste = Hilfe"), this);
  help->setObjectName("TXT500");
  QFont helpFont = ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 12);
  helpFont.setBold(true);
  help->setFont(helpFont);
  help->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
  help->setGeometry(ui::dialogUnits(446, 240, 100, 12));
  for (const Label& label : kLabels) {
    auto* text = new QLabel(QString::fromUtf8(label.text), this);
    text->setObjectName(label.name);
    text->setGeometry(ui::dialogUnits(label.x, label.y, label.width, 12));
  }
  auto* picture = new QLabel(this);
  picture->setObjectName("154");
  picture->setGeometry(ui::dialogUnits(460, 172, 73, 55));
  // The picture is asked for at the label's size, so the geometry has to be set before; until then
  // size() is only the widget's default.
  picture->setPixmap(ui::namedIcon(QStringLiteral("EHZEICHEN")).pixmap(picture->size()));

  // The arrows are placed against their targets: FI1 ends at x 520, where PSHDATEI starts, FI5 at
  // y 264, the top of SLE1, FI2 at y 49, the top of CMB1, and FI6 four units above PSHOK. Whoever
  // moves a target must move its arrow.
  m_fi1 = arrow("FI1", ui::PFEILGR(), ui::dialogUnits(486, 12, 34, 18), {32, 16});
  m_fi5 = arrow("FI5", ui::PFEILGU(), ui::dialogUnits(186, 240, 20, 24), {16, 32});
  m_fi6 = arrow("FI6", ui::PFEILGU(), ui::dialogUnits(368, 319, 9, 20), {16, 32});
  m_fi2 = arrow("FI2", ui::PFEILGU(), ui::dialogUnits(446, 18, 20, 31), {16, 32});
  m_fi3 = arrow("FI3", ui::PFEILGL(), ui::dialogUnits(380, 18, 33, 18), {32, 16});

  // Made after the arrows and so above them until they are raised at the end; FI3 overlaps its
  // upper edge.
  m_tab = new QTabWidget(this);
  m_tab->setObjectName("TAB1");
  m_tab->setGeometry(ui::dialogUnits(6, 24, 434, 191));

  // The states the form creates them in.
  for (QWidget* off : std::initializer_list<QWidget*>{m_pshTempProj, m_pushVk, m_pushProjekt, m_cmb1, m_sle1,
                                                      m_pshProt, m_pshOk, m_pshExt, m_tab}) {
    // PSHDATEI is not in the list, because choosing the target folder is the first step. The
    // disabled tab control also keeps the pages added to it later disabled.
    off->setEnabled(false);
  }
  // The user cannot tick these marks, but setChecked still works on a disabled box.
  for (QCheckBox* mark : m_outputMarks) mark->setEnabled(false);
  m_chk11->hide();
  m_chk12->hide();
  // FI1 is left out, as it marks the first step and appears with the window.
  for (QLabel* hidden : {m_fi5, m_fi6, m_fi2, m_fi3}) hidden->hide();
  // The arrows and the picture lie over the group box and the tabs.
  for (QWidget* top : std::initializer_list<QWidget*>{m_fi1, m_fi2, m_fi3, m_fi5, m_fi6}) top->raise();
}

// Entry n of m_formatPages sits at tab index n + 1, because the info page comes first and is not
// in that list: m_formatPages[2], a TAB1_PAGE3, is tab 3 with the caption "GAEB".
void NORM_WND::buildPages() {
  // Reads the clock at each call, so a page that asks again after midnight gets the new day. It
  // captures the window and must not be called once that is gone.
  const auto today = [this] { return common::localDay(m_clock()); };
  m_formatPages = {new TAB1_PAGE1(m_tab, *this, context(), today), new TAB1_PAGE2(m_tab, *this, context()),
                   new TAB1_PAGE3(m_tab, *this, context(), m_state.suppressBlanks),
                   new TAB1_PAGE4(m_tab, *this, context()), new TAB1_PAGE5(m_tab, *this, context())};
  std::vector<QWidget*> pages = {new TAB1_PAGE0(m_tab)};
  pages.insert(pages.end(), m_formatPages.begin(), m_formatPages.end());
  // Captions are matched by position, so pages and kPageCaptions need the same order and number; a
  // seventh page without a caption would read past the array.
  for (std::size_t page = 0; page < pages.size(); ++page) {
    m_tab->addTab(pages[page], QString::fromUtf8(kPageCaptions[page]));
  }
  m_tab->setCurrentIndex(0);
}

}  // namespace converter
