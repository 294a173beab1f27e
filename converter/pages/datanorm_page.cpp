/*
 * Lays out the DATANORM page: text options on the left, bill-of-material options on the right.
 * Most check boxes come from a table, while the text code, the supplier list, the factor, the
 * arrow and CHK1 are bound one by one because they need settings of their own. The constructor
 * shows the model after the controls are built, so that its starting state reaches them. Names
 * used here are those DatanormPageModel works with and must agree with its list.
 */
#include "converter/pages/datanorm_page.h"

#include <QCheckBox>

#include "converter/pages/datanorm_page_model.h"
#include "ui/dialog_units.h"
#include "ui/icons.h"

namespace converter {
namespace {

constexpr PageControl kVariants[] = {{"RDB1", "DATANORM 4", "", 6, 8, 80}};

constexpr const char* kHelpHint = "Beachten Sie die Hinweise in der HILFE F1-Taste";
constexpr const char* kHeaderTip =
    "berechnet die Stückliste zur Laufzeit und übergibt die Daten in den Header der Leistungen";

// Places follow the frames in buildControls: left 12 is the text frame, 218 the bill-of-material
// frame, and 224 and 316 the inner frame GRP5.
constexpr PageControl kOptions[] = {
    {"CHK15", "Kurztext / markiert Infotext 20 Z", kHelpHint, 12, 36, 190},
    {"CHK22", "Kurztext laufend / markiert Wort-Trennung", kHelpHint, 12, 64, 190},
    {"CHK21", "Hinweise in Leistungstexten übernehmen", "zeigt zusätzliche Informationen im Leistungstext", 12, 76,
     190},
    {"CHK18", "Prefix QOR vor DXL-Nr.",
     "setzt den Prefix QOR vor eine DXL-Nr., wenn auf einen GH verknüpft ist und dessen Artikel-Nr. nicht "
     "vorhanden ist",
     224, 52, 184},
    {"CHK20", "kein DXL-Artikel",
     "keine Ausgabe des DXL-Artikels wenn GH-Nummer nicht existiert (Stückliste unvollständig)", 224, 63, 88},
    {"CHK23", "nur DXL-Artikel", "nur Ausgabe der DXL-Artikel, kann einer Original-GH-Datei zugefügt werden", 316, 63,
     92},
    {"CHK12", "Verknüpfungen über GTIN-EAN/ markiert = VUZE/GH", "verknüpft die Daten mit den VUZE- oder GH-Nummern",
     218, 80, 196},
    {"CHK9", "Bauzeit 1Std.= 60 / markiert = 100 Minuten", "stellt 1 Stunde als 100 Industrie-Minuten dar", 218, 92,
     196},
    {"CHK19", "Bauzeitfaktor einrechnen", "übergibt die Bauzeit mit einem anderen Multiplikator", 218, 104, 120},
    {"CHK8", "Artikelpreise  Nettopreise / markiert = Listenpreise", "übergibt statt Netto- die Listenpreise", 218, 116,
     196},
    {"CHK7", "Preis und Bauzeit der Kopfdaten aus Stückliste", kHeaderTip, 218, 128, 196},
    {"CHK26", "Bauzeit in den Artikel-Satz integrieren", kHeaderTip, 218, 140, 196},
    {"CHK10", "Neuanlage / markiert = Änderung", "einige Schnittstellen benötigen ein Änderungskennzeichen", 218, 152,
     196},
};

}  // namespace

TAB1_PAGE2::TAB1_PAGE2(QWidget* parent, PageOwner& owner, common::Context& context)
    : FormatPage(parent, QStringLiteral("TAB1_PAGE2"), std::make_unique<DatanormPageModel>(owner, context)) {
  setWindowTitle(QStringLiteral("DATANORM"));
  buildControls();
  showModel();
}

void TAB1_PAGE2::buildControls() {
  addFrame("Text-Parameter", ui::dialogUnits(6, 24, 200, 68));
  addFrame("Stücklisten-Parameter", ui::dialogUnits(212, 0, 208, 175));
  // This frame lies inside the one before it (218 to 414 within 212 to 420) and encloses CHK18,
  // CHK20 and CHK23, the options the model opens and closes together with the supplier choice.
  addFrame("zur Übernahme mehrerer Artikel-Lieferanten    ", ui::dialogUnits(218, 42, 196, 34), "GRP5");
  addRadios(kVariants);
  addLabel("DATA4 Text-Verarbeitungskennzeichen", ui::dialogUnits(12, 50, 150, 10));
  QLineEdit* code = bindEdit(QStringLiteral("SLE2"), 2, true);
  code->setGeometry(ui::dialogUnits(166, 48, 20, 12));
  code->setToolTip(QStringLiteral("Beachten Sie die Hinweise in der HILFE  F1-Taste"));
  // Built by hand instead of from the table because of its layout direction: right to left puts
  // the box to the right of its caption.
  auto* withBill = new QCheckBox(QStringLiteral("mit Stückliste"), this);
  withBill->setLayoutDirection(Qt::RightToLeft);
  bindButton(withBill, QStringLiteral("CHK1"))->setGeometry(ui::dialogUnits(340, 10, 70, 10));
  // The arrow ends at 304 + 32 = 336, right before CHK1 at 340. The model ticks it when the output
  // is chosen and unticks it once CHK1 is ticked.
  bindArrow(QStringLiteral("FI1"), ui::PFEILGR())->setGeometry(ui::dialogUnits(304, 8, 32, 16));
  addBoxes(kOptions);
  addLabel("Artikel-Lieferant", ui::dialogUnits(218, 27, 60, 10));
  bindSuppliers(QStringLiteral("CMB2"))->setGeometry(ui::dialogUnits(280, 25, 134, 12));
  // The factor stands right behind CHK19, which ends at 218 + 120 = 338; a click on that box
  // changes the text.
  bindFactor(QStringLiteral("TXT24"), Qt::AlignLeft | Qt::AlignVCenter)->setGeometry(ui::dialogUnits(342, 103, 40, 11));
  lowerFrames();
}

}  // namespace converter
