// SLEBETRAG: a single-line edit for an unsigned decimal amount. Typed characters other than digits and one
// decimal separator ("," or ".") are dropped; a second separator is dropped with a short tone. Keys that
// type no character (arrows, Delete, function keys), Backspace, Tab, Return and Esc pass as usual.
// Pasting through the context menu is not filtered. The lenient filter (the basic edition's fields) also
// lets a blank and Ctrl+C, Ctrl+V and Ctrl+X through and drops a second separator without a tone.
// The field takes the focus with its text selected, and Ctrl+A selects it (ui/select_on_focus.h).
// GUI thread only.
#pragma once

#include <QLineEdit>

namespace ui {

class SLEBETRAG : public QLineEdit {
  Q_OBJECT

 public:
  enum class Verdict { Default, Drop, DropWithTone };
  enum class KeyFilter { Strict, Lenient };

  explicit SLEBETRAG(QWidget* parent = nullptr, KeyFilter filter = KeyFilter::Strict);

  // The rule for one typed character (code point) given the field's whole current text.
  static Verdict judge(const QString& currentText, char32_t character, KeyFilter filter = KeyFilter::Strict);

 signals:
  // Emitted where the tone sounds (400 Hz, about 0.11 s); tests listen to it.
  void toneSounded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyFilter m_filter;
};

}  // namespace ui
