/*
 * Builds the widgets of the RIRE page from two constant tables and a few single calls, each tied
 * to a control name such as "RDB1" or "CHK12". RirePageModel enables, ticks and reports the
 * controls under these same names, so a name changed here must change there too. The constructor
 * hands the model to the base page, creates the controls and then shows the state the model
 * already holds.
 */
#include "converter/pages/rire_page.h"

#include <QCheckBox>

#include "converter/pages/rire_page_model.h"
#include "ui/dialog_units.h"
#include "ui/icons.h"

namespace converter {
namespace {

// The digits matter, because the model opens variants as a range from 1 upwards. When the date
// offers only two, RDB1 and RDB2 stay open, so the newest variants need the lowest numbers.
constexpr PageControl kVariants[] = {
    {"RDB1", "RIRE- ELDANORM Version 2000 A", "", 6, 8, 150},
    {"RDB2", "RIRE- ELDANORM Version 01/96", "", 6, 20, 150},
    {"RDB3", "ZVEHNORM 10/94 -ELDANORM 05/90", "", 6, 32, 150},
    {"RDB4", "RIRE-QOR 1987", "", 6, 44, 150},
};

constexpr const char* k2000cTip = "Version 2000 C übergibt auch den Rohstoff-Korrekturwert";

// The rows follow the layout, not the numbers, but the model locks and clears these options by
// number ranges. A new or renumbered option therefore falls under every range that covers its
// number.
constexpr PageControl kOptions[] = {
    {"CHK23", "2000 C", k2000cTip, 160, 8, 44},
    {"CHK25", "2000 D", k2000cTip, 160, 20, 44},
    {"CHK13", "Langtext als Fließtext (nur RIRE2000)",
     "verhindert Textumbruch, übernimmt den Langtext wie ursprünglich editiert", 12, 70, 190},
    {"CHK14", "keine Wiederholtexte (nur RIRE2000)", "übergibt keine sich wiederholenden Vortexte", 12, 82, 190},
    {"CHK17", "ASCII / markiert ANSI (nur RIRE 2000)", "gibt die Umlaute und Sonderzeichen im ANSI-Format aus", 12,
     94, 190},
    {"CHK21", "Hinweise in Leistungstexten übernehmen", "zeigt zusätzliche Informationen im Leistungstext", 12, 106,
     190},
    {"CHK16", "Referenz- und Artikelstamm generieren",
     "Dateierweiterung auf .099 für separateReferenz- und Artikeldatei", 218, 41, 196},
    {"CHK18", "Präfix QOR vor DXL-Nr.",
     "Setzt den Präfix QOR vor die DXL-Nummer, wenn auf einen GH verknüpft wird und dessen Nummer nicht vorhanden ist",
     224, 62, 184},
    {"CHK20", "keine DXL-Artikel",
     "keine Ausgabe des DXL-Artikels, wenn GH-Nummer nicht existiert (Stückliste unvollständig)", 224, 73, 88},
    {"CHK24", "nur DXL-Artikel", "nur Ausgabe der DXL-Artikel, kann einer Original-GH-Datei zugefügt werden", 316, 73,
     92},
    {"CHK12", "Verknüpfungen über GTIN-EAN/ markiert = VUZE/GH",
     "die Synchronisation der Daten erfolgt über die VUZE- oder GH-Nummer", 218, 88, 196},
    {"CHK22", "Bauzeitverkn. über ReferenzNr. / markiert = VUZE/GH",
     "die Verknüpfung erfolgt über die VUZE- oder GH-Nummer", 218, 99, 196},
    {"CHK9", "Bauzeit 1Std.= 60 / markiert = 100 Minuten", "stellt 1 Stunde als 100 Minuten dar", 218, 110, 196},
    {"CHK19", "Bauzeitfaktor einrechnen", "Die Bauzeit kann mit einem beliebigen Multiplikator ausgegeben werden", 218,
     121, 120},
    {"CHK8", "Artikelpreise  Nettopreise / markiert = Listenpreise",
     "übergibt statt der Netto- die Listenpreise (wenn vorhanden)", 218, 132, 196},
    {"CHK11", "Listen- und Nettopreise in einer Datei (nur ELDA2000)", "übergibt beide (Netto-und Listen) Preise", 218,
     143, 196},
    {"CHK7", "Preis und Bauzeit der Kopfdaten aus Stückliste",
     "berechnet zur Laufzeit die Stückliste und übergibt das Ergebnis im Header der Zuzo", 218, 154, 196},
    {"CHK10", "Link zur Herstellerseite als URL-Text (nur ELDA2000)", "übergibt den Link zur URL als Textsatz", 218,
     163, 196},
};

}  // namespace

// The model sets its starting state in its own constructor, before a single widget exists. That is
// why showModel() has to follow buildControls(): only then are there controls to show the state
// on.
TAB1_PAGE1::TAB1_PAGE1(QWidget* parent, PageOwner& owner, common::Context& context, PageModel::Today today)
    : FormatPage(parent, QStringLiteral("TAB1_PAGE1"), std::make_unique<RirePageModel>(owner, context, std::move(today))) {
  setWindowTitle(QStringLiteral("RIRE-ELDA-NORM"));
  buildControls();
  showModel();
}

void TAB1_PAGE1::buildControls() {
  addFrame("Text-Parameter", ui::dialogUnits(6, 58, 200, 62));
  addFrame("Stücklisten-Parameter", ui::dialogUnits(212, 0, 208, 175));
  // This frame lies inside the frame above and encloses CHK18, CHK20 and CHK24, the three options
  // the model opens only for a suitable supplier entry.
  addFrame("zur Übernahme mehrerer Artikel-Lieferanten    ", ui::dialogUnits(218, 52, 196, 34), "GRP5");
  addRadios(kVariants);
  auto* withBill = new QCheckBox(QStringLiteral("mit Stückliste"), this);
  // Right-to-left layout puts the box to the right of its caption. The option tables have no
  // column for this, so CHK1 is created by hand.
  withBill->setLayoutDirection(Qt::RightToLeft);
  bindButton(withBill, QStringLiteral("CHK1"), QStringLiteral("gibt die Stückliste aus"))
      ->setGeometry(ui::dialogUnits(340, 10, 70, 10));
  // The arrow ends at 304 + 32 = 336, just left of CHK1 at 340. The model ticks FI1 to point at
  // the bill of material as the next choice.
  bindArrow(QStringLiteral("FI1"), ui::PFEILGR())->setGeometry(ui::dialogUnits(304, 8, 32, 16));
  addBoxes(kOptions);
  addLabel("Artikel-Lieferant", ui::dialogUnits(218, 27, 60, 10));
  bindSuppliers(QStringLiteral("CMB2"))->setGeometry(ui::dialogUnits(280, 25, 134, 12));
  // The factor field shares a row with CHK19. That option is only 120 units wide, so it ends at
  // 218 + 120 = 338, before the field starts at 342.
  bindFactor(QStringLiteral("TXT24"), Qt::AlignCenter)->setGeometry(ui::dialogUnits(342, 120, 40, 11));
  lowerFrames();
}

}  // namespace converter
