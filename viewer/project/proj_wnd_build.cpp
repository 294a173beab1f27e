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
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/line_spinner.h"
#include "ui/list_view.h"
#include "ui/sle_betrag.h"
#include "viewer/project/proj_wnd.h"

namespace viewer {
namespace {

// Creates the form's controls on the window at design coordinates. The window is the Qt parent of
// each control and deletes it, so a Builder can be a local that ends with the function using it.
// Texts come in as UTF-8 literals because the captions contain umlauts. Object names are set
// because code looks controls up by them, as placeControls does with "TXT5".
class Builder {
 public:
  explicit Builder(QWidget* window) : m_window(window) {}

  // The box is only decoration: the controls drawn inside it are children of the window, not of
  // the box, so moving a frame does not move its content. lower() puts it beneath its siblings, so
  // that it cannot cover a control and take its clicks.
  void frame(const char* caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), m_window);
    box->setGeometry(x, y, w, h);
    box->lower();
  }
  // A null name is for fixed captions that are never looked up. A caption that is placed or
  // searched for later gets a name.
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
  // Sets no geometry, unlike value(): the money and time figures get their rectangles from the
  // placement table in placeControls.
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
    QPushButton* button =
        ui::imageButton(m_window, name, icon, QString::fromUtf8(text), QString::fromUtf8(toolTip), false);
    button->setGeometry(x, y, w, h);
    return button;
  }

 private:
  QWidget* m_window;
};

}  // namespace

// Runs first in buildControls, so these controls also come first in the tab order that Qt derives
// from the order of creation. All coordinates are fixed design places; none of these controls
// enters m_placed.
void PROJ_WND::buildPrintControls() {
  Builder b(this);
  b.frame("Projektdruck", 6, 4, 292, 536);
  b.frame("Druckausgabe-Parameter", 12, 22, 280, 218);
  m_ui.CHK7 = b.check("CHK7", "QOR-System-Daten nach GH Preis1", nullptr, 20, 40, 264);
  m_ui.CHK4 = b.check("CHK4", "Lohn-/Materialanteil ausweisen", nullptr, 20, 62, 264);
  m_ui.CHK1 = b.check("CHK1", "Stückliste ausweisen", nullptr, 20, 84, 264);
  m_ui.CHK2 = b.check("CHK2", "Preise ausgeben", nullptr, 36, 106, 248);
  m_ui.CHK10 = b.check("CHK10", "Bauzeitfaktor rechnen", nullptr, 36, 128, 170);
  // The label is input as well as display: CALLSTUECKLISTE passes its text on as the factor of the
  // bill of material. It therefore starts with a neutral factor written with a decimal comma, not
  // empty.
  m_ui.TXT110 = b.value("TXT110", 210, 128, 60);
  m_ui.TXT110->setText(QStringLiteral("1,000"));
  m_ui.CHK3 = b.check("CHK3", "Kalkulation darstellen", nullptr, 36, 150, 248);
  b.label(nullptr, "Vor-Pos-Textumbruch auf", 20, 176, 150);
  m_ui.SLE3 = new QLineEdit(this);
  m_ui.SLE3->setObjectName("SLE3");
  m_ui.SLE3->setMaxLength(2);
  // Two characters and the range 0 to 99 belong together; widening one without the other has no
  // effect. The validator stops letters and a minus sign while typing, but an emptied field counts
  // as unfinished input and is possible, and setText bypasses the validator.
  m_ui.SLE3->setValidator(new QIntValidator(0, 99, m_ui.SLE3));
  m_ui.SLE3->setGeometry(172, 174, 30, 22);
  m_ui.SLE3->setText(QStringLiteral("0"));
  b.label(nullptr, "Zeichen je Zeile", 206, 176, 84);
  m_ui.PSHSAVE = b.button("PSHSAVE", "Speichern", nullptr, 20, 206, 90);
  b.frame("Druckausgabe über", 12, 244, 280, 176);
  // RDB1 to RDB4 are direct children of the window, and Qt makes radio buttons with the same
  // parent exclusive. That is why the four form one choice although the Winword frame lies between
  // them. Giving some of them a group box as parent would split the choice in two.
  m_ui.RDB1 = b.radio("RDB1", "TXT-Datei an Textsystem", 20, 262, 264);
  m_ui.RDB2 = b.radio("RDB2", "VBA an Winword", 20, 284, 264);
  b.frame("Winword-Parameter", 36, 306, 248, 56);
  m_ui.CHK5 = b.check("CHK5", "Projektkopf einfügen", nullptr, 44, 322, 150);
  m_ui.PSHHEAD = b.button("PSHHEAD", "Kopf", nullptr, 200, 320, 70, 20);
  m_ui.CHK6 = b.check("CHK6", "Projektfuß einfügen", nullptr, 44, 340, 150);
  m_ui.PSHFOOT = b.button("PSHFOOT", "Fuß", nullptr, 200, 340, 70, 20);
  m_ui.RDB3 = b.radio("RDB3", "CSV-Datei Tabelle", 20, 370, 264);
  m_ui.RDB4 = b.radio("RDB4", "VBA an MSExcel", 20, 392, 264);
  // With one button checked from the start, the exclusive group always has a selection, because a
  // click can move the check but cannot clear it.
  m_ui.RDB3->setChecked(true);
  b.label(nullptr, "Artikel-Lieferant für Excel-Ausgabe", 12, 424, 280);
  // The entries must begin with the wholesaler's key in their first four characters:
  // CALLSTUECKLISTE cuts exactly those from the current text and ignores what follows.
  m_ui.CMB1 = new QComboBox(this);
  m_ui.CMB1->setObjectName("CMB1");
  m_ui.CMB1->setGeometry(12, 442, 280, 22);
  m_ui.CHK9 = b.check("CHK9", "GH-Nr - markiert GTIN in Stückliste", nullptr, 12, 466, 280);
  // The print button takes 40 by 40 at x 12 and so ends at 52; the two buttons beside it start at
  // 56. They are 20 high at y 490 and 512, so the lower one ends at 532, inside the outer frame
  // that ends at 540.
  m_ui.PSHDRUCK = b.image("PSHDRUCK", ui::DRUCKEN(), "Druck", "aktuelles Projekt drucken", 12, 490);
  m_ui.PSHSTCKL = b.button("PSHSTCKL", "kumulierte Stückliste als CSV ausgeben", nullptr, 56, 490, 236, 20);
  m_ui.PSHNORM = b.button("PSHNORM", "Projekte in RIRE-ELDA-DATA-NORM oder GAEB ausgeben", nullptr, 56, 512, 236, 20);
}

// Builds in three steps: print group, project list, then the line list with its totals. The
// controls of the last step that follow the window's size are created at 0, 0 and have no usable
// place until placeControls has run, which needs m_placed complete.
void PROJ_WND::buildControls() {
  buildPrintControls();
  Builder b(this);
  b.frame("Projekt-Bearbeitung", 302, 4, 160, 536);
  b.label(nullptr, "akt.Projekt", 308, 20, 70);
  m_ui.TXT101 = b.value("TXT101", 308, 38, 148);
  b.label(nullptr, "Doppelklick auf eine Datei wählt ein Projekt", 308, 60, 148, 32)->setWordWrap(true);
  m_ui.LISTBOX1 = new QListWidget(this);
  m_ui.LISTBOX1->setObjectName("LISTBOX1");
  // With sorting on, an added entry moves to its alphabetical place, so a row number says nothing
  // about the order of insertion. Entries have to be identified by their text.
  m_ui.LISTBOX1->setSortingEnabled(true);
  m_ui.LISTBOX1->setGeometry(308, 94, 148, 200);
  // CHK8 and CHK11 exclude each other, but both may be off, which an exclusive button group would
  // not allow. BUTTONCLICK therefore clears the other box itself.
  m_ui.CHK8 = b.check("CHK8", "verborgene Projekte anzeigen",
                      "zeigt die vorbereiteten Projekte zur Generierung der Schnittstellendaten im QOR-Ravavezur", 308,
                      298, 150);
  m_ui.CHK11 = b.check("CHK11", "Projekt-Vorlagen anzeigen (PRJ)",
                       "zeigt die 99.er Projektvorlagen für raumausstattungen nach HEA (RAL und DIN)", 308, 318, 150);
  m_ui.PSHDEL = b.image("PSHDEL", ui::DELETE(), "Löschen", "aktuelles Projekt löschen", 308, 342);
  m_ui.PSHCHANGE = b.image("PSHCHANGE", ui::CHANGE(), "Ändern", "aktuelles Projekt umbenennen", 352, 342);
  m_ui.PSHZUSAMMEN = b.image("PSHZUSAMMEN", ui::INJECT(), "Zusammenführen", "Projekte zusammenführen", 396, 342);
  b.label(nullptr, "neues Projekt", 308, 388, 148);
  m_ui.SLE1 = new QLineEdit(this);
  m_ui.SLE1->setObjectName("SLE1");
  m_ui.SLE1->setMaxLength(30);
  m_ui.SLE1->setToolTip(QStringLiteral("Dateiname max. 30 Zeichen"));
  m_ui.SLE1->setGeometry(308, 406, 148, 22);
  b.label(nullptr, "Neuen Projektnamen eingeben, dann NEU-Button anklicken", 308, 430, 148, 32)->setWordWrap(true);
  m_ui.PSHNEU = b.image("PSHNEU", ui::NEU(), "Neu", "Neues Projekt erstellen", 308, 464);
  m_ui.PSHOPENPRJ =
      b.image("PSHOPENPRJ", ui::DATEI(), "ODL", "Öffnet eine Dialogbox zur Auswahl des Projektes", 352, 464);
  m_ui.PSHPRJKOPF =
      b.button("PSHPRJKOPF", "Edit Projektkopf", "zeigt, bzw. editiert den Text des Projekt-Kopfes", 308, 510, 148);

  b.label(nullptr, "Anzahl Positionen", 470, 10, 110);
  m_rowCount = b.value("170", 582, 10, 50);
  b.label(nullptr, "aktuelle Position", 470, 32, 110);
  m_ui.TXT501 = b.value("TXT501", 582, 32, 50);
  m_ui.CHK20 =
      b.check("CHK20", "AE-Summe // markiert in Std.:Min.",
              "markiert werden die AE's in Stunden:Minuten angezeigt solange der Dialog geöffnet ist", 640, 10, 220);

  // The controls of the placement table, in its order.
  m_ui.DATALISTVIEW1 = new QTreeView(this);
  m_ui.DATALISTVIEW1->setObjectName("DATALISTVIEW1");
  // The view does not own its model. m_lines stays attached for the window's life, and the
  // commands exchange only the table behind it with setTable, where a null table empties the list
  // before the file is closed.
  m_ui.DATALISTVIEW1->setModel(&m_lines);
  m_ui.DATALISTVIEW1->setRootIsDecorated(false);
  m_ui.DATALISTVIEW1->setItemsExpandable(false);
  // Lets the view take the height of one row for all, which keeps long projects quick to scroll.
  // It holds only while every row has the same height, so no cell may wrap its text.
  m_ui.DATALISTVIEW1->setUniformRowHeights(true);
  m_ui.DATALISTVIEW1->setAllColumnsShowFocus(true);
  m_ui.DATALISTVIEW1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One whole row at a time: the line commands take currentIndex() as the selected line and have
  // no handling for several.
  m_ui.DATALISTVIEW1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not edited in place; values change through the line commands, which also keep the
  // totals right. This leaves the double click free for LISTVIEWMOUSEBUTTONDOUBLECLICK.
  m_ui.DATALISTVIEW1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui::showGridLines(*m_ui.DATALISTVIEW1);
  // A tree view stretches its last column by default; switched off, that column keeps its own
  // width.
  m_ui.DATALISTVIEW1->header()->setStretchLastSection(false);
  m_ui.PSHSAVEPROJEKT = b.image("PSHSAVEPROJEKT", ui::SAFE(), "Speichern",
                                "Speichert das aktuelle Projekt als externe Projekt-Vorlagen-Datei(PRJ)", 0, 0);
  // This caption and the others kept in locals need no member in m_ui, since m_placed holds them
  // for placing. Later code reaches them by object name only.
  QLabel* quantityLabel = b.label("TXT15", "Menge", 0, 0, 40);
  m_ui.SLE4 = new ui::SLEBETRAG(this);
  m_ui.SLE4->setObjectName("SLE4");
  m_ui.SLE4->setMaxLength(8);
  m_ui.SLE4->setToolTip(
      QStringLiteral("ändern Sie hier die Menge der markierten Position, Speicherung mit CR(Eingabe)"));
  // The member is a plain QSpinBox pointer, so the connection in connectLineCommands uses
  // QSpinBox's valueChanged; the derived type matters only here.
  m_ui.VS1 = new ui::LineSpinner(this);
  m_ui.VS1->setObjectName("VS1");
  m_ui.VS1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  m_ui.PSHCANCEL = b.image("PSHCANCEL", ui::RAUS(), "Beenden", "Fenster schliessen - beenden", 0, 0);
  m_ui.PSHDELZEILE = b.image("PSHDELZEILE", ui::DELETE(), "Löschen", "aktuelle Projekt-Zeile löschen", 0, 0);
  m_ui.PSHNEUZEILE = b.image("PSHNEUZEILE", ui::NEU(), "Neu", "Neue Leistungsposition zufügen", 0, 0);
  m_ui.PSHCHANGEZEILE = b.image("PSHCHANGEZEILE", ui::CHANGE(), "Ändern", "aktuelle Projekt-Zeile ändern", 0, 0);
  QLabel* timeCaption = b.label("TXT12", "AE-Summe-Pos", 0, 0, 80);
  QLabel* wageCaption = b.label("TXT13", "Lohn-Anteil", 0, 0, 80);
  QLabel* materialCaption = b.label("TXT14", "Material-Anteil", 0, 0, 80);
  m_ui.TXT111 = b.figure("TXT111");
  m_ui.TXT114 = b.figure("TXT114");
  // The minutes of one line need less room than a money figure: the label keeps its place beside the sum.
  m_ui.TXT114->setMinimumWidth(0);
  m_ui.TXT112 = b.figure("TXT112");
  m_ui.TXT113 = b.figure("TXT113");
  QLabel* netCaption = b.label("TXT2", "Projekt-Netto", 0, 0, 80);
  m_ui.TXT108 = b.label("TXT108", "", 0, 0, 30);
  QLabel* vatCaption = b.label("TXT5", "% Mwst.", 0, 0, 80);
  QLabel* grossCaption = b.label("TXT6", "Projekt-Summe", 0, 0, 80);
  m_ui.TXT102 = b.figure("TXT102");
  m_ui.TXT104 = b.figure("TXT104");
  m_ui.TXT105 = b.figure("TXT105");
  m_ui.TXT103 = b.label("TXT103", "", 0, 0, 30);
  m_ui.TXT106 = b.label("TXT106", "", 0, 0, 30);
  m_ui.TXT107 = b.label("TXT107", "", 0, 0, 30);
  // The order is binding: placeControls gives the rectangle at index i to the entry at index i, so
  // the second rectangle goes to PSHSAVEPROJEKT. An entry moved or left out shifts all that
  // follow. The numbers play no part in that; they only match the resize rules below.
  m_placed = {{136, m_ui.DATALISTVIEW1},
              {135, m_ui.PSHSAVEPROJEKT},
              {156, quantityLabel},
              {129, m_ui.SLE4},
              {172, m_ui.VS1},
              {139, m_ui.PSHCANCEL},
              {137, m_ui.PSHDELZEILE},
              {175, m_ui.PSHNEUZEILE},
              {138, m_ui.PSHCHANGEZEILE},
              {153, timeCaption},
              {154, wageCaption},
              {155, materialCaption},
              {166, m_ui.TXT111},
              {173, m_ui.TXT114},
              {168, m_ui.TXT112},
              {169, m_ui.TXT113},
              {143, netCaption},
              {164, m_ui.TXT108},
              {146, vatCaption},
              {147, grossCaption},
              {158, m_ui.TXT102},
              {160, m_ui.TXT104},
              {161, m_ui.TXT105},
              {159, m_ui.TXT103},
              {162, m_ui.TXT106},
              {163, m_ui.TXT107}};
  placeControls();
  // The form is drawn for the 8-point dialog font: in a larger desktop font it grows as a whole, and the
  // placements follow through the window's scale factors.
  ui::fitFormToCaptions(*this);
  // Rules are matched by control number, so their order is free, and a rule whose number is not in
  // m_placed does nothing. The aspect text is passed with its size and needs no terminating zero.
  for (const common::project::ResizeRule& rule : common::project::kProjectWindowRules) {
    for (const auto& [number, control] : m_placed) {
      if (number == rule.control)
        REGISTERDYNCONTROL(control, QString::fromUtf8(rule.aspect.data(), rule.aspect.size()));
    }
  }
}

// Computes all places anew from the current client size and scale factors, never from the old
// places. It can therefore run repeatedly without shifts adding up; the VAT caption too is put
// back to its table place before it is moved.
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
  // The VAT caption shares its left edge with the rate it follows; it starts behind the rate instead, so
  // that neither covers the other.
  const QRect rate = m_ui.TXT108->geometry();
  // The caption has no member in m_ui and is found by the object name given in buildControls; the
  // two strings must stay equal.
  QWidget* vatCaption = findChild<QLabel*>(QStringLiteral("TXT5"));
  const QRect caption = vatCaption->geometry();
  // QRect::right() is the last pixel inside, hence the + 1. With the rate at x 600 and 30 wide,
  // right() is 629; a caption at 600 and 80 wide ends at 679. It then starts at 630 with width 50
  // and still ends at 679.
  ui::SETDYNPOS(vatCaption, rate.right() + 1, caption.y(), caption.right() - rate.right(), caption.height());
}

}  // namespace viewer
