// basic::PARA_WND, the basic edition's "Programm-Parameter": wage, material surcharge, the four daily
// raw-material quotations, the decimals, the calculation switch, the article supplier, the text pane's font,
// the update-check and parameter-source switches and the metal-quotation pages. Modal, fixed size
// (209 x 203 dialog units), opened by the main window; every change that affects the shown position makes
// the main window render it again. Each decision lies in para_values.h. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>

#include "basic/parameters/para_values.h"
#include "ui/dialog_window.h"

namespace basic {

class KAP_WND;

class PARA_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // The font dialog: the font it holds when it closes, from the one it opened with.
  using FontChoice = std::function<QFont(QWidget* owner, const QFont& initial)>;

  PARA_WND(KAP_WND* owner, common::Context& context);

  // Fills the fields; the changed flag is clear and "&Speichern" disabled afterwards. Always TRUE.
  bool SETUP();
  bool changed() const { return m_changed; }
  // The font dialog a test answers in place of the standard one.
  void setFontChoice(FontChoice choice) { m_fontChoice = std::move(choice); }

  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHFONT();
  Q_INVOKABLE void PSHINTER();

 private:
  void buildControls();
  void EDITCHANGE(QLineEdit* field);
  void BUTTONCLICK(QCheckBox* box);
  void LISTBOXSELECT();
  void render();

  QPointer<KAP_WND> m_owner;
  ParaValues m_values;
  bool m_changed = false;
  FontChoice m_fontChoice;

  std::array<QLineEdit*, 4> m_quotations{};  // SLE3-SLE6
  QLineEdit* m_lohn = nullptr;               // SLE1
  QLineEdit* m_matZu = nullptr;              // SLE2
  QLineEdit* m_decimals = nullptr;           // SLE7
  std::array<QLabel*, 4> m_kinds{};          // TXT11-TXT14
  std::array<QLabel*, 4> m_books{};          // TXT15-TXT18
  std::array<QCheckBox*, 3> m_switches{};    // CHK1-CHK3
  QComboBox* m_suppliers = nullptr;          // CMB1
  QPushButton* m_save = nullptr;             // PSHSAVE
};

}  // namespace basic
