// DAT_WND, "Datei-Struktur-Info": one table's file name, code page mark, driver, numbers of fields and
// records and its list of fields, read once when the window is set up; "Drucken" prints the window through
// the print dialog. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "ui/dialog_window.h"
#include "ui/list_view.h"
#include "ui/window_print.h"

namespace viewer {

class DAT_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  DAT_WND(QWidget* owner, common::Context& context);
  ~DAT_WND() override;

  // Shows the table file (a full .DBF path), read with the driver its own header names. False, after an
  // error box, when the file cannot be read as a table.
  bool SETUP(const QString& file);

  void CREATELISTVIEW();
  void CREATELVCOLUMNS(const std::vector<ui::ListColumn>& columns);
  void FILLLISTVIEW(const std::vector<ui::ListRow>& rows);
  Q_INVOKABLE void PSHCANCEL();
  // The print dialog of the window's printer; on OK the window is printed on it.
  Q_INVOKABLE void PSHDRUCK();

  // The printer of the window (OPRINTER).
  QPrinter& printer() { return m_printer.printer(); }
  // How the printer is chosen; the default is the print dialog. Answers whether to print.
  void setPrinterChoice(std::function<bool(QPrinter&)> choose) { m_printer.setChoice(std::move(choose)); }

  // The file name as TXT1 shows it: upper case, after 40 characters a line break.
  static QString shownFileName(const QString& file);

 private:
  void BUTTONCLICK(bool checked);

  ui::ListView* m_list = nullptr;  // LISTVIEW1
  QCheckBox* m_scroll = nullptr;   // CHK1
  QLabel* m_file = nullptr;        // TXT1
  QLabel* m_codePage = nullptr;    // TXT2
  QLabel* m_driver = nullptr;      // TXT3
  QLabel* m_fields = nullptr;      // TXT4
  QLabel* m_records = nullptr;     // TXT5
  QPushButton* m_print = nullptr;  // PSHDRUCK
  QPushButton* m_cancel = nullptr;
  ui::WindowPrinter m_printer{*this};
};

}  // namespace viewer
