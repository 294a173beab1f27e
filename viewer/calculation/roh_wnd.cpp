/*
 * Shows the raw-material values of a bill in a grid of labels, with book figures and bill figures
 * side by side. The constructor creates each value label under a "TXT" name with a number and
 * collects it in m_controls. SETUP then gets a map from such names to texts from common::calc and
 * uses GETCONTROL to find the label for each. The numbers in the tables below therefore tie the
 * layout to the calculation, and changing one sends a figure to another cell or to none.
 */
#include "viewer/calculation/roh_wnd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/calc/raw_material_summary.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

constexpr int kRows = 4;

struct Column {
  const char* label;
  int base;  // the cell of row r is "TXT" + (base + r)
};

// Each base is one less than the number of its first cell, since rows count from 1: base 19 covers
// TXT20 to TXT23. The ranges of both tables, the sums and the kinds must not overlap, as a name is
// looked up across the whole window.
constexpr Column kBookColumns[] = {{"Gewicht", 19}, {"DEL-Notiz", 29}, {"Korrektur", 39}, {"Anteil in €", 89}};
constexpr Column kBillColumns[] = {{"Gewicht", 49}, {"DEL-Notiz", 59}, {"Korrektur", 69}, {"Anteil in €", 79}};

struct Single {
  const char* label;
  int number;
};

constexpr Single kBookSums[] = {{"Summe Rohstoff-Anteil bezüglich Basis 0", 94},
                                {"Buch - Material mit Rohstoff-Anteil", 100},
                                {"Buch - Material ohne Rohstoff-Anteil", 101}};
constexpr Single kBillSums[] = {{"Summe Rohstoff-Anteil bezüglich Basiswerte", 84},
                                {"Stckl - Material mit Rohstoff-Anteil", 102},
                                {"Stckl - Mat. mit Basis-Rohst.-Anteil", 103}};

}  // namespace

ROH_WND::ROH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("ROH_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("in der Stückliste vorhandene Rohstoffwerte"));
  setHelpTopic(QStringLiteral("Rohstoff"));
  setModal(true);

  auto cellLabel = [this](QWidget* parent, int number) {
    QLabel* label = ui::figureLabel(parent, QStringLiteral("TXT%1").arg(number), QStringLiteral("white"), 70);
    // Only labels collected here are cleared and filled by SETUP; headings are created without
    // this step and keep their text.
    m_controls.push_back(label);
    return label;
  };
  // A group of four columns over the four rows, and its sums below.
  auto group = [&](const char* name, const char* title, const Column (&columns)[4], const Single (&sums)[3]) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    for (int c = 0; c < 4; ++c) {
      grid->addWidget(new QLabel(QString::fromUtf8(columns[c].label), box), 0, c);
      for (int r = 1; r <= kRows; ++r) grid->addWidget(cellLabel(box, columns[c].base + r), r, c);
    }
    // The sums follow in grid rows 5 to 7, their captions spanning three columns so that the value
    // stands under the fourth, "Anteil in €".
    for (int s = 0; s < 3; ++s) {
      grid->addWidget(new QLabel(QString::fromUtf8(sums[s].label), box), kRows + 1 + s, 0, 1, 3);
      grid->addWidget(cellLabel(box, sums[s].number), kRows + 1 + s, 3);
    }
    return box;
  };

  auto* kinds = new QGridLayout;
  kinds->addWidget(new QLabel(QStringLiteral("Rohstoff-Art"), this), 0, 1);
  for (int r = 1; r <= kRows; ++r) {
    kinds->addWidget(new QLabel(QStringLiteral("Rohst.%1").arg(r), this), r, 0);
    // Gives TXT10 to TXT13, the first four entries of m_controls.
    kinds->addWidget(cellLabel(this, 9 + r), r, 1);
  }
  // The empty row below takes the spare height, which keeps the kinds together at the top.
  kinds->setRowStretch(kRows + 1, 1);

  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Beenden"));
  auto* columns = new QHBoxLayout;
  columns->addLayout(kinds);
  columns->addWidget(group("GB1", "Buchdaten", kBookColumns, kBookSums));
  columns->addWidget(group("GB2", "Stücklistendaten", kBillColumns, kBillSums));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(m_cancel, 0, Qt::AlignRight);
  setupLayout();

  connect(m_cancel, &QPushButton::clicked, this, &ROH_WND::PSHCANCEL);
}

// Answers a place counted from 1, so that 0 can mean "no such label". TXT10 is at place 1 and
// TXT20, the first book cell, at place 5.
int ROH_WND::GETCONTROL(const QString& prefix, int number) const {
  const QString name = prefix + QString::number(number);
  for (std::size_t i = 0; i < m_controls.size(); ++i) {
    if (m_controls[i]->objectName() == name) return int(i) + 1;
  }
  return 0;
}

bool ROH_WND::SETUP() {
  const common::Context& c = context();
  const std::map<std::string, std::string> cells = common::calc::rawMaterialCells(
      common::calc::readRawMaterialInput(c), c.settings.rawMaterials,
      {.procurementRule = c.settings.RohBezug, .decimals = c.settings.Nachkomma});
  // The map need not hold a text for each label, so old figures are cleared first and cannot
  // remain beside new ones.
  for (QLabel* cell : m_controls) cell->clear();
  for (const auto& [name, text] : cells) {
    // The cells are named "TXT" and their number.
    const int place = GETCONTROL(QStringLiteral("TXT"), std::stoi(name.substr(3)));
    // A cell without a label is skipped; for the others the place is turned back into an index
    // from 0.
    if (place > 0) m_controls[place - 1]->setText(QString::fromStdString(text));
  }
  return true;
}

void ROH_WND::PSHCANCEL() { done(QDialog::Rejected); }

}  // namespace viewer
