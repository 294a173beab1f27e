// The controls of the project window and their places: the print options in the left third, the project
// list with its commands in the middle, the line list with its commands and the totals on the right. The
// 26 controls on the right follow the window's size (common/project/project_window_layout.h); the others
// keep their design places.
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>

#include "common/project/project_window_layout.h"
#include "ui/design_frame.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/sle_betrag.h"
#include "viewer/project/proj_wnd.h"

namespace viewer {
namespace {

class Builder {
 public:
  explicit Builder(QWidget* window) : m_window(window) {}

  void frame(const char* caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), m_window);
    box->setGeometry(x, y, w, h);
    box->lower();
  }
  QLabel* label(const char* name, const char* text, int x, int y, int w, int h = 18) {
    auto* label = new QLabel(QString::fromUtf8(text), m_window);
    if (name) label->setObjectName(name);
    label->setGeometry(x, y, w, h);
    return label;
  }
  QLabel* value(const char* name, int x, int y, int w) {
    QLabel* shown = ui::valueLabel(m_window, name);
    shown->setGeometry(x, y, w, 20);
    return shown;
  }
  QLabel* figure(const char* name) {
    QLabel* shown = ui::figureLabel(m_window, name, QStringLiteral("#ffffff"), 0);
    return shown;
  }
  QCheckBox* check(const char* name, const char* text, const char* toolTip, int x, int y, int w) {
    auto* box = new QCheckBox(QString::fromUtf8(text), m_window);
    box->setObjectName(name);
    if (toolTip) box->setToolTip(QString::fromUtf8(toolTip));
    box->setGeometry(x, y, w, 20);
    return box;
  }
  QRadioButton* radio(const char* name, const char* text, int x, int y, int w) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), m_window);
    radio->setObjectName(name);
    radio->setGeometry(x, y, w, 20);
    return radio;
  }
  QPushButton* button(const char* name, const char* text, const char* toolTip, int x, int y, int w, int h = 24) {
    auto* button = new QPushButton(QString::fromUtf8(text), m_window);
    button->setObjectName(name);
    if (toolTip) button->setToolTip(QString::fromUtf8(toolTip));
    button->setGeometry(x, y, w, h);
    return button;
  }
  QPushButton* image(const char* name, const QIcon& icon, const char* text, const char* toolTip, int x, int y,
                     int w = 40, int h = 40) {
    QPushButton* button = ui::imageButton(m_window, name, icon, QString::fromUtf8(text), QString::fromUtf8(toolTip),
                                          false);
    button->setGeometry(x, y, w, h);
    return button;
  }

 private:
  QWidget* m_window;
};

}  // namespace

void PROJ_WND::buildPrintControls() {
  Builder b(this);
  b.frame("Projektdruck", 6, 4, 292, 536);
  b.frame("Druckausgabe-Parameter", 12, 22, 280, 218);
  CHK7 = b.check("CHK7", "QOR-System-Daten nach GH Preis1", nullptr, 20, 40, 264);
  CHK4 = b.check("CHK4", "Lohn-/Materialanteil ausweisen", nullptr, 20, 62, 264);
  CHK1 = b.check("CHK1", "Stückliste ausweisen", nullptr, 20, 84, 264);
  CHK2 = b.check("CHK2", "Preise ausgeben", nullptr, 36, 106, 248);
  CHK10 = b.check("CHK10", "Bauzeitfaktor rechnen", nullptr, 36, 128, 170);
  TXT110 = b.value("TXT110", 210, 128, 60);
  TXT110->setText(QStringLiteral("1,000"));
  CHK3 = b.check("CHK3", "Kalkulation darstellen", nullptr, 36, 150, 248);
  b.label(nullptr, "Vor-Pos-Textumbruch auf", 20, 176, 150);
  SLE3 = new QLineEdit(this);
  SLE3->setObjectName("SLE3");
  SLE3->setMaxLength(2);
  SLE3->setValidator(new QIntValidator(0, 99, SLE3));
  SLE3->setGeometry(172, 174, 30, 22);
  SLE3->setText(QStringLiteral("0"));
  b.label(nullptr, "Zeichen je Zeile", 206, 176, 84);
  PSHSAVE = b.button("PSHSAVE", "Speichern", nullptr, 20, 206, 90);
  b.frame("Druckausgabe über", 12, 244, 280, 176);
  RDB1 = b.radio("RDB1", "TXT-Datei an Textsystem", 20, 262, 264);
  RDB2 = b.radio("RDB2", "VBA an Winword", 20, 284, 264);
  b.frame("Winword-Parameter", 36, 306, 248, 56);
  CHK5 = b.check("CHK5", "Projektkopf einfügen", nullptr, 44, 322, 150);
  PSHHEAD = b.button("PSHHEAD", "Kopf", nullptr, 200, 320, 70, 20);
  CHK6 = b.check("CHK6", "Projektfuß einfügen", nullptr, 44, 340, 150);
  PSHFOOT = b.button("PSHFOOT", "Fuß", nullptr, 200, 340, 70, 20);
  RDB3 = b.radio("RDB3", "CSV-Datei Tabelle", 20, 370, 264);
  RDB4 = b.radio("RDB4", "VBA an MSExcel", 20, 392, 264);
  RDB3->setChecked(true);
  b.label(nullptr, "Artikel-Lieferant für Excel-Ausgabe", 12, 424, 280);
  CMB1 = new QComboBox(this);
  CMB1->setObjectName("CMB1");
  CMB1->setGeometry(12, 442, 280, 22);
  CHK9 = b.check("CHK9", "GH-Nr - markiert GTIN in Stückliste", nullptr, 12, 466, 280);
  PSHDRUCK = b.image("PSHDRUCK", ui::DRUCKEN(), "Druck", "aktuelles Projekt drucken", 12, 490);
  PSHSTCKL = b.button("PSHSTCKL", "kumulierte Stückliste als CSV ausgeben", nullptr, 56, 490, 236, 20);
  PSHNORM = b.button("PSHNORM", "Projekte in RIRE-ELDA-DATA-NORM oder GAEB ausgeben", nullptr, 56, 512, 236, 20);
}

void PROJ_WND::buildControls() {
  buildPrintControls();
  Builder b(this);
  b.frame("Projekt-Bearbeitung", 302, 4, 160, 536);
  b.label(nullptr, "akt.Projekt", 308, 20, 70);
  TXT101 = b.value("TXT101", 308, 38, 148);
  b.label(nullptr, "Doppelklick auf eine Datei wählt ein Projekt", 308, 60, 148, 32)->setWordWrap(true);
  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName("LISTBOX1");
  LISTBOX1->setSortingEnabled(true);
  LISTBOX1->setGeometry(308, 94, 148, 200);
  CHK8 = b.check("CHK8", "verborgene Projekte anzeigen",
                 "zeigt die vorbereiteten Projekte zur Generierung der Schnittstellendaten im QOR-Ravavezur", 308,
                 298, 150);
  CHK11 = b.check("CHK11", "Projekt-Vorlagen anzeigen (PRJ)",
                  "zeigt die 99.er Projektvorlagen für raumausstattungen nach HEA (RAL und DIN)", 308, 318, 150);
  PSHDEL = b.image("PSHDEL", ui::DELETE(), "Löschen", "aktuelles Projekt löschen", 308, 342);
  PSHCHANGE = b.image("PSHCHANGE", ui::CHANGE(), "Ändern", "aktuelles Projekt umbenennen", 352, 342);
  PSHZUSAMMEN = b.image("PSHZUSAMMEN", ui::INJECT(), "Zusammenführen", "Projekte zusammenführen", 396, 342);
  b.label(nullptr, "neues Projekt", 308, 388, 148);
  SLE1 = new QLineEdit(this);
  SLE1->setObjectName("SLE1");
  SLE1->setMaxLength(30);
  SLE1->setToolTip(QStringLiteral("Dateiname max. 30 Zeichen"));
  SLE1->setGeometry(308, 406, 148, 22);
  b.label(nullptr, "Neuen Projektnamen eingeben, dann NEU-Button anklicken", 308, 430, 148, 32)->setWordWrap(true);
  PSHNEU = b.image("PSHNEU", ui::NEU(), "Neu", "Neues Projekt erstellen", 308, 464);
  PSHOPENPRJ = b.image("PSHOPENPRJ", ui::DATEI(), "ODL", "Öffnet eine Dialogbox zur Auswahl des Projektes", 352, 464);
  PSHPRJKOPF = b.button("PSHPRJKOPF", "Edit Projektkopf", "zeigt, bzw. editiert den Text des Projekt-Kopfes", 308,
                        510, 148);

  b.label(nullptr, "Anzahl Positionen", 470, 10, 110);
  m_rowCount = b.value("170", 582, 10, 50);
  b.label(nullptr, "aktuelle Position", 470, 32, 110);
  TXT501 = b.value("TXT501", 582, 32, 50);
  CHK20 = b.check("CHK20", "AE-Summe // markiert in Std.:Min.",
                  "markiert werden die AE's in Stunden:Minuten angezeigt solange der Dialog geöffnet ist", 640, 10,
                  220);

  // The controls of the placement table, in its order.
  DATALISTVIEW1 = new QTreeView(this);
  DATALISTVIEW1->setObjectName("DATALISTVIEW1");
  DATALISTVIEW1->setModel(&m_lines);
  DATALISTVIEW1->setRootIsDecorated(false);
  DATALISTVIEW1->setItemsExpandable(false);
  DATALISTVIEW1->setUniformRowHeights(true);
  DATALISTVIEW1->setAllColumnsShowFocus(true);
  DATALISTVIEW1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DATALISTVIEW1->setSelectionMode(QAbstractItemView::SingleSelection);
  DATALISTVIEW1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DATALISTVIEW1->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
  DATALISTVIEW1->header()->setStretchLastSection(false);
  PSHSAVEPROJEKT = b.image("PSHSAVEPROJEKT", ui::SAFE(), "Speichern",
                           "Speichert das aktuelle Projekt als externe Projekt-Vorlagen-Datei(PRJ)", 0, 0);
  QLabel* quantityLabel = b.label("TXT15", "Menge", 0, 0, 40);
  SLE4 = new ui::SLEBETRAG(this);
  SLE4->setObjectName("SLE4");
  SLE4->setMaxLength(8);
  SLE4->setToolTip(QStringLiteral("ändern Sie hier die Menge der markierten Position, Speicherung mit CR(Eingabe)"));
  VS1 = new QSpinBox(this);
  VS1->setObjectName("VS1");
  VS1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  PSHCANCELBUTTON = b.image("PSHCANCEL", ui::RAUS(), "Beenden", "Fenster schliessen - beenden", 0, 0);
  PSHDELZEILE = b.image("PSHDELZEILE", ui::DELETE(), "Löschen", "aktuelle Projekt-Zeile löschen", 0, 0);
  PSHNEUZEILE = b.image("PSHNEUZEILE", ui::NEU(), "Neu", "Neue Leistungsposition zufügen", 0, 0);
  PSHCHANGEZEILE = b.image("PSHCHANGEZEILE", ui::CHANGE(), "Ändern", "aktuelle Projekt-Zeile ändern", 0, 0);
  QLabel* timeCaption = b.label("TXT12", "AE-Summe-Pos", 0, 0, 80);
  QLabel* wageCaption = b.label("TXT13", "Lohn-Anteil", 0, 0, 80);
  QLabel* materialCaption = b.label("TXT14", "Material-Anteil", 0, 0, 80);
  TXT111 = b.figure("TXT111");
  TXT114 = b.figure("TXT114");
  TXT112 = b.figure("TXT112");
  TXT113 = b.figure("TXT113");
  QLabel* netCaption = b.label("TXT2", "Projekt-Netto", 0, 0, 80);
  TXT108 = b.label("TXT108", "", 0, 0, 30);
  QLabel* vatCaption = b.label("TXT5", "% Mwst.", 0, 0, 80);
  vatCaption->setIndent(32);
  QLabel* grossCaption = b.label("TXT6", "Projekt-Summe", 0, 0, 80);
  TXT102 = b.figure("TXT102");
  TXT104 = b.figure("TXT104");
  TXT105 = b.figure("TXT105");
  TXT103 = b.label("TXT103", "", 0, 0, 30);
  TXT106 = b.label("TXT106", "", 0, 0, 30);
  TXT107 = b.label("TXT107", "", 0, 0, 30);
  m_placed = {{136, DATALISTVIEW1}, {135, PSHSAVEPROJEKT}, {156, quantityLabel}, {129, SLE4},
              {172, VS1},           {139, PSHCANCELBUTTON}, {137, PSHDELZEILE}, {175, PSHNEUZEILE},
              {138, PSHCHANGEZEILE}, {153, timeCaption},  {154, wageCaption},  {155, materialCaption},
              {166, TXT111},        {173, TXT114},        {168, TXT112},       {169, TXT113},
              {143, netCaption},    {164, TXT108},        {146, vatCaption},   {147, grossCaption},
              {158, TXT102},        {160, TXT104},        {161, TXT105},       {159, TXT103},
              {162, TXT106},        {163, TXT107}};
  placeControls();
  for (const common::project::ResizeRule& rule : common::project::kProjectWindowRules) {
    for (const auto& [number, control] : m_placed) {
      if (number == rule.control) REGISTERDYNCONTROL(control, QString::fromUtf8(rule.aspect.data(), rule.aspect.size()));
    }
  }
}

void PROJ_WND::placeControls() {
  const common::project::PlacementFrame frame{.client = {width(), height()},
                                              .mx = scaleX(),
                                              .my = scaleY(),
                                              .b = ui::kDesignFrameLeft,
                                              .c = ui::kDesignFrameTop};
  const auto placements = common::project::projectWindowPlacements(frame);
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const common::PixelRect& r = placements[i].rect;
    ui::SETDYNPOS(m_placed[i].second, r.x, r.top, r.width, r.height);
  }
}

}  // namespace viewer
