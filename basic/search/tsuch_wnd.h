// basic::TSUCH_WND, the basic edition's text search ("Textsuche"): one or two terms searched in the catalogue
// positions or in one supplier's articles (common/search/search_runs.h in the basic edition's form), every
// hit put into the main window's position list. Modeless, fixed size (175 x 155 dialog units); registered as
// the main window's child while it is open, and the main window's search button stays disabled meanwhile.
//
// A run keeps the GUI thread and lets window events run while it goes; runs never nest: Enter and "Suchen"
// start one only while "Suchen" is enabled and none is under way. "Beenden" (and Esc) during a run stops it;
// otherwise it ends the dialog. runEnded() is emitted once a run is over, so that a main window that was
// asked to close meanwhile can close then. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialog_window.h"

namespace basic {

class KAP_WND;

class TSUCH_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  TSUCH_WND(KAP_WND* owner, common::Context& context);

  // Disables the owner's search button, registers with the owner, presets "Leistungspositionen" and fills
  // the supplier box (bill of material on) or disables "Material-Stückliste". Always TRUE.
  bool SETUP();
  bool running() const { return m_running; }

  Q_INVOKABLE void PUSHSUCH();
  Q_INVOKABLE void PSHCANCEL();

 signals:
  void runEnded();

 protected:
  void done(int result) override;

 private:
  void buildControls();
  void POSTINIT();
  void EDITCHANGE();
  void BUTTONCLICK(QAbstractButton* button);
  void setRunning(bool on);
  void CLOSE();

  QPointer<KAP_WND> m_owner;
  bool m_running = false;
  bool m_closed = false;

  QLineEdit* m_sle1 = nullptr;         // 100
  QLineEdit* m_sle2 = nullptr;         // 101
  QRadioButton* m_rdb1 = nullptr;      // 102
  QRadioButton* m_rdb2 = nullptr;      // 103
  QCheckBox* m_chk1 = nullptr;         // 104
  QCheckBox* m_chk2 = nullptr;         // 105
  QCheckBox* m_chk3 = nullptr;         // 106
  QPushButton* m_search = nullptr;     // 107
  QProgressBar* m_bar = nullptr;       // 108
  QComboBox* m_suppliers = nullptr;    // 112
  QPushButton* m_cancel = nullptr;     // 113
};

}  // namespace basic
