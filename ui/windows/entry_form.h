// Building the forms of the entry windows: controls with their names at their places in dialog units of
// the window's font, in the entry windows' colours; the window then fits the whole form to its captions
// (ui/form_fit.h). GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialog_units.h"

namespace ui {

class EntryForm {
 public:
  explicit EntryForm(QWidget* window) : m_window(window), m_units(window->font()) {}

  QRect at(int x, int y, int w, int h) const { return m_units.rect(x, y, w, h); }
  template <class Control>
  Control* place(Control* control, const char* name, int x, int y, int w, int h) {
    if (name) control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(at(x, y, w, h));
    return control;
  }
  void frame(const char* name, const char* caption, int x, int y, int w, int h);
  // A fixed text; one taller than a line wraps.
  QLabel* label(const char* name, const char* text, int x, int y, int w, int h);
  // A display field in the form's own colour.
  QLabel* shown(const char* name, int x, int y, int w, int h);
  // Edits, locked until a mode opens them.
  QLineEdit* digits(const char* name, int x, int y, int w, int h, int limit);
  QLineEdit* edit(const char* name, int x, int y, int w, int h, int limit);
  QPushButton* image(const char* name, const QIcon& icon, const char* text, const char* tip, int x, int y, int w, int h);
  QRadioButton* radio(const char* name, const char* text, int x, int y, int w, int h);
  QCheckBox* check(const char* name, const char* text, const char* tip, int x, int y, int w, int h);

 private:
  QWidget* m_window;
  DialogUnits m_units;
};

}  // namespace ui
