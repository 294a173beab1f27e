// JAHRWAHL_WND, "Auswahl der Jahresausgabe": lists the edition folders beside the current data folder;
// a double click on a row switches the program to that edition (viewer/edition/edition_switch.h), which
// starts a new instance on it and ends this one. GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "common/edition/edition_folders.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class JAHRWAHL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  JAHRWAHL_WND(QWidget* owner, common::Context& context);

  // Lists the edition folders of the server path (the data folder's parent). False, after the notice that
  // only one edition exists, when fewer than two are found.
  bool SETUP();

  void CREATELISTVIEW();
  void FILLLISTVIEW(const std::vector<common::EditionFolder>& rows);
  // A double click on row (-1: on no row).
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK(int row);
  Q_INVOKABLE void PFADWECHSEL(const QString& newFolder);
  Q_INVOKABLE void PSHCANCEL();

  // How the new instance is started; the default starts the main program's file of the program folder
  // without arguments through the context's launcher (a failure is told there).
  void setStarter(std::function<bool()> start) { m_start = std::move(start); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ui::ListView* m_list = nullptr;   // LISTVIEW1
  QLabel* m_count = nullptr;        // TXT101
  QLabel* m_server = nullptr;       // TXT102
  QPushButton* m_cancel = nullptr;
  std::function<bool()> m_start;
};

}  // namespace viewer
