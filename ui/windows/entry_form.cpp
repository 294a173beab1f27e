/*
 * Creates the controls of a form as children of one window and hands them back for the caller to
 * wire up. Nearly all go through place(), which names them and converts dialog units to pixels;
 * the window owns them as their Qt parent.
 */
#include "ui/windows/entry_form.h"

#include <QGroupBox>

#include "ui/image_button.h"
#include "ui/windows/single_entry.h"

namespace ui {

void EntryForm::frame(const char* name, const char* caption, int x, int y, int w, int h) {
  // Lowered beneath its siblings, because the group box is a sibling of the controls it surrounds
  // and would otherwise cover those created before it.
  place(new QGroupBox(QString::fromUtf8(caption), m_window), name, x, y, w, h)->lower();
}

QLabel* EntryForm::label(const char* name, const char* text, int x, int y, int w, int h) {
  QLabel* label = place(new QLabel(QString::fromUtf8(text), m_window), name, x, y, w, h);
  // The height is in dialog units: a label of 14 stays on one line, one of 15 wraps.
  label->setWordWrap(h > 14);
  return label;
}

QLabel* EntryForm::shown(const char* name, int x, int y, int w, int h) {
  QLabel* label = place(new QLabel(m_window), name, x, y, w, h);
  label->setWordWrap(true);
  paintShown(label);
  return label;
}

QLineEdit* EntryForm::digits(const char* name, int x, int y, int w, int h, int limit) {
  // digitEdit already receives the name, so place() gets nullptr and leaves the object name alone.
  QLineEdit* edit = place(digitEdit(m_window, name, limit), nullptr, x, y, w, h);
  edit->setEnabled(false);
  paintNeutral(edit);
  return edit;
}

QLineEdit* EntryForm::edit(const char* name, int x, int y, int w, int h, int limit) {
  QLineEdit* edit = place(new QLineEdit(m_window), name, x, y, w, h);
  edit->setMaxLength(limit);
  edit->setEnabled(false);
  paintNeutral(edit);
  return edit;
}

QPushButton* EntryForm::image(const char* name, const QIcon& icon, const char* text, const char* tip, int x, int y,
                              int w, int h) {
  QPushButton* button =
      imageButton(m_window, QString::fromLatin1(name), icon, QString::fromUtf8(text), QString::fromUtf8(tip), false);
  // Only the geometry is set here, since imageButton has taken the name.
  button->setGeometry(at(x, y, w, h));
  return button;
}

QRadioButton* EntryForm::radio(const char* name, const char* text, int x, int y, int w, int h) {
  QRadioButton* radio = place(new QRadioButton(QString::fromUtf8(text), m_window), name, x, y, w, h);
  radio->setEnabled(false);
  return radio;
}

QCheckBox* EntryForm::check(const char* name, const char* text, const char* tip, int x, int y, int w, int h) {
  QCheckBox* box = place(new QCheckBox(QString::fromUtf8(text), m_window), name, x, y, w, h);
  // The tip may be null; the box then has no tool tip. Unlike the radio buttons, the box is not
  // disabled here.
  if (tip) box->setToolTip(QString::fromUtf8(tip));
  return box;
}

}  // namespace ui
