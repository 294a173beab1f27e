// HEAD_DB_WND, "VUZE-Header zu DBase Verknüpfung": the header mapping editor of the data service. It shows the
// mapping table of the structure folder (STRUK_L.DBF for long position numbers, STRUK_K.DBF for short ones;
// one record per member: JSON, LFDNR, EBENE1, EBENE2, DBF, FELD, POS) as the raw table grid, where cells,
// "Neu" and "Löschen" change the table under the table layer's locks (common/tables/raw_table_edit.h), and
// beside it the member keys of the first object of a page file the user picks, as the keys to enter in
// EBENE1. The table is opened shared and closed with the window. Modal; GUI thread only.
#pragma once

#include <QListWidget>
#include <filesystem>
#include <functional>

#include "common/context.h"
#include "common/strings/string_list.h"
#include "common/tables/global_tables.h"
#include "ui/dialog_window.h"
#include "viewer/tools/record_grid.h"

namespace viewer {

class HEAD_DB_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // The member keys of a page's first object (the page read in header-only mode); empty when it gives none.
  using HeaderReader = std::function<common::StringList(const std::filesystem::path& page)>;

  // longPositions chooses STRUK_L.DBF (true) or STRUK_K.DBF.
  HEAD_DB_WND(QWidget* owner, common::Context& context, bool longPositions, HeaderReader readHeader);
  ~HEAD_DB_WND() override;

  // Opens the mapping table. False when it does not open (OPEN_SERVER has told why).
  bool SETUP();

  // "JSON-Datei wählen": a page file of the download folder; its first object's keys fill the key list.
  Q_INVOKABLE void PSHJSON();
  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHCANCEL();

  dbf::Table* table() const { return m_table.get(); }
  RecordGrid* view() const { return m_view; }

 private:
  void buildControls();

  std::filesystem::path m_file;
  HeaderReader m_readHeader;
  common::TableObject m_table;
  RecordGrid* m_view = nullptr;    // BROWSER
  QListWidget* m_keys = nullptr;   // LISTHEADER
};

}  // namespace viewer
