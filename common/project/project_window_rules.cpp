/*
 * Holds the project window's fixed notices and its small decisions as functions of plain values,
 * so the window passes in its state and applies the result.
 */
#include "common/project/project_window_rules.h"

namespace common::project {

void tellProtectedProject(Prompter& owner, const std::string& name) {
  owner.information("Hinweis",
                    name +
                        " ist ein geschütztes Projekt und kann nicht verändert werden.\r\n"
                        "Es dient zur Generierung der RIRE-ELDA-DATANORM-Dateien per QOR-Ravavezur.\r\n"
                        "Zur individuellen Änderung, bzw.Bearbeitung muss es in ein neues Projekt übernommen "
                        "werden.\r\nHILFE mit F1-Taste");
}

void tellNoCalculationData(Prompter& owner) {
  owner.information("Projektdaten",
                    "Das Projekt enthält keine Daten zur Berechnung der Leistungspositionen.\r\n"
                    "Bitte editieren Sie zuerst per Änderungs-Dialog die Einträge.\r\n"
                    "(Doppelklick auf eine Positionszeile und Änderungs-Button)");
}

// Every control starts disabled and is enabled case by case. While the selection merely moves, the
// spinner and the new-line button are offered; once a line is taken up, they give way to the
// editing controls.
LineControls lineControls(bool taken, bool blocked, bool headRow, double unitPrice) {
  LineControls controls;
  if (!taken) {
    controls.spinner = !blocked;
    controls.newLine = !blocked;
    return controls;
  }
  // A head row can be changed but not deleted here.
  controls.deleteLine = !blocked && !headRow;
  controls.changeLine = !blocked;
  controls.quantity = unitPrice != 0;
  return controls;
}

// Length 8 stays 8, 12 gives 10, and 2 would give 0 and so falls back to 8.
int positionColumnWidth(int positionNumberLength) {
  const int width = positionNumberLength == 8 ? 8 : positionNumberLength - 2;
  return width < 1 ? 8 : width;
}

}  // namespace common::project
