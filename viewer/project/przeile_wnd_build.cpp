// The form of the line change window in dialog units of its font: the wage group, the surcharge group, the
// values of the current line, and the three buttons at the foot.
#include <QGroupBox>

#include "ui/dialog_units.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/project/przeile_wnd.h"

namespace viewer {
namespace {

// The editable fields share one background, the computed texts another.
constexpr const char* kEditStyle = "background-color: #ffffe8;";
constexpr const char* kComputedStyle = "background-color: #e8f0ff;";

// Places children of one window from positions given in dialog units. Each control gets the window
// as its parent, so Qt deletes it with the window, and the builder itself can be a short-lived
// local. The object names are set here because other code can find a control by name.
class FormBuilder {
 public:
  explicit FormBuilder(QWidget* window) : m_window(window), m_units(window->font()) {}

  // The frame is pushed to the bottom of the stacking order, so that fields lying on the same area
  // stay visible and clickable. They are siblings of the box, not its children, and so use window
  // coordinates.
  void group(const char* text, int x, int y, int w, int h) {
    auto* box = new QGroupBox(QString::fromUtf8(text), m_window);
    box->setGeometry(m_units.rect(x, y, w, h));
    box->lower();
  }
  // The text is 8 units high and starts 2 units lower than the row, which centres it on a 12 unit
  // field: for y = 29 the label covers 31 to 39 and the field 29 to 41.
  void label(const char* text, int x, int y, int w) {
    auto* label = new QLabel(QString::fromUtf8(text), m_window);
    label->setGeometry(m_units.rect(x, y + 2, w, 8));
  }
  QCheckBox* check(const char* name, const char* text, int x, int y, int w, const char* toolTip = nullptr) {
    auto* box = new QCheckBox(QString::fromUtf8(text), m_window);
    box->setObjectName(name);
    if (toolTip) box->setToolTip(QString::fromUtf8(toolTip));
    box->setGeometry(m_units.rect(x, y, w, 10));
    return box;
  }
  // The limit counts characters, not digits or a value range; the width w has no influence on it.
  QLineEdit* edit(const char* name, int limit, int x, int y, int w) {
    auto* edit = new QLineEdit(m_window);
    edit->setObjectName(name);
    edit->setMaxLength(limit);
    edit->setStyleSheet(kEditStyle);
    edit->setGeometry(m_units.rect(x, y, w, 12));
    return edit;
  }
  QLabel* computed(const char* name, int x, int y, int w) {
    QLabel* shown = ui::valueLabel(m_window, name);
    shown->setStyleSheet(kComputedStyle);
    shown->setGeometry(m_units.rect(x, y, w, 12));
    return shown;
  }
  // At 14 units a button is 2 higher than a field. Beside a field it is therefore given a y one
  // less, as with PSHLOHN at 28 next to SLE1 at 29, and sticks out evenly on both sides.
  QPushButton* button(const char* name, const char* text, int x, int y, int w, const char* toolTip = nullptr) {
    auto* button = new QPushButton(QString::fromUtf8(text), m_window);
    button->setObjectName(name);
    if (toolTip) button->setToolTip(QString::fromUtf8(toolTip));
    button->setGeometry(m_units.rect(x, y, w, 14));
    return button;
  }
  // The size is fixed at 72 by 18, so a row of these needs a step of more than 72: the foot uses x
  // = 172, 246 and 320, which leaves 2 units between them.
  QPushButton* image(const char* name, const QIcon& icon, const char* text, const char* toolTip, int x, int y) {
    QPushButton* button =
        ui::imageButton(m_window, name, icon, QString::fromUtf8(text), QString::fromUtf8(toolTip), true);
    button->setGeometry(m_units.rect(x, y, 72, 18));
    return button;
  }

 private:
  QWidget* m_window;
  // Taken from the window's font when the builder is made. A font set on the window afterwards
  // does not move controls already placed.
  ui::DialogUnits m_units;
};

}  // namespace

// Creates the controls and stores those needed later in m_ui; captions, frames and the note are
// left to the window's child list. No signals are connected here. Creation order is also the
// default tab order, so a new field belongs at its place in the reading order.
void PRZEILE_WND::buildControls() {
  // The form grows with the dialog font.
  const ui::DialogUnits units(font());
  FormBuilder b(this);
  b.group("Lohn und Bau-/Arbeitszeit kann durch Markierung im gesamten Projektl geändert werden", 4, 4, 392, 74);
  m_ui.CHK5 = b.check("CHK5", "Original Arbeitswert (Minuten) eintragen", 10, 15, 196,
                      "es wird der in den Originaldaten vorhandene Arbeitswert eingetragen");
  m_ui.CHK6 = b.check("CHK6", "in allen Positionen ändern", 216, 15, 170);
  b.label("Stundenlohn", 10, 29, 80);
  m_ui.SLE1 = b.edit("SLE1", 10, 92, 29, 44);
  m_ui.PSHLOHN = b.button("PSHLOHN", "V1/ V2", 140, 28, 40);
  m_ui.TXT8 = b.computed("TXT8", 184, 29, 16);
  m_ui.CHK1 = b.check("CHK1", "in allen Positionen ändern", 216, 30, 170);
  // The range row fills the left half: caption to 46, first field 48 to 98, "bis" 104 to 120,
  // second field 122 to 172. The check box of the same row starts at 216.
  b.label("Bereich", 10, 45, 36);
  m_ui.SLE6 = b.edit("SLE6", 9, 48, 45, 50);
  b.label("bis", 104, 45, 16);
  m_ui.SLE7 = b.edit("SLE7", 9, 122, 45, 50);
  m_ui.CHK10 = b.check("CHK10", "nur im Bereich von bis  ändern", 216, 46, 170);
  b.label("StdLohn1", 10, 61, 80);
  m_ui.TXT10 = b.computed("TXT10", 92, 61, 44);
  m_ui.CHK12 = b.check("CHK12", "erhöhter Lohn aus QOR-Daten", 216, 62, 170,
                       "es wird der in den Originaldaten erhöhte Stundenlohn eingetragen");

  // The groups are stacked with 4 units between them: the first ends at 4 + 74 = 78, this one runs
  // from 82 to 172, the next starts at 176. Making a group higher means moving everything below it
  // and the window height.
  b.group("Material-Auf-/Abschlag kann durch Markierung im gesamten Projektl geändert werden", 4, 82, 392, 90);
  m_ui.CHK7 = b.check("CHK7", "Original Material-Nettopreis eintragen", 10, 93, 196,
                      "es wird der in den Originaldaten vorhandene Nettopreis eingetragen");
  m_ui.CHK8 = b.check("CHK8", "in allen Positionen ändern", 216, 93, 170);
  b.label("Materialzuschlag%", 10, 107, 80);
  m_ui.SLE2 = b.edit("SLE2", 10, 92, 107, 44);
  m_ui.PSHMAT = b.button("PSHMAT", "Z1/ Z2", 140, 106, 40);
  m_ui.TXT9 = b.computed("TXT9", 184, 107, 16);
  m_ui.CHK2 = b.check("CHK2", "in allen Positionen ändern", 216, 108, 170);
  b.label("Bereich", 10, 123, 36);
  m_ui.SLE8 = b.edit("SLE8", 9, 48, 123, 50);
  b.label("bis", 104, 123, 16);
  m_ui.SLE9 = b.edit("SLE9", 9, 122, 123, 50);
  m_ui.CHK11 = b.check("CHK11", "nur im Bereich von bis  ändern", 216, 124, 170);
  m_ui.CHK3 = b.check("CHK3", "keine Materialberechnung", 10, 140, 196,
                      "der Materialpreis wird auf 0,00 zurückgesetzt");
  m_ui.CHK4 = b.check("CHK4", "in allen Positionen ändern", 216, 140, 170);
  // This box spans both halves, 10 to 386, because its text is too long for one column.
  m_ui.CHK9 = b.check("CHK9", "Rohstoffzuschlag nach Tagesnotiz neu berechnen (immer alle Positionen)", 10, 156, 376,
                      "Zuschlag gemäß Tagesnotiz in den Systemeinstellung und Korrekturwert neu berechnen");

  b.group("wird nur in aktueller Position geändert", 4, 176, 392, 50);
  b.label("Menge", 10, 187, 30);
  m_ui.SLE3 = b.edit("SLE3", 12, 42, 187, 52);
  b.label("Bauzeit / Min.", 100, 187, 60);
  m_ui.SLE4 = b.edit("SLE4", 11, 162, 187, 50);
  b.label("Materialpreis", 220, 187, 56);
  m_ui.SLE5 = b.edit("SLE5", 16, 280, 187, 108);
  m_ui.PSHORG = b.button("PSHORG", "Ursprungsdaten der QOR", 10, 205, 110,
                         "Ursprungsdaten (Bauzeit,Materialpreis) der QOR einfügen");
  b.label("aktuelle Position", 126, 206, 70);
  m_ui.TXT1 = b.computed("TXT1", 198, 206, 64);
  b.label("Einzelpreis", 270, 206, 46);
  m_ui.TXT12 = b.computed("TXT12", 318, 206, 70);

  auto* note = new QLabel(QStringLiteral("Original/Ursprungs-Daten werden aus den Kopfdaten der Leistung übernommen, "
                                         "Gewählte GH-Verknüpfung nur in Excel-Ausgabe"),
                          this);
  note->setObjectName("TXT18");
  note->setWordWrap(true);
  // The note ends at x = 168, just before the first foot button at 172, and wraps within its 36
  // units of height.
  note->setGeometry(units.rect(4, 230, 164, 36));
  m_ui.PSHUNDO = b.image("PSHUNDO", ui::UNDO(), "&Rückgängig", "geänderte Einträge rückgängig machen, Ausgangsposition",
                         172, 234);
  m_ui.PSHSAVEZEILE = b.image("PSHSAVEZEILE", ui::SAFE(), "Speichern", "Werte speichern - beenden", 246, 234);
  m_ui.PSHCANCEL = b.image("PSHCANCEL", ui::RAUS(), "Beenden", "Fenster schliessen - beenden", 320, 234);
  // The width leaves 4 units to the right of the groups, which end at 396, and the height 4 units
  // below the note, which ends at 266.
  resize(units.rect(0, 0, 400, 270).size());
}

}  // namespace viewer
