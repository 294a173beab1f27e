// ARTDRUCK_WND: the options of the article print ("Artikeldruck Parameter"): target, prices, raw material,
// construction time, GTIN and the supplier; OK runs the print (common/article/article_print.h). Esc and
// "Beenden" cancel a running print, else close the dialog with the global tables. Modal, fixed form of
// 261 x 197 dialog units. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/article/article_print.h"
#include "common/files/open_file_check.h"
#include "ui/dialog_window.h"

namespace viewer {

class ARTDRUCK_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  ARTDRUCK_WND(QWidget* owner, common::Context& context);

  // The start checks: the bill-of-material switch, the supplier box, the programs of the targets. FALSE
  // after a message: the dialog is not shown.
  bool SETUP();
  // The options as the controls hold them.
  common::article::ArticlePrintOptions options() const;
  // The test of open files before the print; the system's unless set (it must outlive the dialog).
  void setOpenFileProbe(common::OpenFileProbe& probe) { m_probe = &probe; }
  bool running() const { return m_running; }

  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void BUTTONSET(bool on);
  Q_INVOKABLE void BUTTONCLICK(const QString& name);
  Q_INVOKABLE void LISTBOXSELECT();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QRadioButton* radio(const char* name, const QString& text, int x, int y, int w, int h);
  QCheckBox* check(const char* name, const QString& text, int x, int y, int w, int h);

  QRadioButton *RDB1, *RDB2, *RDB5, *RDB3, *RDB4;
  QCheckBox *CHK1, *CHK2, *CHK3, *CHK4, *CHK5, *CHK6, *CHK7;
  QComboBox* CMB1 = nullptr;
  QPushButton* m_ok = nullptr;
  QLabel* TXT1 = nullptr;
  bool m_running = false;
  bool m_ending = false;
  common::SystemOpenFileProbe m_systemProbe;
  common::OpenFileProbe* m_probe = &m_systemProbe;
};

}  // namespace viewer
