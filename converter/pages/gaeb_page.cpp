/*
 * Lays out the GAEB page from constant tables. Each row of kVariants and kOptions becomes a button
 * or box bound under its name, and that name must be one GaebPageModel registers, or the control
 * stays disabled. Clicks travel through FormatPage to the model, which applies the rules, and the
 * page is then redrawn from it.
 */
#include "converter/pages/gaeb_page.h"

#include "converter/pages/gaeb_page_model.h"
#include "ui/dialog_units.h"

namespace converter {
namespace {

// Three format columns, four phase rows.
constexpr PageControl kVariants[] = {
    {"RDB6", "GAEB 90-DA81", "", 96, 16, 90},        {"RDB7", "GAEB 90-DA83", "", 96, 28, 90},
    {"RDB8", "GAEB 90-DA84", "", 96, 40, 90},        {"RDB9", "GAEB 90-DA86", "", 96, 52, 90},
    {"RDB11", "GAEB 2000 - DA81", "", 196, 16, 100}, {"RDB12", "GAEB 2000 - DA83", "", 196, 28, 100},
    {"RDB13", "GAEB 2000 - DA84", "", 196, 40, 100}, {"RDB14", "GAEB 2000 - DA86", "", 196, 52, 100},
    {"RDB21", "GAEB XML - DA81", "", 310, 16, 100},  {"RDB22", "GAEB XML - DA83", "", 310, 28, 100},
    {"RDB23", "GAEBXML - DA84", "", 310, 40, 100},   {"RDB24", "GAEB XML - DA86", "", 310, 52, 100},
};

// CHK15 lies in the upper frame, which spans y 66 to 90; the others lie in the frame GB1, y 94 to
// 156, in two columns at x 12 and 216.
constexpr PageControl kOptions[] = {
    {"CHK15", "Kurztext bis 245   / markiert = Infotext max.20 Zeichen", "", 12, 76, 300},
    {"CHK10", "keine Kapitel- und Gruppen-Überschriften", "", 12, 104, 196},
    {"CHK11", "Menge aus Projektdatei / markiert Menge = 1", "", 12, 116, 196},
    {"CHK12", "QOR-Nr. als StLNr ausgeben ( nicht normgerecht )", "", 12, 128, 196},
    {"CHK13", "QOR-Nr. im Kurz- und Langtext einfügen", "", 12, 140, 196},
    {"CHK14", "Leerzeichen unterdrücken ( Schachtelung )", "", 216, 104, 196},
    {"CHK21", "Hinweise in Leistungstexten übernehmen", "", 216, 116, 196},
    {"CHK16", "Projekt sortieren und kumulieren",
     "sortiert Leistungen in Folge der Ordnungszahlen, kumuliert die Mengen", 216, 128, 196},
};

// The index is the row: entry 2 is drawn at y 16 + 12 * 2 = 40, level with the DA84 buttons in
// kVariants. A change of order here must be matched there.
constexpr const char* kPhaseNames[] = {"Leistungsbeschreibung", "Angebotsaufforderung", "Angebotsabgabe",
                                       "Auftragserteilung"};

}  // namespace

TAB1_PAGE3::TAB1_PAGE3(QWidget* parent, PageOwner& owner, common::Context& context, bool& blankSuppression)
    : FormatPage(parent, QStringLiteral("TAB1_PAGE3"),
                 std::make_unique<GaebPageModel>(owner, context, blankSuppression)) {
  setWindowTitle(QStringLiteral("GAEB"));
  buildControls();
  // Must follow buildControls(), since it reaches only controls already bound; without it they
  // would keep Qt's enabled, unticked defaults until the first event.
  showModel();
}

void TAB1_PAGE3::buildControls() {
  addFrame("Text-Parameter", ui::dialogUnits(6, 66, 414, 24));
  addFrame("Ausgabe-Parameter", ui::dialogUnits(6, 94, 414, 62), "GB1");
  addLabel("Text-Codierung ASCII", ui::dialogUnits(96, 4, 90, 10));
  addLabel("Text-Codierung ANSI mit Fließtext", ui::dialogUnits(196, 4, 110, 10));
  for (int row = 0; row < 4; ++row) addLabel(kPhaseNames[row], ui::dialogUnits(6, 16 + 12 * row, 86, 10));
  addRadios(kVariants);
  addBoxes(kOptions);
  lowerFrames();
}

}  // namespace converter
