/*
 * Lays out the CSV page from a table of outputs and a table of options, plus the separator field.
 * The constructor builds the controls before showing the model, whose starting state they then
 * take on. CsvPageModel finds the controls by the names used here, so both must change together.
 */
#include "converter/pages/csv_page.h"

#include "converter/pages/csv_page_model.h"
#include "ui/dialog_units.h"

namespace converter {
namespace {

constexpr PageControl kVariants[] = {
    {"RDB1", "CSV-Datei der Leistungspositionen", "", 6, 8, 180},
    {"RDB2", "CSV-Datei des QOR-Suchbaumes", "", 6, 20, 180},
    {"RDB3", "DATANORM-WRG-Datei des QOR-Suchbaumes", "", 6, 32, 180},
};

// The tops decide the frame: 60 and 72 fall into "Text-Parameter" (50 to 84), 98 to 146 into GB1
// (88 to 160).
constexpr PageControl kOptions[] = {
    {"CHK15", "Kurztext bis 245 / markiert= Infotext max.20 Zeichen ", "", 12, 60, 260},
    {"CHK21", "Hinweise in Leistungstexten übernehmen", "", 12, 72, 260},
    {"CHK13", "Lohn - markiert= Preis 2 / sonst Preis 1", "", 12, 98, 260},
    {"CHK14", "Material - markiert= Preis 2 / sonst Preis 1", "", 12, 110, 260},
    {"CHK12", "markiert=ASCII / sonst ANSI (Umlaute Sonderzeichen)", "", 12, 122, 260},
    {"CHK11", "markiert=alle Daten / sonst gemäß gewähltem Projekt", "", 12, 134, 260},
    {"CHK10", "Suchbaum mit Einzelleistungen als Kurz- oder Infotext", "", 12, 146, 260},
};

}  // namespace

TAB1_PAGE4::TAB1_PAGE4(QWidget* parent, PageOwner& owner, common::Context& context)
    : FormatPage(parent, QStringLiteral("TAB1_PAGE4"), std::make_unique<CsvPageModel>(owner, context)) {
  setWindowTitle(QStringLiteral("Dialog Caption"));
  buildControls();
  showModel();
}

void TAB1_PAGE4::buildControls() {
  addFrame("Text-Parameter", ui::dialogUnits(6, 50, 414, 34));
  addFrame("Ausgabe-Parameter", ui::dialogUnits(6, 88, 414, 72), "GB1");
  addRadios(kVariants);
  addLabel("Feld-Separator für CSV-Datei", ui::dialogUnits(200, 10, 110, 10));
  bindEdit(QStringLiteral("SLE3"), 1, false)->setGeometry(ui::dialogUnits(312, 8, 14, 12));
  QLabel* standard = addLabel(
      "Standard ist das Semikolon. Bitte ändern Sie das Zeichen nur, wenn es zwingend erforderlich ist.",
      ui::dialogUnits(200, 22, 220, 20));
  // The hint is too long for one line of 220 units; without wrapping its end would be cut off.
  standard->setWordWrap(true);
  addBoxes(kOptions);
  lowerFrames();
}

}  // namespace converter
