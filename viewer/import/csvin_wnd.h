// CSVIN_WND "CSV-Datei einlesen": appends the rows of a semicolon file to a project table. The user picks or
// creates the table, reads the file, links the file's columns to the table's fields (double clicks in the
// two lists, or a saved column map) and runs the import; the log is shown at the end. Modal.
// GUI thread only; the project table is opened into D_Server only while its structure is read and during
// the run.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "common/context.h"
#include "common/import/csv/csv_links.h"
#include "common/strings/string_list.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class CSVIN_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  explicit CSVIN_WND(QWidget* owner, common::Context& context);

  // The list columns, the run button and the field list off, both path fields empty. Always TRUE.
  bool SETUP();

  Q_INVOKABLE void PSHPROJEKT();
  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHCSVDATEI();
  Q_INVOKABLE void PSHOPENSTRUC();
  Q_INVOKABLE void PSHSAVESTRUC();
  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHPROT();
  Q_INVOKABLE void PSHOPENPROJEKT();
  Q_INVOKABLE void PSHOPENCSVDATEI();
  Q_INVOKABLE void PSHCANCEL();

  // Reads the field list of the table named in field 101 (opened exclusively and closed again).
  bool DBFSTRUCTURE();
  // A double click in list 126 (columns) or 127 (fields).
  void LISTVIEWMOUSEBUTTONDOUBLECLICK(ui::ListView* list);

  const common::import::CsvLinks& links() const { return m_links; }
  const std::vector<common::StringList>& rows() const { return m_rows; }
  ui::ListView* columnList() const { return m_columnList; }
  ui::ListView* fieldList() const { return m_fieldList; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EDITCHANGE();
  void FILLLISTVIEW1();
  void FILLLISTVIEW2();
  void readCsvFile(const std::filesystem::path& file);
  void tableChosen(const QString& path);
  void afterLinking();
  void openInProgram(const QString& text);
  std::optional<std::size_t> selectedRow(const ui::ListView* list) const;
  std::filesystem::path importFolder() const;

  common::import::CsvLinks m_links;
  std::vector<common::StringList> m_rows;

  QPlainTextEdit* m_projectPath = nullptr;  // 101
  QPlainTextEdit* m_csvPath = nullptr;      // 104
  QLineEdit* m_newName = nullptr;           // 109
  QCheckBox* m_oem = nullptr;               // 106
  QCheckBox* m_utf8 = nullptr;              // 123
  QPushButton* m_openProject = nullptr;     // 100
  QPushButton* m_chooseProject = nullptr;   // 102
  QPushButton* m_openCsv = nullptr;         // 103
  QPushButton* m_chooseCsv = nullptr;       // 105
  QPushButton* m_loadMap = nullptr;         // 107
  QPushButton* m_saveMap = nullptr;         // 108
  QPushButton* m_new = nullptr;             // 110
  QPushButton* m_run = nullptr;             // 111
  QPushButton* m_log = nullptr;             // 112
  QPushButton* m_cancel = nullptr;          // 113
  QLabel* m_columnCount = nullptr;          // 120
  QLabel* m_rowCount = nullptr;             // 121
  QLabel* m_mapName = nullptr;              // 122
  QLabel* m_linkCount = nullptr;            // 129
  ui::ListView* m_columnList = nullptr;     // 126
  ui::ListView* m_fieldList = nullptr;      // 127
};

}  // namespace viewer
