/*
 * Builds a fixed-size form of four raw-material rows from a table of control names, loads it from
 * a preset and copies the edited texts back into a list that belongs to the caller. The
 * constructor creates the widgets and keeps the kind label and the edit of each row by index;
 * SETUP must follow to fill them, and PSHSAVE writes back under the same indices. The caller's
 * list is already overwritten by the preset when SETUP runs, not only on saving.
 */
#include "viewer/import/rohin_wnd.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "common/import/run/raw_material_entry.h"
#include "ui/dialog_units.h"
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

QLabel* label(QWidget* window, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* shown = new QLabel(text, window);
  shown->setObjectName(name);
  shown->setGeometry(ui::dialogUnits(x, y, w, h));
  shown->setWordWrap(true);
  return shown;
}

// The controls of one row: label, kind, edit, hint.
struct Row {
  const char* label;
  const char* kind;
  const char* edit;
  const char* hint;
  const char* labelText;
  const char* hintText;
};

// The position in this table is also the index into m_kinds, m_edits and the bound list, so it
// must have exactly as many rows as those arrays, four.
constexpr Row kRows[] = {{"105", "104", "103", "115", "Rohstoff 1", "z.B. 500 im Jahr 2006"},
                         {"106", "109", "112", "116", "Rohstoff 2", "z.B. 225 im Jahr 2006"},
                         {"107", "110", "113", "117", "Rohstoff 3", ""},
                         {"108", "111", "114", "118", "Rohstoff 4", ""}};

}  // namespace

ROHIN_WND::ROHIN_WND(QWidget* owner, common::Context& context, std::array<common::RawMaterialBasis, 4>& list)
    : DialogWindow(owner, context, QStringLiteral("ROHIN_WND"), ui::FilterKind::EscOnly), m_list(list) {
  setWindowTitle(QStringLiteral("Manuelle Rohstofferfassung"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setHelpTopic(QStringLiteral("ROHIN"));
  setModal(true);
  setFixedSize(ui::dialogUnits(0, 0, 230, 150).size());
  label(this, "101",
        QStringLiteral("Mit der DATANORM können keine Werte für die im Katalog eingerechneten Rohstoffe "
                       "übergeben werden."),
        8, 6, 214, 18);
  label(this, "102", QStringLiteral("Bitte erfassen Sie diese manuell. Spätere Änderungen sind nicht möglich."), 8,
        26, 214, 18);
  for (std::size_t n = 0; n < std::size(kRows); ++n) {
    const Row& row = kRows[n];
    // Rows start at 50 dialog units and stand 16 apart: the fourth (n = 3) lies at 98 and ends at
    // 110, above the button at 128.
    const int y = 50 + static_cast<int>(n) * 16;
    label(this, row.label, QString::fromUtf8(row.labelText), 8, y + 2, 44, 10);
    m_kinds[n] = label(this, row.kind, QString(), 54, y, 20, 12);
    m_kinds[n]->setAlignment(Qt::AlignCenter);
    m_kinds[n]->setAutoFillBackground(true);
    m_kinds[n]->setStyleSheet(QStringLiteral("QLabel { background-color: #c0dcc0; }"));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(row.edit);
    edit->setGeometry(ui::dialogUnits(78, y, 36, 12));
    edit->setMaxLength(4);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(basisValidator(edit));
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ffffc0; }"));
    m_edits[n] = edit;
    label(this, row.hint, QString::fromUtf8(row.hintText), 120, y + 2, 102, 10);
  }
  QPushButton* save = ui::imageButton(this, QStringLiteral("100"), ui::SAFE(), QStringLiteral("S&peichern"),
                                      QStringLiteral("akt. Text speichern"));
  save->setIconSize(QSize(16, 16));
  save->setGeometry(ui::dialogUnits(77, 128, 76, 15));
  connect(save, &QPushButton::clicked, this, &ROHIN_WND::PSHSAVE);
  ui::fitFormToCaptions(*this);
  setupLayout();
}

QValidator* ROHIN_WND::basisValidator(QObject* parent) {
  // The pattern also accepts an empty text, so a base can be left blank. The parent owns the
  // validator and deletes it.
  return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), parent);
}

bool ROHIN_WND::SETUP() {
  m_list = common::import::rawMaterialEntryPreset();
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    m_kinds[n]->setText(QString::fromStdString(m_list[n].kind));
    m_edits[n]->setText(QString::fromStdString(m_list[n].basis));
    // Rows 3 and 4 are shown but locked; PSHSAVE still reads their edits and so returns the texts
    // set here.
    m_edits[n]->setEnabled(n < 2);
  }
  m_edits[0]->setFocus();
  return true;
}

void ROHIN_WND::PSHSAVE() {
  // Only the basis is written, as text and without conversion; the kinds stay as the preset set
  // them.
  for (std::size_t n = 0; n < m_list.size(); ++n) m_list[n].basis = m_edits[n]->text().toStdString();
  done(QDialog::Accepted);
}

}  // namespace viewer
