/*
 * Shows the rows of one version key as editable fields and keeps form and model in step. SETUP
 * loads the model and then showModel copies it into the controls; from there each keystroke goes
 * to the model through edited, and the save button is set again from the model's answer. The
 * wiring relies on signals that only user actions raise (textEdited, activated), so texts and
 * choices set by the program never come back as edits. The form has no content until SETUP has
 * succeeded, which openHeaderEditor asks for before the window is run.
 */
#include "converter/header/vk_wnd.h"

#include <QRegularExpressionValidator>
#include <algorithm>

#include "ui/dialog_units.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace converter {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The top of row r: four groups (1-4, 5-6, 7-13, 14-16) with a gap between them.
int rowTop(int row) {
  // Each group change adds 6 units to the row step of 13: row 4 is at 20 + 39 = 59, row 5 at 20 +
  // 52 + 6 = 78, and row 16 at 20 + 195 + 18 = 233.
  const int gaps = row >= 14 ? 3 : row >= 7 ? 2 : row >= 5 ? 1 : 0;
  return 20 + (row - 1) * 13 + gaps * 6;
}

int contentWidth(int row) {
  if (row <= 5) return 160;
  if (row == 8 || row == 10 || row == 12 || row == 14) return 80;
  return 120;
}

QLineEdit* field(QWidget* parent, const QString& name, const QRect& place, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  // With limit 0 the field keeps Qt's own default length. The content fields are built that way,
  // because setMaxLength would also cut texts set by the program; InputRule limits their typing
  // instead.
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  auto* fixed = new QLabel(text, parent);
  fixed->setObjectName(name);
  fixed->setGeometry(place);
  return fixed;
}

}  // namespace

// The input rule of a content field: at most its limit (0: none) of characters typed, digits only where
// asked. Texts set by the program are shown whole.
class InputRule : public QValidator {
 public:
  InputRule(QObject* parent, bool digitsOnly) : QValidator(parent), m_digitsOnly(digitsOnly) {}
  void setLimit(int limit) { m_limit = limit; }
  State validate(QString& input, int&) const override {
    // Invalid makes the line edit refuse the keystroke: with limit 3, typing a fourth character
    // leaves the text as it was.
    if (m_limit > 0 && input.size() > m_limit) return Invalid;
    // An empty text passes all_of, so a digits-only field can still be emptied.
    if (m_digitsOnly && !std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); })) return Invalid;
    return Acceptable;
  }

 private:
  // No limit until showModel passes on the one the model holds for the loaded key.
  int m_limit = 0;
  bool m_digitsOnly;
};

VK_WND::VK_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("VK_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setModal(true);
  setWindowTitle(QString::fromUtf8("Daten für Vorlauf- und Kundenkontrollsatz - Version: "));
  setHelpTopic(QStringLiteral("VKSatz"));
  build();
  setFixedSize(ui::dialogUnits(0, 0, 421, 281).size());
}

void VK_WND::build() {
  label(this, "167", "Feld-Beschreibung", ui::dialogUnits(6, 6, 150, 10));
  label(this, "168", "Feld-Inhalt", ui::dialogUnits(160, 6, 160, 10));
  label(this, "169", QString::fromUtf8("Feld-Länge"), ui::dialogUnits(326, 6, 40, 10));
  label(this, "170", "Feld-Satzart", ui::dialogUnits(370, 6, 45, 10));
  // One validator serves all length fields. The star accepts the empty text, and the two-character
  // limit comes from field().
  const auto digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  for (int row = 1; row <= kRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    const int y = rowTop(row);
    m_descriptions[i] = field(this, QString("SLE%1").arg(100 + row), ui::dialogUnits(6, y, 150, 12), 50);
    // Rows 15 and 16 have a list in place of a content field, and m_contents and m_rules hold just
    // 14 entries, so this test also keeps the index in range.
    if (row <= 14) {
      m_contents[i] = field(this, QString("SLE%1").arg(row), ui::dialogUnits(160, y, contentWidth(row), 12), 0);
      m_rules[i] = new InputRule(m_contents[i], row == 8 || row == 10 || row == 12);
      m_contents[i]->setValidator(m_rules[i]);
      // textEdited, unlike textChanged, is not raised by setText. Otherwise filling the form in
      // showModel would count as an edit and enable saving.
      connect(m_contents[i], &QLineEdit::textEdited, this,
              [this, row](const QString& text) { edited(row, HeaderEditorModel::Content, text); });
    }
    m_lengths[i] = field(this, QString("SLE%1").arg(20 + row), ui::dialogUnits(326, y, 24, 12), 2);
    m_lengths[i]->setValidator(digits);
    m_lengths[i]->setAlignment(Qt::AlignRight);
    m_letters[i] = field(this, QString("SLE%1").arg(40 + row), ui::dialogUnits(370, y, 16, 12), 1);
    m_letters[i]->setAlignment(Qt::AlignCenter);
    connect(m_descriptions[i], &QLineEdit::textEdited, this,
            [this, row](const QString& text) { edited(row, HeaderEditorModel::Description, text); });
    connect(m_lengths[i], &QLineEdit::textEdited, this,
            [this, row](const QString& text) { edited(row, HeaderEditorModel::Length, text); });
    QLineEdit* letter = m_letters[i];
    // A typed "z" is shown and stored as "Z". The setText in here raises no textEdited, so the
    // handler does not call itself, and the model gets the capital directly.
    connect(letter, &QLineEdit::textEdited, this, [this, row, letter](const QString& text) {
      const QString upper = text.toUpper();
      if (upper != text) letter->setText(upper);
      edited(row, HeaderEditorModel::Letter, upper);
    });
  }
  m_cb1 = new QComboBox(this);
  m_cb1->setObjectName("CB1");
  m_cb1->setGeometry(ui::dialogUnits(160, rowTop(15), 28, 12));
  m_cb2 = new QComboBox(this);
  m_cb2->setObjectName("CB2");
  m_cb2->setGeometry(ui::dialogUnits(160, rowTop(16), 46, 12));
  // activated reports a choice made by the user; the setCurrentIndex calls in showModel and
  // systemChosen do not raise it.
  connect(m_cb1, &QComboBox::activated, this, &VK_WND::systemChosen);
  connect(m_cb2, &QComboBox::activated, this, [this](int item) {
    m_model.chooseCharacterSet(item);
    content(14)->setFocus();
  });
  label(this, "174", "D= DOS-ASCII  W= Windows-ANSI", ui::dialogUnits(196, rowTop(15), 120, 10));
  // Everything below the rows hangs on this value: 233 + 16 = 249 puts the picture buttons at 261
  // to 279, just inside the form height of 281. A further row needs a taller form.
  const int bottom = rowTop(16) + 16;
  label(this, "166", QString::fromUtf8("Legende : * = Muss-Feld  - = bis"), ui::dialogUnits(6, bottom, 200, 10));
  auto* standard = new QPushButton("Standard", this);
  standard->setObjectName("PSHSTANDARD");
  standard->setGeometry(ui::dialogUnits(6, bottom + 14, 60, 14));
  connect(standard, &QPushButton::clicked, this, &VK_WND::PSHSTANDARD);
  label(this, "172", "Version", ui::dialogUnits(150, bottom + 16, 30, 10));
  m_txt301 = label(this, "TXT301", "", ui::dialogUnits(184, bottom + 14, 50, 12));
  m_txt301->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_txt301->setAutoFillBackground(true);
  QPalette palette = m_txt301->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 192));
  m_txt301->setPalette(palette);
  m_pshSave = ui::imageButton(this, "PSHSAVE", ui::SAFE(), "Speichern", "Druckausgabe-Parameter speichern");
  m_pshSave->setGeometry(ui::dialogUnits(300, bottom + 12, 56, 18));
  // Stays off until the model reports something to save.
  m_pshSave->setEnabled(false);
  connect(m_pshSave, &QPushButton::clicked, this, &VK_WND::PSHSAVE);
  auto* cancel = ui::imageButton(this, "PSHCANCEL", ui::RAUS(), "Beenden", QString::fromUtf8("Fenster schließen - Beenden"));
  cancel->setGeometry(ui::dialogUnits(360, bottom + 12, 56, 18));
  connect(cancel, &QPushButton::clicked, this, &VK_WND::PSHCANCEL);
}

bool VK_WND::SETUP(const std::string& key, bool standard) {
  // A refused key returns before any control is touched, so the form keeps what it showed.
  if (!m_model.setup(context().prompter(), context(), key, standard)) return false;
  m_txt301->setText(q(key));
  showModel();
  return true;
}

// Copies the whole model into the form, hidden rows included, so no text of an earlier key stays
// behind in a control that is shown again later.
void VK_WND::showModel() {
  using Column = HeaderEditorModel::Column;
  for (int row = 1; row <= kRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    const bool shown = m_model.rowShown(row);
    m_descriptions[i]->setText(q(m_model.text(row, Column::Description)));
    m_lengths[i]->setText(q(m_model.text(row, Column::Length)));
    m_letters[i]->setText(q(m_model.text(row, Column::Letter)));
    for (QWidget* control : {static_cast<QWidget*>(m_descriptions[i]), static_cast<QWidget*>(m_lengths[i]),
                             static_cast<QWidget*>(m_letters[i])}) {
      control->setVisible(shown);
    }
    // content() gives null for rows 15 and 16, whose lists are filled after this loop.
    if (QLineEdit* edit = content(row)) {
      m_rules[i]->setLimit(m_model.inputLimit(row));
      edit->setText(q(m_model.text(row, Column::Content)));
      edit->setVisible(shown);
    }
  }
  for (auto [list, items, choice, row] :
       {std::tuple{m_cb1, &m_model.systems(), m_model.systemChoice(), 15},
        std::tuple{m_cb2, &m_model.characterSets(), m_model.characterSetChoice(), 16}}) {
    list->clear();
    for (const std::string& item : *items) list->addItem(q(item));
    // The choice must follow the filling: a combo box selects its first item by itself when items
    // are added to an empty list, and -1 has to undo that.
    list->setCurrentIndex(choice);
    list->setVisible(m_model.rowShown(row));
  }
  m_pshSave->setEnabled(m_model.saveEnabled());
}

void VK_WND::edited(int row, HeaderEditorModel::Column column, const QString& text) {
  m_model.edit(row, column, text.toStdString());
  m_pshSave->setEnabled(m_model.saveEnabled());
}

// The model may change the character set and the text of row 14 along with the system, so just
// these two controls are read back instead of the whole form.
void VK_WND::systemChosen(int item) {
  m_model.chooseSystem(item);
  m_cb2->setCurrentIndex(m_model.characterSetChoice());
  content(14)->setText(q(m_model.text(14, HeaderEditorModel::Content)));
  m_pshSave->setEnabled(m_model.saveEnabled());
  content(14)->setFocus();
}

// Closes without saving and without asking, so edits not yet saved are dropped.
void VK_WND::PSHCANCEL() { done(0); }

// Reloads the form with the defaults of the key already shown, replacing the edits made so far.
void VK_WND::PSHSTANDARD() { SETUP(m_model.key(), true); }

void VK_WND::PSHSAVE() {
  // The result is not needed here: save shows its own boxes, and the button follows whatever state
  // the model is in afterwards, also when saving failed.
  m_model.save(context().prompter(), context());
  m_pshSave->setEnabled(m_model.saveEnabled());
}

void openHeaderEditor(QWidget* owner, common::Context& context, const common::exports::ConverterState& state) {
  const std::string key = headerEditorKey(state);
  // An empty key makes SETUP return false and the editor is not shown. The notice below comes in
  // either case, also when the user closed the editor without saving.
  ui::execAfterSetup(std::make_unique<VK_WND>(owner, context), [&key](VK_WND& editor) { return editor.SETUP(key); });
  context.prompter().information(kHeaderNoticeCaption, kHeaderNoticeText);
}

}  // namespace converter
