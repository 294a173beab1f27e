// The form of the article window: numbers and texts at the left, packing, units, prices and discount at the
// right, the four raw-material slots below, the buttons at the bottom and the right edge. Places in dialog
// units of the form.
#include <QPixmap>
#include <utility>

#include "ui/dialog_units.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/article/mat_wnd.h"

namespace viewer {
namespace {

// Creates the window's controls and fills the fixed lists. buildControls makes each control
// through Builder, as a child of the window under its object name, and keeps the pointers in m_ui.
// fillCodeLists then gives seven boxes their rows, so it needs those pointers set. Each row pairs
// a visible text with a stored code: the display picks rows by code, text or row number, and
// saving reads the code back. A change to a list or a name therefore reaches into the display and
// edit code as well.
constexpr const char* kLockedBackground = "#ffffff";
constexpr const char* kSurchargeBackground = "#00ffff";
constexpr const char* kPriceBackground = "#00ff00";

using CodeList = std::initializer_list<std::pair<const char*, const char*>>;

// A record with an empty code selects "k.A.", because its row carries an empty code too. A code
// that is not listed selects no row. The array behind such a list lives as long as this constant,
// so a CodeList must not be built locally and returned.
const CodeList kPackingKinds = {
    {"k.A.", ""},      {"Paar", "01"},     {"Satz", "02"},     {"Folie", "03"},    {"Blister", "04"},
    {"Display", "05"}, {"Karton", "06"},   {"Palette", "07"},  {"Rolle", "11"},    {"Ring", "12"},
    {"Spule", "13"},   {"Trommel", "14"},  {"Dose", "21"},     {"Flasche", "22"},  {"Kanister", "23"},
    {"Eimer", "24"},   {"Fass", "25"},     {"Tüte", "31"},     {"Beutel", "32"},   {"Sack", "33"},
    {"Bund", "41"},    {"Gebinde", "42"},  {"Sonstiges", "43"}};
const CodeList kQuantityUnits = {{"k.A.", ""}, {"STCK", "01"}, {"MM", "11"}, {"CM", "12"},  {"M", "13"},
                                 {"MG", "21"}, {"G", "22"},    {"KG", "23"}, {"ML", "31"},  {"CL", "32"},
                                 {"L", "33"},  {"MM2", "41"},  {"CM2", "42"}, {"M2", "43"}};
// The row order counts here: showArticle selects by row number, while PSHSAVE reads the code. Row
// 2, for instance, shows "100" and yields code "3".
const CodeList kPriceUnits = {{"1", "1"}, {"10", "2"}, {"100", "3"}, {"1000", "4"}};
// showArticle finds the row by its text and PSHSAVE stores the code, so a renamed text would no
// longer be selected. The empty code of the first row marks an unused slot; a box with no row
// selected reads the same way.
const CodeList kRawKinds = {{"", ""},     {"CU", "01"}, {"AL", "02"}, {"PB", "03"},
                            {"AG", "04"}, {"XX", "05"}, {"AU", "06"}, {"PT", "07"}};

// Emptying the box first keeps a second call from doubling the rows. The texts are read as UTF-8
// because of umlauts such as in "Tüte".
void fill(QComboBox* box, const CodeList& rows) {
  box->clear();
  for (const auto& [text, code] : rows) box->addItem(QString::fromUtf8(text), QString::fromUtf8(code));
}

// Each control gets the window as its Qt parent, which deletes it; the pointers in MatControls own
// nothing. The builder itself can therefore be a local object.
class Builder {
 public:
  explicit Builder(QWidget* window) : m_window(window) {}

  QLabel* label(const char* name, const QString& text, int x, int y, int w, int h) {
    auto* label = new QLabel(text, m_window);
    label->setObjectName(name);
    label->setGeometry(ui::dialogUnits(x, y, w, h));
    return label;
  }
  // A sunken label for values the user cannot type into. setAlignment replaces the whole
  // alignment, so the vertical centring has to be added to the horizontal one each time.
  QLabel* value(const char* name, int x, int y, int w, int h, Qt::Alignment alignment = Qt::AlignLeft,
                const char* background = kLockedBackground) {
    QLabel* shown = label(name, QString(), x, y, w, h);
    shown->setAlignment(alignment | Qt::AlignVCenter);
    shown->setFrameShape(QFrame::Panel);
    shown->setFrameShadow(QFrame::Sunken);
    shown->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 0px 2px; }").arg(background));
    return shown;
  }
  // The limit also cuts texts set by the program. It must cover the longest value the display
  // writes, or PSHSAVE would collect the shortened text.
  QLineEdit* edit(const char* name, int x, int y, int w, int h, int limit, bool right = false) {
    auto* edit = new QLineEdit(m_window);
    edit->setObjectName(name);
    edit->setGeometry(ui::dialogUnits(x, y, w, h));
    edit->setMaxLength(limit);
    if (right) edit->setAlignment(Qt::AlignRight);
    return edit;
  }
  QComboBox* list(const char* name, int x, int y, int w) {
    auto* box = new QComboBox(m_window);
    box->setObjectName(name);
    box->setGeometry(ui::dialogUnits(x, y, w, 12));
    return box;
  }
  QPushButton* button(const char* name, const QString& text, const QString& toolTip, int x, int y, int w, int h) {
    auto* button = new QPushButton(text, m_window);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setGeometry(ui::dialogUnits(x, y, w, h));
    return button;
  }
  // The icon is sized in pixels, the button in dialog units, so the icon keeps its size when the
  // unit conversion changes.
  QPushButton* image(const char* name, const QIcon& icon, const QString& text, const QString& toolTip, int x, int y,
                     int w, int h) {
    QPushButton* button = ui::imageButton(m_window, name, icon, text, toolTip, false);
    button->setIconSize(QSize(16, 16));
    button->setGeometry(ui::dialogUnits(x, y, w, h));
    return button;
  }
  QCheckBox* check(const char* name, const QString& text, const QString& toolTip, int x, int y, int w, int h) {
    auto* box = new QCheckBox(text, m_window);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setGeometry(ui::dialogUnits(x, y, w, h));
    return box;
  }

 private:
  QWidget* m_window;
};

}  // namespace

// The boxes must exist already. CMB8 is not filled here: its rows carry the supplier code as the
// first four characters of their text, which GHKZ cuts out.
void MAT_WND::fillCodeLists() {
  fill(m_ui.CMB1, kPackingKinds);
  fill(m_ui.CMB2, kQuantityUnits);
  fill(m_ui.CMB3, kPriceUnits);
  for (QComboBox* kind : m_ui.kind) fill(kind, kRawKinds);
}

void MAT_WND::buildControls() {
  setFont(ui::windowsFont(QStringLiteral("MS Shell Dlg"), 8));
  setFixedSize(ui::dialogUnits(0, 0, 361, 270).size());
  Builder b(this);
  MatControls& c = m_ui;

  // Created before the boxes and the button that lie inside it. They are siblings and Qt stacks
  // later siblings on top, so a frame made last would cover them. Their places stay relative to
  // the window, not to the frame.
  auto* frame = new QGroupBox(QStringLiteral("Einkaufs/Listenpreis"), this);
  frame->setObjectName("132");
  frame->setGeometry(ui::dialogUnits(213, 160, 107, 73));

  // Supplier, numbers and texts.
  b.label("TXT12", QStringLiteral("Artikel-Lieferant"), 6, 6, 127, 12);
  c.CMB8 = b.list("CMB8", 133, 6, 67);
  // Shares its place with CMB8. If both were visible, this later label would cover the left 40 of
  // the box's 67 units.
  c.TXT104 = b.value("TXT104", 133, 6, 40, 12);
  b.label("140", QStringLiteral("GHandel-Nr."), 6, 18, 60, 12);
  // With the four characters of the supplier in front, 15 characters give a search key of at most
  // 19.
  c.SLE7 = b.edit("SLE7", 66, 18, 67, 12, 15);
  c.PSHCR = b.button("PSHCR", QStringLiteral("OK"), QString(), 133, 18, 20, 12);
  b.label("139", QStringLiteral("GTIN - EAN"), 6, 30, 60, 13);
  // 14 characters hold the longest GTIN; the 13 digits of an EAN fit as well.
  c.SLE8 = b.edit("SLE8", 66, 30, 67, 13, 14);
  c.PSHGOOGLE = b.button("PSHGOOGLE", QStringLiteral("Google"), QStringLiteral("Sucht per Google nach der GTIN(EAN)"),
                         133, 30, 33, 13);
  b.label("141", QStringLiteral("Hersteller-Nr."), 6, 43, 60, 12);
  // A label and not an edit: PSHEDIT does not open the manufacturer's number and PSHSAVE does not
  // collect it.
  c.TXT103 = b.value("TXT103", 66, 43, 67, 12);
  // Takes the verdict on the GTIN, although it stands in the row of the manufacturer's number.
  c.TXT60 = b.label("TXT60", QString(), 133, 43, 60, 12);
  c.PSHSTART = b.image("PSHSTART", QIcon(ui::BUTTL16D()), QStringLiteral("BOF"), QStringLiteral("an den Datei-Anfang"),
                       6, 61, 14, 14);
  c.PSHBACK = b.image("PSHBACK", QIcon(ui::BUTTL16()), QStringLiteral("<1"), QStringLiteral("1 Satz zurück"), 20, 61,
                      13, 14);
  c.PSHNEXT = b.image("PSHNEXT", QIcon(ui::BUTTR16()), QStringLiteral(">1"), QStringLiteral("1 Satz vor"), 33, 61, 13,
                      14);
  c.PSHEND = b.image("PSHEND", QIcon(ui::BUTTR16D()), QStringLiteral("EOF"), QStringLiteral("an das Datei-Ende"), 46,
                     61, 14, 14);
  c.PSHSUCH = b.image("PSHSUCH", ui::SUCHE(), QStringLiteral("Suchen"), QStringLiteral("Artikel suchen"), 66, 55, 27, 25);
  c.PSHGRUPPE = b.image("PSHGRUPPE", ui::PFAD(), QStringLiteral("Kapitel"), QStringLiteral("Artikel-Gruppen-Suche"),
                        105, 55, 27, 25);
  b.label("142", QStringLiteral("Bezeichnung 1"), 6, 86, 60, 12);
  c.SLE1 = b.edit("SLE1", 66, 86, 134, 12, 35);
  b.label("143", QStringLiteral("Bezeichnung 2"), 6, 98, 60, 12);
  c.SLE2 = b.edit("SLE2", 66, 98, 134, 12, 35);
  b.label("144", QStringLiteral("Type"), 6, 110, 60, 13);
  c.SLE3 = b.edit("SLE3", 66, 110, 134, 13, 35);
  b.label("145", QStringLiteral("Herstellername"), 6, 123, 60, 12);
  c.SLE4 = b.edit("SLE4", 66, 123, 134, 12, 35);
  c.PSHKUPFER = b.button("PSHKUPFER", QStringLiteral("Tagesnotiz"), QStringLiteral("Tagesnotiz global ändern"), 6, 141,
                         47, 12);

  // The raw-material slots.
  const int slotX[4] = {66, 100, 133, 166};
  // The widths close the columns without gaps: 66 + 34 = 100, 100 + 33 = 133, 133 + 33 = 166. The
  // last column ends at 200, like the text edits above (66 + 134).
  const int slotW[4] = {34, 33, 33, 34};
  const char* kindNames[4] = {"CMB4", "CMB5", "CMB6", "CMB7"};
  // openRawSlot computes these names from the slot index n: kind CMB(n + 4), weight SLE(2n + 10),
  // basis SLE(2n + 11). Index 2 gives CMB6, SLE14 and SLE15. Renumbering one control breaks the
  // opening of its slot.
  const char* weightNames[4] = {"SLE10", "SLE12", "SLE14", "SLE16"};
  const char* basisNames[4] = {"SLE11", "SLE13", "SLE15", "SLE17"};
  // These numbers lie within 120 to 199, the range LISTBOXSELECT empties for a supplier without
  // articles.
  const char* quotationNames[4] = {"TXT153", "TXT163", "TXT173", "TXT183"};
  const char* surchargeNames[4] = {"TXT154", "TXT164", "TXT174", "TXT184"};
  // Captions carry bare numbers without "TXT", which keeps them out of the ranges cleared by
  // prefix.
  const char* headNames[4] = {"159", "160", "161", "162"};
  // Qt's default tab order follows creation, so Tab runs from kind to weight to basis before it
  // enters the next slot.
  for (int n = 0; n < 4; ++n) {
    b.label(headNames[n], QStringLiteral("Roh%1").arg(n + 1), slotX[n], 147, slotW[n], 13);
    c.kind[n] = b.list(kindNames[n], slotX[n], 160, slotW[n]);
    c.weight[n] = b.edit(weightNames[n], slotX[n], 172, slotW[n], 12, 7, true);
    c.basis[n] = b.edit(basisNames[n], slotX[n], 184, slotW[n], 12, 5, true);
    c.quotation[n] = b.value(quotationNames[n], slotX[n], 196, slotW[n], 13, Qt::AlignRight);
    c.surcharge[n] = b.value(surchargeNames[n], slotX[n], 209, slotW[n], 12, Qt::AlignRight);
  }
  // Second names for the controls just made, not new ones. Loops use the arrays, other code the
  // single names; both must point to the same control.
  c.CMB4 = c.kind[0];
  c.CMB5 = c.kind[1];
  c.CMB6 = c.kind[2];
  c.CMB7 = c.kind[3];
  c.SLE10 = c.weight[0];
  c.SLE11 = c.basis[0];
  c.SLE12 = c.weight[1];
  c.SLE13 = c.basis[1];
  c.SLE14 = c.weight[2];
  c.SLE15 = c.basis[2];
  c.SLE16 = c.weight[3];
  c.SLE17 = c.basis[3];
  b.label("150", QStringLiteral("Rohstoffart"), 6, 160, 60, 12);
  b.label("151", QStringLiteral("Rohstoffgewicht"), 6, 172, 60, 12);
  // Not to be confused with TXT153, the quotation value of the first slot.
  b.label("153", QStringLiteral("Basis"), 6, 184, 60, 12);
  b.label("154", QStringLiteral("Tagesnotiz"), 6, 196, 60, 13);
  b.label("197", QStringLiteral("Zuschlag EUR"), 6, 209, 60, 12);
  // Number 200 lies just past the cleared range 120 to 199, so this hint stays. By its wording,
  // 500 entered at price unit 100 means 500 g for 100 units, or 5 g for one.
  b.label("TXT200", QStringLiteral("das Rohstoffgewicht (Gramm) bezieht sich auf die Preiseinheit"), 6, 221, 200, 12);
  b.label("187", QStringLiteral("Bauzeit je 1 ME"), 100, 233, 60, 13);
  c.TXT155 = b.value("TXT155", 160, 233, 40, 13, Qt::AlignRight);

  // Packing, units, prices.
  b.label("146", QStringLiteral("Verpackungsmenge"), 213, 6, 73, 12);
  c.SLE5 = b.edit("SLE5", 286, 6, 27, 12, 5, true);
  b.label("148", QStringLiteral("Verpackungsart"), 213, 18, 73, 12);
  c.CMB1 = b.list("CMB1", 286, 18, 40);
  b.label("147", QStringLiteral("Mengeneinheit"), 213, 30, 73, 13);
  c.CMB2 = b.list("CMB2", 286, 30, 40);
  // LISTBOXSELECT clears 101 to 118 and 120 to 199, which leaves this text standing.
  c.TXT119 = b.value("TXT119", 213, 43, 140, 12, Qt::AlignLeft, kPriceBackground);
  b.label("164", QStringLiteral("Preis gültig ab"), 213, 55, 73, 12);
  c.TXT123 = b.value("TXT123", 286, 55, 40, 12);
  b.label("186", QStringLiteral("Preispflege / P-Satz"), 213, 67, 73, 13);
  c.TXT124 = b.value("TXT124", 286, 67, 40, 13);
  b.label("158", QStringLiteral("Preiseinheit"), 213, 80, 73, 12);
  c.CMB3 = b.list("CMB3", 286, 80, 40);
  b.label("149", QStringLiteral("Preis zu Preiseinheit"), 213, 92, 73, 12);
  c.SLE6 = b.edit("SLE6", 286, 92, 47, 12, 10, true);
  b.label("163", QStringLiteral("Rabatt %"), 213, 104, 40, 12);
  c.TXT121 = b.value("TXT121", 253, 104, 33, 12);
  c.TXT122 = b.value("TXT122", 286, 104, 47, 12, Qt::AlignRight);
  b.label("155", QStringLiteral("Rohstoff-Zuschlag"), 213, 116, 73, 13);
  c.TXT117 = b.value("TXT117", 286, 116, 47, 13, Qt::AlignRight, kSurchargeBackground);
  b.label("156", QStringLiteral("Preis zu Preiseinheit"), 213, 129, 73, 12);
  c.TXT118 = b.value("TXT118", 286, 129, 47, 12, Qt::AlignRight);
  b.label("157", QStringLiteral("Preis für Menge 1"), 213, 141, 73, 12);
  c.TXT130 = b.value("TXT130", 286, 141, 47, 12, Qt::AlignRight, kPriceBackground);
  const char* currencyNames[5] = {"TXT112", "TXT113", "TXT114", "TXT115", "TXT116"};
  // The heights repeat those of the five amounts SLE6, TXT122, TXT117, TXT118 and TXT130; x = 333
  // is their right edge (286 + 47). Moving an amount means moving its currency label too.
  const int currencyY[5] = {92, 104, 116, 129, 141};
  for (int n = 0; n < 5; ++n) c.currency[n] = b.label(currencyNames[n], QString(), 333, currencyY[n], 20, 12);

  // Price boxes.
  c.CHK1 = b.check("CHK1", QStringLiteral("Listenpreis anzeigen"), QString(), 220, 172, 86, 12);
  // UPDATE passes the states of CHK1 and CHK2 to the price computation. CHK1 also goes into the
  // saved edit as the list price flag.
  c.CHK2 = b.check("CHK2", QStringLiteral("kein Rohstoffzuschlag"), QString(), 220, 184, 86, 12);
  c.CHK3 = b.check("CHK3", QStringLiteral("1% Bezugs-Regel an/aus"),
                   QStringLiteral("schaltet temporär die 1% Bezugskostenberechnung aus"), 220, 196, 93, 13);
  c.GRUEN16 = b.label("GRUEN16", QString(), 280, 209, 11, 10);
  // Replaces the converted size by exact pixels, so that the 16 x 16 picture is not clipped.
  c.GRUEN16->setFixedSize(16, 16);
  c.GRUEN16->setPixmap(ui::GRUEN16().pixmap(16, 16));
  c.PSHPREIS = b.button("PSHPREIS", QStringLiteral("eigener Preis"), QStringLiteral("eigenen Preis definieren"), 220,
                        215, 53, 12);

  // Buttons at the right edge and the bottom.
  c.PSHEDIT = b.image("PSHEDIT", ui::CHANGE(), QStringLiteral("Ändern"), QStringLiteral("Artikel editieren"), 326, 160,
                      27, 24);
  c.PSHSAVE = b.image("PSHSAVE", ui::SAFE(), QStringLiteral("Speichern"), QStringLiteral("Speichern"), 326, 190, 27, 25);
  c.PSHCANCEL = b.image("PSHCANCEL", ui::RAUS(), QStringLiteral("Beenden"), QStringLiteral("Fenster schließen - Beenden"),
                        326, 240, 27, 24);
  c.PSHVERGLEICH = b.button("PSHVERGLEICH", QStringLiteral("Lieferanten-Preisvergleich"), QString(), 6, 252, 107, 12);
  c.PSHSEND = b.button("PSHSEND", QStringLiteral("Material übernehmen"),
                       QStringLiteral("Material in Stücklisten-Verknüpfung übernehmen"), 140, 252, 86, 12);
  c.PSHURL = b.button("PSHURL", QStringLiteral("Internet"), QString(), 253, 240, 53, 12);
  c.PSHINFO = b.button("PSHINFO", QStringLiteral("Beschreibung"), QString(), 253, 252, 53, 12);

  // Start states of the form.
  for (QPushButton* off : {c.PSHCR, c.PSHSTART, c.PSHBACK, c.PSHKUPFER, c.PSHEDIT, c.PSHSAVE, c.PSHVERGLEICH,
                           c.PSHINFO, c.PSHURL, c.PSHGRUPPE, c.PSHGOOGLE}) {
    // These wait for a shown article or for typed input. PRUEFPOS later sets the four browse
    // buttons by the table position, and showArticle sets description, web page, group and web
    // search by the article.
    off->setEnabled(false);
  }
  c.CHK2->setEnabled(false);
  // Hidden explicitly, so that showing the window does not reveal it; it is meant only for a SETUP
  // with transferButton.
  c.PSHSEND->hide();
  // showArticle makes the icon visible when the article has its own price.
  c.GRUEN16->hide();
}

}  // namespace viewer
