/*
 * Lays out the article page from two tables, radio buttons for the outputs and check boxes for
 * their options. The constructor hands the base page its model, builds the controls and shows the
 * model last, so that the state the model gave itself finds finished controls. The rules address
 * controls by name, so a name changed in a table must be changed in ArticlePageModel too.
 */
#include "converter/pages/article_page.h"

#include "converter/pages/article_page_model.h"
#include "ui/dialog_units.h"

namespace converter {
namespace {

constexpr PageControl kVariants[] = {
    {"RDB1", "Textsystem als TXT", "Alle Artikel als ANSI-Textdatei ausgeben", 6, 30, 150},
    {"RDB2", "Tabellenkalkulation als CSV", "Alle Artikel als CSV-Datei ausgeben", 6, 42, 150},
    {"RDB3", "DATPREIS als DATANORM 4", "Preise aller Artikel als DATANORM-DATPREIS ausgeben", 6, 54, 150},
    {"RDB4", "Warengruppen als DATANORM 4", "Warengruppendatei zu den Artikeln als DATANORM.WRG ausgeben", 6, 66, 150},
};

// The positions must match the frames in buildControls: the boxes at 12 lie in GB1 (6 to 206),
// those at 218 in GB2 (212 to 420).
constexpr PageControl kOptions[] = {
    {"CHK10", "GTIN (EAN) ausgeben", "", 12, 94, 180},
    {"CHK11", "Hersteller-Nummer ausgeben", "", 12, 106, 180},
    {"CHK14", "EK-Preis ausgeben", "", 218, 94, 190},
    {"CHK15", "Listen-Preis ausgeben", "", 218, 106, 190},
    {"CHK19", "Preise inkl. Rohstoffberechnung", "", 218, 118, 190},
    {"CHK20", "Rohstoffbetrag ausgeben", "", 218, 130, 190},
    {"CHK21", "Bauzeit ausgeben", "", 218, 142, 190},
};

}  // namespace

TAB1_PAGE5::TAB1_PAGE5(QWidget* parent, PageOwner& owner, common::Context& context)
    : FormatPage(parent, QStringLiteral("TAB1_PAGE5"), std::make_unique<ArticlePageModel>(owner, context)) {
  setWindowTitle(QStringLiteral("Dialog Caption"));
  buildControls();
  showModel();
}

void TAB1_PAGE5::buildControls() {
  addFrame("zusätzliche Nummernkreise", ui::dialogUnits(6, 82, 200, 40), "GB1");
  addFrame("Ausgabe-Parameter", ui::dialogUnits(212, 82, 208, 76), "GB2");
  addLabel("es werden alle Artikel, unabhängig vom gewählten Projekt ausgegeben", ui::dialogUnits(6, 4, 300, 10));
  addLabel("führende Nummer ist die Nummer des Artikellieferanten", ui::dialogUnits(6, 14, 300, 10));
  addLabel("Artikel-Datei zusätzlich im Ravavezur generieren", ui::dialogUnits(170, 30, 240, 10));
  addLabel("Artikel-Lieferant", ui::dialogUnits(170, 44, 60, 10));
  // The model locks and opens the supplier list under this name.
  bindSuppliers(QStringLiteral("CMB2"))->setGeometry(ui::dialogUnits(232, 42, 180, 12));
  addRadios(kVariants);
  addBoxes(kOptions);
  lowerFrames();
}

}  // namespace converter
