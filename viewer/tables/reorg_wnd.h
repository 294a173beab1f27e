// REORG_WND, "Datei-Reorganisation": the user picks a catalogue table of the data folder and, if wanted, a
// field to sort by, and starts the structure reorganisation for it; "Datei-Info" shows the table's
// structure (DAT_WND). Opens only while no main table is in use. GUI thread only.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>

#include "ui/dialog_window.h"

namespace viewer {

class REORG_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // Runs the reorganisation of a table (name upper case without extension) by a sort key ("keine
  // Sortierung": file order); answers whether it succeeded and reports its own failures.
  using Reorganisation = std::function<bool(const std::string& table, const std::string& sortKey)>;

  // The table list of LST1.
  static const char* const kTables[12];

  REORG_WND(QWidget* owner, common::Context& context);

  // False when a main table of the data folder is in use (the table test has told the user which); else
  // fills the table list.
  bool SETUP();

  // A double click on an entry of LST1 (the table) or LST2 (the sort field).
  void LISTBOXCLICK(QListWidget* list, QListWidgetItem* item);
  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHINFO();
  Q_INVOKABLE void PSHCANCEL();

  // What PSHOK runs; the default is the table catalogue's REORG.
  void setReorganisation(Reorganisation run) { m_reorganise = std::move(run); }

 private:
  QListWidget* m_tables = nullptr;  // LST1
  QListWidget* m_fields = nullptr;  // LST2
  QLabel* m_table = nullptr;        // TXT2
  QLabel* m_sortKey = nullptr;      // TXT4
  QPushButton* m_ok = nullptr;
  QPushButton* m_info = nullptr;
  QPushButton* m_cancel = nullptr;
  Reorganisation m_reorganise;
};

}  // namespace viewer
