// STDDATAWINDOW: the raw table editor, the maker's service tool for any DBF table. A data window (not modal,
// an MDI child of the shell) with its own menu and tool bar (STANDARDSHELLMENU) that shows every record and
// field of the table as a grid: cells edit fields, "Neu" appends a blank record, "Löschen" marks the current
// record deleted, each under the table layer's locks (common/tables/raw_table_edit.h), so other windows and
// programs on the table lose nothing. Opened read-only, it changes nothing.
//
// The table is opened shared with the driver its own header names; the program's default driver is left as
// it is. The commands FILEOPEN and FILEEXIT of its menu go to the owner; commands not built yet say so.
// The window registers with its owner's child registry and unregisters when it is closed. GUI thread only.
#pragma once

#include <QPointer>
#include <QTableView>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/tables/global_tables.h"
#include "ui/dialog_window.h"
#include "viewer/shell/shell_menu.h"
#include "viewer/tools/record_grid.h"

namespace viewer {

class STDDATAWINDOW : public ui::DialogWindow {
  Q_OBJECT

 public:
  // owner: the shell; toOwner runs the commands that go on to it (FILEOPEN, FILEEXIT).
  STDDATAWINDOW(QWidget* owner, common::Context& context, std::filesystem::path file, bool readOnly,
                std::function<void(const QString&)> toOwner);
  ~STDDATAWINDOW() override;

  // Opens the table and registers with the owner. False when the table could not be opened (told).
  bool SETUP();

  // Runs a command of the window's menu, tool bar or accelerators.
  void runCommand(const QString& command);

  dbf::Table* table() const { return m_table.get(); }
  bool readOnly() const { return m_readOnly; }
  QTableView* view() const { return m_view; }
  // The record of the current row, 0 for none.
  std::uint32_t currentRecno() const;

  Q_INVOKABLE void FILECLOSE();
  Q_INVOKABLE void APPEND_SATZ();
  Q_INVOKABLE void DELETE_SATZ();
  Q_INVOKABLE void GOTOP();
  Q_INVOKABLE void SKIPPREVIOUS();
  Q_INVOKABLE void SKIPNEXT();
  Q_INVOKABLE void GOBOTTOM();
  Q_INVOKABLE void VIEWTABLE();
  // Esc closes the window like "Fenster schließen".
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void goToRow(int row);

  std::filesystem::path m_file;
  bool m_readOnly;
  std::function<void(const QString&)> m_toOwner;
  QPointer<QWidget> m_owner;
  common::TableObject m_table;
  std::unique_ptr<ShellMenu> m_menu;
  RecordGrid* m_view = nullptr;
};

}  // namespace viewer
