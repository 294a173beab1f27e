/*
 * Binds Qt widgets to a page model through their object names. A user's click, edit or supplier
 * choice is passed to the model, and showModel() then writes the model's state back into the bound
 * widgets, so a rule that changes other controls shows at once. The constructor creates no
 * controls: a derived page calls the bind and add functions first and showModel() after them,
 * because only controls already registered are updated.
 */
#include "converter/pages/format_page.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "ui/control_groups.h"
#include "ui/dialog_units.h"
#include "ui/figure_label.h"

namespace converter {

FormatPage::FormatPage(QWidget* parent, const QString& symbol, std::unique_ptr<PageModel> model)
    : QWidget(parent), m_model(std::move(model)) {
  setObjectName(symbol);
  resize(ui::dialogUnits(0, 0, 426, 175).size());
}

void FormatPage::RESETALL(bool lock, bool clear) {
  m_model->RESETALL(lock, clear);
  showModel();
}

void FormatPage::SETRDB() {
  m_model->SETRDB();
  showModel();
}

// Qt has already flipped the button when clicked arrives; the showModel() that follows puts back
// whatever the model decided, also when it refused the click. The name serves as the key for every
// later lookup.
QAbstractButton* FormatPage::bindButton(QAbstractButton* button, const QString& name, const QString& toolTip) {
  button->setObjectName(name);
  button->setToolTip(toolTip);
  // The model presses one variant at a time and may release them all.
  if (auto* radio = qobject_cast<QRadioButton*>(button)) radio->setAutoExclusive(false);
  connect(button, &QAbstractButton::clicked, this, [this, name] {
    m_model->click(name.toStdString());
    showModel();
  });
  m_buttons.push_back(button);
  return button;
}

void FormatPage::addRadios(std::span<const PageControl> controls) {
  for (const PageControl& c : controls) {
    bindButton(new QRadioButton(QString::fromUtf8(c.caption), this), QString::fromUtf8(c.name),
               QString::fromUtf8(c.toolTip))
        ->setGeometry(ui::dialogUnits(c.x, c.y, c.width, 10));
  }
}

void FormatPage::addBoxes(std::span<const PageControl> controls) {
  for (const PageControl& c : controls) {
    bindButton(new QCheckBox(QString::fromUtf8(c.caption), this), QString::fromUtf8(c.name),
               QString::fromUtf8(c.toolTip))
        ->setGeometry(ui::dialogUnits(c.x, c.y, c.width, 10));
  }
}

QLineEdit* FormatPage::bindEdit(const QString& name, int maxLength, bool digitsOnly) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  edit->setAlignment(Qt::AlignCenter);
  if (digitsOnly) {
    // The pattern also matches an empty text, so the field can be cleared. The edit owns the
    // validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  }
  // textEdited reports typing only, not setText(), so the write-back in showModel() cannot call
  // the model again.
  connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    m_model->edit(name.toStdString(), text.toStdString());
    showModel();
  });
  m_edits.push_back(edit);
  return edit;
}

QComboBox* FormatPage::bindSuppliers(const QString& name) {
  m_suppliers = new QComboBox(this);
  m_suppliers->setObjectName(name);
  // activated fires for the user's choice only. The box counts from 0 and the model from 1, so the
  // first row, index 0, becomes entry 1.
  connect(m_suppliers, &QComboBox::activated, this, [this](int index) {
    m_model->chooseSupplier(static_cast<std::uint32_t>(index + 1));
    showModel();
  });
  return m_suppliers;
}

QLabel* FormatPage::bindFactor(const QString& name, Qt::Alignment alignment) {
  m_factor = ui::whiteField(this, name, alignment);
  return m_factor;
}

QLabel* FormatPage::bindArrow(const QString& name, const QIcon& icon) {
  m_arrow = new QLabel(this);
  m_arrow->setObjectName(name);
  m_arrow->setPixmap(icon.pixmap(32, 16));
  return m_arrow;
}

QGroupBox* FormatPage::addFrame(const char* caption, const QRect& place, const char* name) {
  auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
  if (name) frame->setObjectName(QString::fromUtf8(name));
  frame->setGeometry(place);
  m_frames.push_back(frame);
  return frame;
}

QLabel* FormatPage::addLabel(const char* text, const QRect& place) {
  auto* label = new QLabel(QString::fromUtf8(text), this);
  label->setGeometry(place);
  return label;
}

// Frames are siblings of the controls, not their parents; one lying on top would take the clicks
// meant for the controls beneath it.
void FormatPage::lowerFrames() {
  for (QGroupBox* frame : m_frames) frame->lower();
}

void FormatPage::showModel() {
  for (QAbstractButton* button : m_buttons) {
    const std::string name = button->objectName().toStdString();
    // Keeps setChecked() from sending toggled, so the write-back does not look like a user's
    // action.
    const QSignalBlocker quiet(button);
    button->setEnabled(m_model->enabled(name));
    button->setChecked(m_model->ticked(name));
  }
  for (QLineEdit* edit : m_edits) {
    const std::string name = edit->objectName().toStdString();
    const QSignalBlocker quiet(edit);
    const QString text = QString::fromStdString(m_model->text(name));
    // setText() moves the cursor to the end, so an unchanged text is left alone and typing in the
    // middle of a field keeps its place.
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(m_model->enabled(name));
    ui::setFieldWritable(*edit, m_model->writable(name));
    // Runs after setFieldWritable(), so yellow is the last base colour set on a writable field.
    if (m_model->writable(name)) {
      QPalette yellow = edit->palette();
      yellow.setColor(QPalette::Base, Qt::yellow);
      edit->setPalette(yellow);
    }
  }
  if (m_suppliers) {
    const QSignalBlocker quiet(m_suppliers);
    m_suppliers->clear();
    for (const common::SupplierRow& row : m_model->suppliers()) m_suppliers->addItem(QString::fromStdString(row.text));
    // The cast comes before the subtraction: entry 0 gives -1, which Qt takes as no selection,
    // whereas the unsigned value would wrap.
    m_suppliers->setCurrentIndex(static_cast<int>(m_model->supplierEntry()) - 1);
    m_suppliers->setEnabled(m_model->enabled(m_suppliers->objectName().toStdString()));
  }
  if (m_factor) m_factor->setText(QString::fromStdString(m_model->factorText()));
  if (m_arrow) m_arrow->setVisible(m_model->ticked(m_arrow->objectName().toStdString()));
}

}  // namespace converter
