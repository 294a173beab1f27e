// The form of the link editor: the two switch groups, the line's fields and the buttons in a fixed upper
// part; the list, the hint line, the CSV button, the row count and "Beenden" placed from the design
// coordinates and following the window's size.
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/caption_width.h"
#include "ui/design_frame.h"
#include "ui/figure_label.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "viewer/text/verkn_wnd.h"

namespace viewer {
namespace {

constexpr const char* kEditStyle = "QLineEdit { background: #ffffe0; }";
constexpr const char* kShownStyle = "QLabel { background: #c0ffc0; padding: 1px 4px; }";
constexpr int kListTop = 250;  // design y of the list
constexpr int kFormGap = 4;    // between the upper part and the list

// With digits set, the validator filters what is typed or pasted; "[0-9]*" also accepts the empty
// text, so the field can be cleared. Text set by code passes the validator unchecked and is only
// cut to limit characters.
QLineEdit* edit(QWidget* parent, const char* name, int limit, bool digits) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(limit);
  field->setStyleSheet(kEditStyle);
  if (digits) field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
  return field;
}

QLabel* shown(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet(kShownStyle);
  // Article texts run up to 60 characters: the label shows what its room holds.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The Ignored policy makes the layout disregard the length of the text, so this minimum is what
  // keeps the label from collapsing beside the other columns.
  label->setMinimumWidth(200);
  return label;
}

// Needs a box from group(), because the button goes into the layout that group() installed there.
QRadioButton* radio(QGroupBox* group, const char* name, const char* text) {
  auto* button = new QRadioButton(QString::fromUtf8(text), group);
  button->setObjectName(name);
  // Under auto-exclusion Qt refuses to uncheck the checked button of a group, and calls such as
  // setChecked(false) in PSHNEU() and MERGE() would have no effect.
  button->setAutoExclusive(false);  // the window sets and clears them one by one
  group->layout()->addWidget(button);
  return button;
}

// The new layout installs itself on the box and belongs to it, so the pointer need not be kept;
// radio() finds it again through layout().
QGroupBox* group(QWidget* parent, const char* name, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setObjectName(name);
  new QVBoxLayout(box);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* toolTip = nullptr) {
  auto* push = new QPushButton(QString::fromUtf8(text), parent);
  push->setObjectName(name);
  if (toolTip) push->setToolTip(QString::fromUtf8(toolTip));
  return push;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text, const char* toolTip) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  box->setToolTip(QString::fromUtf8(toolTip));
  return box;
}

}  // namespace

// Creates the controls and sets their fixed properties, but gives them no position: the layout
// arranges the children of the form, fitForm() sizes the form itself, and placeControls() places
// the children of the window. A control that must follow the window's size therefore needs the
// window as its parent, not the form.
void VERKN_WND::buildControls() {
  VerknControls& c = m_ui;
  c.form = new QWidget(this);
  c.form->setObjectName("form");
  QWidget* f = c.form;
  // Columns of the grid: 0 switch groups, 1 captions, 2 fields, 3 the star marks, 4 spare width, 5
  // buttons and check boxes.
  auto* grid = new QGridLayout(f);

  c.RBG1 = group(f, "RBG1", "Referenzschalter");
  c.RDB1 = radio(c.RBG1, "RDB1", "direkt auf GTIN (EAN)");
  c.RDB2 = radio(c.RBG1, "RDB2", "auf Referenz-Nr.");
  c.RDB3 = radio(c.RBG1, "RDB3", "auf Varianten-Nr.");
  c.RBG2 = group(f, "RBG2", "Materialschalter");
  c.RDB4 = radio(c.RBG2, "RDB4", "auf GTIN (EAN)");
  c.RDB5 = radio(c.RBG2, "RDB5", "auf Hersteller-Nr.");
  c.RDB6 = radio(c.RBG2, "RDB6", "auf GH/VUZE Nr.");
  auto* groups = new QVBoxLayout;
  groups->addWidget(c.RBG1);
  groups->addWidget(c.RBG2);
  groups->addStretch();
  grid->addLayout(groups, 0, 0, 8, 1);

  c.SLE2 = edit(f, "SLE2", 15, true);
  c.SLE3 = edit(f, "SLE3", 5, false);
  c.SLE4 = edit(f, "SLE4", 6, false);
  c.SLE5 = edit(f, "SLE5", 6, false);
  c.SLE6 = edit(f, "SLE6", 15, true);
  c.TXT102 = shown(f, "TXT102");
  c.TXT103 = shown(f, "TXT103");
  // The order of the entries is the order of the grid rows, from "Referenz" in row 0 to "Type" in
  // row 6. A null mark leaves the star column of that row empty.
  const struct {
    const char* name;
    const char* caption;
    QWidget* field;
    const char* mark;
  } rows[] = {
      {"119", "Referenz", c.SLE2, nullptr},     {"120", "Menge", c.SLE3, "132"},
      {"121", "AE Realminute", c.SLE4, "130"},  {"122", "AE 100/Minute", c.SLE5, "131"},
      {"123", "Material-Nr.", c.SLE6, nullptr}, {"124", "Bezeichnung1", c.TXT102, nullptr},
      {"125", "Type", c.TXT103, nullptr},
  };
  int row = 0;
  for (const auto& r : rows) {
    grid->addWidget(ui::fixedLabel(f, r.name, r.caption), row, 1);
    // The two article texts run over columns 2 to 4 and so gain the spare width. The input fields
    // stay in column 2, which leaves column 3 free for their star; a marked row must not be a wide
    // one.
    const bool wide = r.field == c.TXT102 || r.field == c.TXT103;
    grid->addWidget(r.field, row, 2, 1, wide ? 3 : 1);
    if (r.mark) grid->addWidget(ui::fixedLabel(f, r.mark, "*"), row, 3);
    ++row;
  }
  c.TXT9 = ui::fixedLabel(f, "TXT9", "Beachten Sie die Hilfe ! ( F1-Taste )");
  c.TXT9->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
  // After the loop row is 7, so the help line stands directly below the seven field rows. An entry
  // added to the table moves it down by itself.
  grid->addWidget(c.TXT9, row, 0, 1, 3);

  c.PSHSAVE = ui::imageButton(f, QStringLiteral("PSHSAVE"), ui::SAFE(), QStringLiteral("Speichern"), QString());
  c.PSHDEL = ui::imageButton(f, QStringLiteral("PSHDEL"), ui::DELETE(), QStringLiteral("Löschen"),
                             QStringLiteral("gewählte Verknüpfung löschen"));
  c.PSHNEU = ui::imageButton(f, QStringLiteral("PSHNEU"), ui::NEU(), QStringLiteral("Neu"),
                             QStringLiteral("Neue Stücklisten-Verknüpfung anlegen"));
  c.PSHMAT = button(f, "PSHMAT", "Mat.Auswahl", "Wählen Sie hier das zu verknüpfende Material aus");
  c.PSHSORT = button(f, "PSHSORT", "Sortieren und packen", "Sortiert die Daten in Artikelnummern-Folge und packt doppelte");
  c.CHK1 = check(f, "CHK1", "unsortiert ", "gibt die Stückliste unsortiert in Einlesefolge aus");
  c.CHK2 = check(f, "CHK2", "markiert =Leistungen", "gibt die Stückliste in Folge Artikel, markiert = Leistungen aus");
  // Counting starts again at 0, because these controls stand in column 5 beside the fields:
  // PSHSAVE in row 0, down to CHK2 in row 6.
  row = 0;
  for (QWidget* control : std::initializer_list<QWidget*>{c.PSHSAVE, c.PSHDEL, c.PSHNEU, c.PSHMAT, c.PSHSORT, c.CHK1,
                                                          c.CHK2}) {
    grid->addWidget(control, row++, 5);
  }
  // Column 4 alone takes up extra width; the captions and input fields keep theirs, and the
  // buttons move to the right edge.
  grid->setColumnStretch(4, 1);

  c.DATALISTVIEW1 = new QTreeView(this);
  c.DATALISTVIEW1->setObjectName("DATALISTVIEW1");
  c.DATALISTVIEW1->setRootIsDecorated(false);
  c.DATALISTVIEW1->setUniformRowHeights(true);
  c.DATALISTVIEW1->setSelectionMode(QAbstractItemView::SingleSelection);
  c.DATALISTVIEW1->setSelectionBehavior(QAbstractItemView::SelectRows);
  c.DATALISTVIEW1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view shows the same m_model that DOPPELARTIKEL() and PSHCSV() read, so a change of the
  // bound table reaches the view and these operations together.
  c.DATALISTVIEW1->setModel(&m_model);

  c.PSHCANCEL = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                                QStringLiteral("Fenster schließen - Beenden"), false);
  c.TXT8 = new QLabel(this);
  c.TXT8->setObjectName("TXT8");
  c.TXT8->setAlignment(Qt::AlignCenter);
  // TXT8 also takes whole sentences, such as the one PSHNEU() sets, which may need more than one
  // line in its place.
  c.TXT8->setWordWrap(true);
  c.PSHCSV = button(this, "PSHCSV", "Stckl. als CSV ausgeben", "Ausgabe der Stückliste als CSV-Datei (für Tabellenkalkulation)");
  c.TXT10 = ui::fixedLabel(this, "TXT10", "Materialverknüpfungen");
  c.TXT104 = new QLabel(this);
  c.TXT104->setObjectName("TXT104");
  c.TXT104->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  c.TXT104->setStyleSheet(kShownStyle);

  // These anchors have to agree with the formulas in placeControls(): the list takes its width and
  // height from the window, PSHCANCEL, TXT104 and TXT10 hang on the right and bottom edges, and
  // TXT8 and PSHCSV keep their left offset and follow the bottom edge only.
  ui::DYNALIGNMENT(c.DATALISTVIEW1, "WIDTH_AND_HEIGHT");
  ui::DYNALIGNMENT(c.PSHCANCEL, "X_AND_Y");
  ui::DYNALIGNMENT(c.TXT104, "X_AND_Y");
  ui::DYNALIGNMENT(c.TXT10, "X_AND_Y");
  ui::DYNALIGNMENT(c.TXT8, "Y");
  ui::DYNALIGNMENT(c.PSHCSV, "Y");
}

// The upper part keeps its size; the window grows (keeping its proportions) until the upper part fits
// above the list and is not wider than the window.
void VERKN_WND::fitForm() {
  // The larger value is taken in each direction, since a preferred size may lie below the minimum
  // one.
  const QSize form = m_ui.form->sizeHint().expandedTo(m_ui.form->minimumSizeHint());
  const double t = ui::kDesignFrameTop;
  // Solves the list's top in placeControls(), 250 * fy - t, for the window height at which it lies
  // kFormGap below the form. If form height, gap and t add up to 300, the height is 300 * 435 /
  // 250 = 522.
  const int height = static_cast<int>(std::ceil((form.height() + kFormGap + t) * kDesignHeight / double(kListTop)));
  // One factor serves both directions and never falls below 1, so the window does not get smaller
  // than its design size. A height of 522 gives 522 / 435 = 1.2 and thus a window of 636 by 522,
  // unless the form is wider than 636.
  const double scale = std::max({1.0, double(form.width()) / kDesignWidth, double(height) / kDesignHeight});
  resize(static_cast<int>(std::ceil(kDesignWidth * scale)), static_cast<int>(std::ceil(kDesignHeight * scale)));
  // Has to follow resize(), because width() must already be the new width.
  m_ui.form->setGeometry(0, 0, width(), form.height());
}

// Design coordinates are scaled by fx and fy. Offsets counted from the left or top also lose the
// design frame (b, t); those counted from w or h do not, since they start at the window's real
// right or bottom edge.
void VERKN_WND::placeControls() {
  const double fx = scaleX();
  const double fy = scaleY();
  const double w = width();
  const double h = height();
  const double b = ui::kDesignFrameLeft;
  const double t = ui::kDesignFrameTop;
  const VerknControls& c = m_ui;
  // The list ends above the bottom row also where the form grew.
  const double listTop = kListTop * fy - t;
  // The smaller of two heights wins: the design's own, and the one that ends 2 pixels above the
  // bottom row. With fy = 1 and h = 435 these are 160 and 133 + t.
  ui::placeRounded(c.DATALISTVIEW1, 18 * fx - b, listTop, w - 20 * fx, std::min(h - 275 * fy, h - 50 * fy - 2 - listTop));
  ui::placeRounded(c.TXT8, 18 * fx - b, h - 50 * fy, 250 * fx, 40 * fy);
  ui::placeRounded(c.PSHCSV, 280 * fx - b, h - 30 * fy, 130 * fx, 20 * fy);
  ui::placeRounded(c.TXT10, w - 240 * fx, h - 50 * fy, 130 * fx, 20 * fy);
  ui::placeRounded(c.TXT104, w - 110 * fx, h - 50 * fy, 40 * fx, 20 * fy);
  ui::placeRounded(c.PSHCANCEL, w - 50 * fx, h - 50 * fy, 40 * fx, 40 * fy);
  // Widening comes last, because placing a control sets its width again and would undo it.
  ui::widenToCaption(c.PSHCSV);
  ui::widenToCaption(c.TXT10);
}

}  // namespace viewer
