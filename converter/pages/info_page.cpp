/*
 * Shows the steps of a conversion as fixed labels, built once from a table in the constructor.
 * Nothing here reacts to input or changes later.
 */
#include "converter/pages/info_page.h"

#include <QLabel>

#include "ui/dialog_units.h"

namespace converter {
namespace {

struct StepText {
  const char* name;
  int x, y, width;
  const char* text;
};

// Places are in dialog units. A QLabel does not wrap by default, so a longer text must still fit
// its width on one line.
constexpr StepText kSteps[] = {
    {"100", 46, 12, 320, "Hinweis: Achten Sie auf den grünen Pfeil, er wird Ihnen den Weg zur Dateierstellung weisen."},
    {"101", 60, 30, 300, "1. Wählen Sie den Zielpfad der zu generierenden Datei/en."},
    {"102", 60, 49, 300, "2. Wählen Sie aus der Combobox ein Projekt."},
    {"103", 60, 67, 300, "3. Wählen Sie den TAB mit dem gewünschten Datei-Format."},
    {"104", 60, 86, 300, "4. Wählen Sie auf dem TAB die gewünschte Datei-Variante."},
    {"105", 60, 104, 300, "5. Wählen Sie ggf. auf dem TAB die Stücklisten-Variante."},
    {"106", 60, 123, 300, "6. Ändern Sie ggf. die Dateierweiterung oder bestätigen Sie diese mit dem kleinen OK-Button."},
    {"107", 60, 141, 300, "7. Nach Anzeige der Dateinamen bestätigen Sie diese mit dem großen OK-Button."},
};

}  // namespace

TAB1_PAGE0::TAB1_PAGE0(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TAB1_PAGE0"));
  resize(ui::dialogUnits(0, 0, 426, 175).size());
  for (const StepText& step : kSteps) {
    // The texts contain umlauts and are decoded as UTF-8; the names are plain digits. The page, as
    // parent, deletes the labels.
    auto* text = new QLabel(QString::fromUtf8(step.text), this);
    text->setObjectName(QString::fromLatin1(step.name));
    text->setGeometry(ui::dialogUnits(step.x, step.y, step.width, 14));
  }
}

}  // namespace converter
