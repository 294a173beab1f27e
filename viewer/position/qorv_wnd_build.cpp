// The controls of the position window and their places: the identification and texts at the top left,
// book values and totals at the top right, the three panes (pre-text, position text, bill of material)
// stacked below across the whole width, search and navigation at the bottom.
#include <QHeaderView>

#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/list_view.h"
#include "viewer/position/qorv_wnd.h"

namespace viewer {
namespace {

// Background of the plain value fields. It is the default of Builder::value, so a field gets
// another colour only when its call passes one, as TXT1 does.
constexpr const char* kValueBackground = "#ffffff";
// Marks the fields that stand out from the plain values: TXT1, TXT51, TXT50 and TXT54, and also
// the entry SLE1, which sets it in its own style sheet.
constexpr const char* kKeyBackground = "#fff3c4";
constexpr const char* kTextBackground = "#f4f8ff";

// The pane controls of the layout rows, which share the growth in height in thirds.
const std::vector<common::DynChangeRow> kLayoutRows = {
    {.name = "MLE1", .rule = "WH", .xDivisor = 1, .yDivisor = 3, .factor = 1},
    {.name = "TXT111", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 1},
    {.name = "PSHEDITP", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 1},
    {.name = "CHK6", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 1},
    {.name = "MLE2", .rule = "ZWH", .xDivisor = 1, .yDivisor = 3, .factor = 1},
    {.name = "TXT500", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "TXT118", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "PSHGHVERGLEICH", .rule = "Y", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "PSHMERGE", .rule = "XY", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "TXT142", .rule = "XY", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "CMB1", .rule = "XY", .xDivisor = 1, .yDivisor = 3, .factor = 2},
    {.name = "DATALISTVIEW1", .rule = "ZWH", .xDivisor = 1, .yDivisor = 3, .factor = 2},
};

// Makes the controls as direct children of one window, each placed at fixed window coordinates.
// Qt's parent ownership deletes them with that window, so the plain pointers returned here are
// never to be deleted by hand, and the Builder itself can be a short-lived local. The name given
// becomes the objectName, so it must match the member the result is stored in and, for the pane
// controls, the name in kLayoutRows.
class Builder {
 public:
  explicit Builder(QWidget* window) : m_window(window) {}

  // A null name is for fixed captions that nothing addresses later: they get no objectName, and
  // the caller drops the pointer. A label that is to be filled, hidden or moved needs a name and a
  // member in QorvControls.
  QLabel* label(const char* name, const QString& text, int x, int y, int w, int h = 18) {
    auto* label = new QLabel(text, m_window);
    if (name) label->setObjectName(name);
    label->setGeometry(x, y, w, h);
    return label;
  }
  // A value field is a label with a sunken frame, so the user can neither focus nor edit it. It
  // starts empty, and its text is set through the stored QLabel pointer.
  QLabel* value(const char* name, int x, int y, int w, const char* background = kValueBackground, int h = 20) {
    QLabel* shown = label(name, QString(), x, y, w, h);
    shown->setFrameShape(QFrame::Panel);
    shown->setFrameShadow(QFrame::Sunken);
    shown->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 0px 3px; }").arg(background));
    return shown;
  }
  // An ampersand in text marks the Alt shortcut: "&GH-Preisvergleich" answers to Alt+G. No signal
  // is connected here or in the other helpers.
  QPushButton* button(const char* name, const QString& text, const QString& toolTip, int x, int y, int w, int h = 22) {
    auto* button = new QPushButton(text, m_window);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setGeometry(x, y, w, h);
    return button;
  }
  // The button comes from ui::imageButton, which is given parent and name. Only the icon size and
  // the place are set here, afterwards, so that they have the last word. labelShown is false for
  // the four arrows and PSHCANCEL, yet their text is still handed over.
  QPushButton* image(const char* name, const QIcon& icon, const QString& text, const QString& toolTip, int x, int y,
                     int w, int h, bool labelShown) {
    QPushButton* button = ui::imageButton(m_window, name, icon, text, toolTip, labelShown);
    button->setIconSize(QSize(16, 16));
    button->setGeometry(x, y, w, h);
    return button;
  }
  // The box starts unmarked, as Qt creates it, and an empty toolTip shows none. The height is
  // fixed at 20.
  QCheckBox* check(const char* name, const QString& text, const QString& toolTip, int x, int y, int w) {
    auto* box = new QCheckBox(text, m_window);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setGeometry(x, y, w, 20);
    return box;
  }
  // Read-only stops typing but still lets the user select and copy, and code can still set the
  // text.
  QPlainTextEdit* text(const char* name, int x, int y, int w, int h) {
    auto* edit = new QPlainTextEdit(m_window);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setGeometry(x, y, w, h);
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; }").arg(kTextBackground));
    return edit;
  }
  // The box is only a frame and a title: the controls inside it are its siblings, not its
  // children. Their coordinates therefore count from the window, and hiding, disabling or moving
  // the box does not touch them. PSHZEIT at 578, 96, for example, lies inside GB4, which spans 570
  // to 990 across and 54 to 220 down.
  QGroupBox* group(const char* name, const QString& text, int x, int y, int w, int h) {
    auto* box = new QGroupBox(text, m_window);
    if (name) box->setObjectName(name);
    box->setGeometry(x, y, w, h);
    return box;
  }

 private:
  // Parent of everything built; not owned.
  QWidget* m_window;
};

}  // namespace

// Fills m_ui, whose pointers are null until then, so nothing may use the controls before this has
// run. It is meant for one run per window, as a second one would add a second set of controls and
// leave the first without pointers. Places come first, anchors after them, so each control already
// has its design geometry when it is registered.
void QORV_WND::buildControls() {
  // Set on the window so that the controls inherit it. A control with a font of its own, such as
  // the two bold notices, has to name family and size again.
  setFont(ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 8));
  // All coordinates below are meant for this size. The panes run from 10 to 990, which leaves a
  // margin of 10 on both sides of the 1000, and the search box ends at 754 of 760.
  resize(kDesignWidth, kDesignHeight);
  Builder b(this);
  QorvControls& c = m_ui;

  // Group boxes first, so every control lies above them.
  c.GB4 = b.group("GB4", QStringLiteral("Stücklisten-Zusammenfassung"), 570, 54, 420, 166);
  c.GB5 = b.group("GB5", QStringLiteral("Einkaufspreis/Listenpreis/Bauzeit"), 570, 222, 420, 84);
  c.FRM3 = b.group("FRM3", QStringLiteral("Suche"), 10, 694, 910, 60);
  c.FRM3->setToolTip(QStringLiteral("mögliche weitere Rohstoffe"));

  // Identification.
  c.TXT1 = b.value("TXT1", 10, 8, 110, kKeyBackground, 22);
  c.PSHLEISTUNGSNUMMER = b.button("PSHLEISTUNGSNUMMER", QStringLiteral("Leistungsnummer"),
                                  QStringLiteral("zeigt die alternative Leistungs-Positions-Nummer"), 125, 8, 100);
  b.label(nullptr, QStringLiteral("GLN Global-Location-Nr."), 235, 10, 130);
  c.TXT2 = b.value("TXT2", 365, 8, 90);
  b.label(nullptr, QStringLiteral("Lfd.Nr."), 462, 10, 40);
  c.TXT3 = b.value("TXT3", 502, 8, 53);
  b.label(nullptr, QStringLiteral("Katalog"), 10, 36, 45);
  c.TXT5 = b.value("TXT5", 58, 34, 36);
  b.label(nullptr, QStringLiteral("Jahr"), 102, 36, 30);
  c.TXT8 = b.value("TXT8", 134, 34, 40);
  b.label(nullptr, QStringLiteral("Mengeneinheit"), 182, 36, 80);
  c.TXT6 = b.value("TXT6", 264, 34, 60);
  b.label(nullptr, QStringLiteral("Datenstand"), 336, 36, 65);
  c.TXT11 = b.value("TXT11", 404, 34, 151);
  b.label(nullptr, QStringLiteral("Kapitel"), 10, 62, 45);
  c.TXT9 = b.value("TXT9", 58, 60, 230);
  b.label(nullptr, QStringLiteral("Gruppe"), 296, 62, 45);
  c.TXT12 = b.value("TXT12", 344, 60, 211);
  b.label(nullptr, QStringLiteral("Info"), 10, 88, 45);
  c.TXT4 = b.value("TXT4", 58, 86, 330);
  c.PSHEDITI = b.button("PSHEDITI", QStringLiteral("Editor"), QStringLiteral("Hier können Sie den Infotext editieren"),
                        392, 86, 55);
  c.PSHERSETZE = b.button("PSHERSETZE", QStringLiteral("Ersetze im Text"), QStringLiteral("Suche und Ersetze Wörter"),
                          452, 86, 103);

  // Short text, pre-text and position text.
  b.label(nullptr, QStringLiteral("Kurztext"), 10, 114, 50);
  c.PSHEDITK = b.button("PSHEDITK", QStringLiteral("Editor"), QStringLiteral("Hier können Sie den Kurztext editieren"),
                        62, 112, 55);
  c.PSHGESTEXT = b.button("PSHGESTEXT", QStringLiteral("gesamten Leistungstext anzeigen"),
                          QStringLiteral("zeigt eine Zusammenfassung aller Textteile ggf. mit Stückliste"), 122, 112, 210);
  c.PSHVTHINWEIS = b.button("PSHVTHINWEIS", QStringLiteral("Vortext-Hinweise anzeigen"),
                            QStringLiteral("zeigt alle Vortext-Informationen zur aktuellen Leistung an "), 337, 112, 218);
  c.MLE4 = b.text("MLE4", 10, 138, 545, 150);
  b.label(nullptr, QStringLiteral("Vortext"), 10, 294, 50);
  c.PSHEDITV = b.button("PSHEDITV", QStringLiteral("Editor"), QStringLiteral("Hier können Sie den Vortext editieren"),
                        62, 292, 55);
  // The first of the three panes. Its caption and editor button stand above it, so they keep their
  // place when it grows and need no layout row.
  c.MLE1 = b.text("MLE1", 10, 316, 980, 88);
  // This row lies between two panes (MLE1 ends at 404, MLE2 begins at 432), so it has to move down
  // when MLE1 grows. That is why this caption has a name and a layout row, while the "Vortext"
  // caption has neither.
  c.TXT111 = b.label("TXT111", QStringLiteral("Positionstext"), 10, 410, 80);
  c.PSHEDITP = b.button("PSHEDITP", QStringLiteral("Editor"),
                        QStringLiteral("Hier können Sie den Positionstext editieren"), 95, 408, 55);
  c.CHK6 = b.check("CHK6", QStringLiteral("Buch-Hinweistexte anzeigen"), QString(), 160, 408, 250);
  c.MLE2 = b.text("MLE2", 10, 432, 980, 92);

  // Book values: the button stands in their place while the bill is evaluated.
  c.PSHBUCH = b.button("PSHBUCH", QStringLiteral("QOR-Buchwerte"),
                       QStringLiteral("zeigt die kumulierten Stücklistenwerte der Buchausgabe"), 570, 8, 200, 40);
  // A textless square of 26 by 26 whose red background and tooltip are its whole message. It lies
  // beside PSHBUCH but overlaps TXT41 (776 to 802 against 725 to 815), so it can be shown only
  // with the button, not with the book values.
  c.TXT502 = b.label("TXT502", QString(), 776, 14, 26, 26);
  c.TXT502->setStyleSheet(QStringLiteral("QLabel { background: #e02020; }"));
  c.TXT502->setToolTip(QStringLiteral("Stückliste ungleich Buchwerte"));
  c.TXT140 = b.label("TXT140", QStringLiteral(" Buch-Bauzeit in Minuten"), 570, 8, 150);
  c.TXT41 = b.value("TXT41", 725, 6, 90);
  c.TXT141 = b.label("TXT141", QStringLiteral(" Buch-Material-Netto"), 570, 30, 150);
  c.TXT40 = b.value("TXT40", 725, 28, 90);
  c.TXT30 = b.label("TXT30", QString(), 820, 30, 40);

  // Totals.
  b.label(nullptr, QStringLiteral(" Bauzeit-Faktor"), 580, 74, 110);
  c.TXT42 = b.value("TXT42", 695, 72, 75);
  c.PSHZEIT = b.button("PSHZEIT", QStringLiteral("Bauzeit Realminuten"),
                       QStringLiteral("Umschaltung Stunden / Minuten dezimal"), 578, 96, 114, 22);
  c.TXT51 = b.value("TXT51", 695, 97, 75, kKeyBackground);
  b.label(nullptr, QStringLiteral(" Bauzeit Industrieminuten "), 776, 99, 140);
  c.TXT52 = b.value("TXT52", 915, 97, 65);
  b.label(nullptr, QStringLiteral(" Grundbetrag"), 580, 123, 110);
  c.TXT7 = b.value("TXT7", 695, 121, 100);
  // Created empty, like TXT30, TXT33 and TXT31: each keeps 40 pixels free behind an amount for a
  // short text, and has a name so that the text can be set later.
  c.TXT32 = b.label("TXT32", QString(), 800, 123, 40);
  b.label(nullptr, QStringLiteral(" Summe Material"), 580, 147, 110);
  c.TXT50 = b.value("TXT50", 695, 145, 100, kKeyBackground);
  c.TXT33 = b.label("TXT33", QString(), 800, 147, 40);
  b.label(nullptr, QStringLiteral(" antlg.Rohst.-Betrag"), 580, 171, 110);
  c.TXT54 = b.value("TXT54", 695, 169, 100, kKeyBackground);
  c.TXT31 = b.label("TXT31", QString(), 800, 171, 40);
  c.PUSHROH = b.button("PUSHROH", QStringLiteral("Rohstoff-Inhalte"),
                       QStringLiteral("zeigt die Summen der Rohstoffdaten der Stückliste und des Buches"), 850, 168, 130);
  c.CHK5 = b.check("CHK5", QStringLiteral("1% Bezugskosten-Regel an/aus"),
                   QStringLiteral("kann in den Systemeinstellungen verändert werden"), 580, 194, 200);
  c.TXT200 = b.label("TXT200", QStringLiteral(" Nachkommastellen Berechnung"), 785, 196, 160);
  c.TXT53 = b.value("TXT53", 945, 194, 35);

  // Price options.
  c.CHK1 = b.check("CHK1", QStringLiteral("Stückliste mit Listenpreis rechnen"), QString(), 580, 240, 300);
  c.CHK2 = b.check("CHK2", QStringLiteral("kein Rohstoffzuschlag bei Listenpreis"), QString(), 580, 261, 300);
  // Starts disabled to match CHK1, which starts unmarked: this option speaks only of calculating
  // with list prices.
  c.CHK2->setEnabled(false);
  c.CHK4 = b.check("CHK4", QStringLiteral("mit Bauzeitfaktor rechnen"),
                   QStringLiteral("kann in den Systemeinstellungen verändert werden"), 580, 282, 300);

  // The bill of material.
  c.TXT500 = b.label("TXT500", QStringLiteral("Stückl.vom Anwender verändert"), 10, 530, 180);
  c.TXT118 = b.label("TXT118", QStringLiteral("Stückliste (Doppelklick öffnet Materialfenster)"), 195, 530, 290);
  c.PSHGHVERGLEICH = b.button("PSHGHVERGLEICH", QStringLiteral("&GH-Preisvergleich"),
                              QStringLiteral("GH-Preisvergleich der Stückliste anzeigen"), 490, 528, 150);
  c.PSHGHVERGLEICH->setEnabled(false);
  // The supplier box is as wide as a supplier's name ("DXL  <> Original-Daten der DXL") needs; the button
  // and the label before it stand closer to the price comparison for it.
  c.PSHMERGE = b.button("PSHMERGE", QStringLiteral("&Verknüpfungen"),
                        QStringLiteral("Stücklistenverknüpfungen anzeigen"), 648, 528, 110);
  c.PSHMERGE->setEnabled(false);
  c.TXT142 = b.label("TXT142", QStringLiteral("auf"), 764, 530, 25);
  // Made without the Builder, which has no helper for this class, so the objectName must be set by
  // hand. The box starts without entries.
  c.CMB1 = new QComboBox(this);
  c.CMB1->setObjectName("CMB1");
  c.CMB1->setGeometry(790, 527, 200, 22);
  c.DATALISTVIEW1 = new QTreeView(this);
  c.DATALISTVIEW1->setObjectName("DATALISTVIEW1");
  c.DATALISTVIEW1->setGeometry(10, 554, 980, 108);
  // The view does not take ownership of the model, which is a member of the window. At destruction
  // the member goes first and the view later, with the QWidget base; Qt's view lets go of a model
  // that is destroyed, so this order does no harm.
  c.DATALISTVIEW1->setModel(&m_billModel);
  // Together with the next line this makes the tree view a flat list, without branch marks or
  // expanding rows.
  c.DATALISTVIEW1->setRootIsDecorated(false);
  c.DATALISTVIEW1->setItemsExpandable(false);
  // Qt then measures one row and uses its height for all, which spares work on long bills. It
  // holds only while no row needs more height than the others.
  c.DATALISTVIEW1->setUniformRowHeights(true);
  c.DATALISTVIEW1->setAllColumnsShowFocus(true);
  c.DATALISTVIEW1->setSelectionBehavior(QAbstractItemView::SelectRows);
  c.DATALISTVIEW1->setSelectionMode(QAbstractItemView::SingleSelection);
  // By default a double click also starts editing a cell that the model allows to be edited. Here
  // the double click is meant to open the material window, as TXT118 tells the user.
  c.DATALISTVIEW1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui::showGridLines(*c.DATALISTVIEW1);
  // A tree view stretches its last column to the edge by default, which would override the width
  // set for that column.
  c.DATALISTVIEW1->header()->setStretchLastSection(false);

  c.PSHKALK = b.button("PSHKALK", QStringLiteral("eigene Kalkulation der Leistung"),
                       QStringLiteral("Leistung mit eigenen Werten kalkulieren"), 10, 668, 200);
  c.TXT501 = b.label("TXT501", QStringLiteral("Artikel mit Menge 0 vorhanden"), 215, 670, 200);
  c.PSHHISTORIE = b.button("PSHHISTORIE", QStringLiteral("Historie"),
                           QStringLiteral("abgefragte-gespeicherte Leistungen anzeigen/aufrufen"), 420, 668, 80);
  c.PSHHISTORIESAVE = b.button("PSHHISTORIESAVE", QStringLiteral("Speichern"),
                               QStringLiteral("Speichert diese Leistung in der Historie"), 505, 668, 80);
  c.PSHPOSTREE = b.button("PSHPOSTREE", QStringLiteral("Baum"), QStringLiteral("Stücklistenverknüpfungen anzeigen"),
                          930, 668, 60);
  const QFont noticeFont = [] {
    QFont font = ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 8);
    font.setBold(true);
    return font;
  }();
  // TXT502 is left out because it has no text to colour. It joins these two only in the loop that
  // hides all three until they are needed.
  for (QLabel* notice : {c.TXT500, c.TXT501}) {
    notice->setFont(noticeFont);
    notice->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
  }
  // The notices and the marker show only when a showing of a position finds their reason.
  for (QLabel* shownByRule : {c.TXT500, c.TXT501, c.TXT502}) shownByRule->hide();

  // Search and navigation.
  c.PUSHSUCH = b.image("PUSHSUCH", ui::SUCHE(), QStringLiteral("Suchen"), QStringLiteral("Erweiterte Suche"), 18, 712,
                       80, 34, true);
  c.PSHKAPITEL = b.image("PSHKAPITEL", ui::PFAD(), QStringLiteral("Kapitel"), QStringLiteral("Kapitel-Suche"), 102, 712,
                         80, 34, true);
  c.CHK3 = b.check("CHK3", QStringLiteral("Index ausschalten, markiert=Satzfolge"),
                   QStringLiteral("schaltet die Reihenfoge nach Positionsnummer aus"), 190, 708, 240);
  c.PSHNVT = b.button("PSHNVT", QStringLiteral("+VT"), QStringLiteral("Suche nächsten anderslautenden Vortext"), 190,
                      729, 40, 20);
  c.PSHVVT = b.button("PSHVVT", QStringLiteral("-VT"), QStringLiteral("Suche vorherigen anderslautenden Vortext"), 235,
                      729, 40, 20);
  c.TXT106 = b.label("TXT106", QStringLiteral("Satz"), 440, 710, 28);
  c.TXT80 = b.value("TXT80", 470, 708, 60);
  // With the same value in TXT81 the counter reads "Satz 0 von 0" until a record is shown.
  c.TXT80->setText(QStringLiteral("0"));
  c.TXT107 = b.label("TXT107", QStringLiteral("von"), 535, 710, 22);
  c.TXT81 = b.value("TXT81", 558, 708, 60);
  c.TXT81->setText(QStringLiteral("0"));
  c.CHK10 = b.check("CHK10", QStringLiteral("Position/Scan"), QStringLiteral("manuelle Eingabe / markiert = Scanner"), 440,
                    730, 120);
  c.SLE1 = new ui::SLEMASKE(this);
  c.SLE1->setObjectName("SLE1");
  // The same number as kLongGtinLength, but written separately: if the longest number changes,
  // both must change, or a long scan would be cut off.
  c.SLE1->setMaxLength(13);
  c.SLE1->setGeometry(625, 714, 120, 28);
  c.SLE1->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(kKeyBackground));
  c.PSHSTART = b.image("PSHSTART", QIcon(ui::BUTTL16D()), QStringLiteral("BOF"), QStringLiteral("an den Datei-Anfang"),
                       752, 712, 40, 32, false);
  // PSHSTART and PSHBACK start disabled while PSHNEXT and PSHEND stay enabled, which fits a window
  // standing on the first record. PRUEFPOS sets them by the real position.
  c.PSHSTART->setEnabled(false);
  c.PSHBACK = b.image("PSHBACK", QIcon(ui::BUTTL16()), QStringLiteral("<1"), QStringLiteral("1 Satz zurück"), 794, 712, 40,
                      32, false);
  c.PSHBACK->setEnabled(false);
  c.PSHNEXT = b.image("PSHNEXT", QIcon(ui::BUTTR16()), QStringLiteral(">1"), QStringLiteral("1 Satz vor"), 836, 712, 40, 32,
                      false);
  c.PSHEND = b.image("PSHEND", QIcon(ui::BUTTR16D()), QStringLiteral("EOF"), QStringLiteral("an das Datei-Ende"), 878,
                     712, 40, 32, false);
  c.PSHCANCEL = b.image("PSHCANCEL", ui::RAUS(), QStringLiteral("B&eenden"), QStringLiteral("Fenster schließen - Beenden"),
                        930, 700, 60, 52, false);

  // Anchors. The pane controls get one entry each, which the layout rows turn into their shares.
  for (QWidget* w : std::initializer_list<QWidget*>{c.MLE1, c.TXT111, c.PSHEDITP, c.CHK6, c.MLE2, c.TXT500, c.TXT118,
                                                    c.PSHGHVERGLEICH, c.PSHMERGE, c.TXT142, c.CMB1, c.DATALISTVIEW1}) {
    // These twelve controls are the same ones, in the same order, as in kLayoutRows. A control
    // added between the panes must go into both lists. The "Y" is only the entry's starting rule;
    // the row with the control's name carries the one meant for it.
    REGISTERDYNCONTROL(w, QStringLiteral("Y"));
  }
  // The element type has to be spelled out, because the pointers are of different classes and a
  // bare brace list would give the loop no common type. Everything here stands below the bill,
  // which ends at 662, so it must follow the lower edge or the growing panes would cover it.
  for (QWidget* w : std::initializer_list<QWidget*>{c.PSHKALK, c.TXT501, c.PSHHISTORIE, c.PSHHISTORIESAVE, c.PUSHSUCH,
                                                    c.PSHKAPITEL, c.FRM3, c.CHK3, c.PSHNVT, c.PSHVVT, c.TXT106, c.TXT80,
                                                    c.TXT107, c.TXT81, c.CHK10, c.SLE1, c.PSHSTART, c.PSHBACK, c.PSHNEXT,
                                                    c.PSHEND}) {
    ui::DYNALIGNMENT(w, QStringLiteral("Y"));
  }
  // This button and PSHCANCEL end at 990, flush with the right edge of the panes, so they follow
  // the window's width as well as its height.
  ui::DYNALIGNMENT(c.PSHPOSTREE, QStringLiteral("X_AND_Y"));
  ui::DYNALIGNMENT(c.PSHCANCEL, QStringLiteral("X_AND_Y"));
  // Must come after the registrations above, since it works on their entries. With yDivisor 3,
  // factor 1 means one third of the growth and factor 2 two thirds: if the window gets 90 pixels
  // taller, the row above MLE2 moves down by 30 and the row above the bill by 60, which leaves
  // each pane 30 to grow.
  AENDER_ADYNCONTROL(kLayoutRows);

  // Group boxes stay below every control, or they would take the controls' clicks.
  for (QGroupBox* box : {c.GB4, c.GB5, c.FRM3}) box->lower();
}

}  // namespace viewer
