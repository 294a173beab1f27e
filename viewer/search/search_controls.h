// The term edits and option boxes the search windows share.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

namespace viewer {

// A term edit: at most 20 characters, open (yellow).
inline QLineEdit* termEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(20);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffff80; }"));
  return edit;
}

inline QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace viewer
