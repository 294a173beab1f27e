// PROJ_WND, the project window ("Projekt-Fenster"): the list of the project tables (or templates) of the
// data folder, the open project's lines bound to D_Server, their totals, and the print options. Modal.
// Opened from the shell's project command with no project (the shell keeps H_Server open for it), or from
// the calculation window with its project.
//
// D_Server holds the open project table from SETUP until the next SETUP or the window's end; only this
// window and the modal windows it opens write it. Closing from the shell closes the other global tables
// too. Decisions are common::project's; the window shows them. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>

#include "common/project/print_options.h"
#include "common/project/project_csv.h"
#include "common/project/project_head.h"
#include "ui/dialog_window.h"
#include "ui/table_model.h"

namespace viewer {

class PROJ_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  PROJ_WND(QWidget* owner, common::Context& context);
  ~PROJ_WND() override;

  // Prepares the window for project name (empty: none loaded). mode 0 restores the print options; any
  // other value keeps them. False when the project table or the catalogue does not open (or the catalogue
  // is empty: box "Daten"); the project list is then left as it was.
  bool SETUP(const QString& name = {}, int mode = 0);

  // Loads project name; kind "PRJ" makes it from the template name + ".PRJ" first.
  Q_INVOKABLE void LADEPROJEKT(const QString& name, const QString& kind = {});
  // The totals of the open project into the displays.
  Q_INVOKABLE void RECHNESUMME();
  // Rewrites the head rows of the open project from head and sets the window up again.
  void PROJEKTTEMPDBF(const common::project::ProjectHead& head);
  // The head array APROJEKT.
  const common::project::ProjectHead& APROJEKT() const { return m_head; }
  const common::project::ProjectHead& APROJEKT(common::project::ProjectHead head);

  // Redraws the lines from the table and shows their count.
  Q_INVOKABLE void REFRESHDATALISTVIEW();
  void SETLVZEILE(bool select = true);
  // The busy switch around an output run.
  void RESETBUTTON(bool busy = false);

  // The project list commands.
  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHCHANGE();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHZUSAMMEN();

  // The head dialog and the semicolon project file.
  Q_INVOKABLE void PSHPRJKOPF();
  Q_INVOKABLE void PSHSAVEPROJEKT(const QString& name = {});
  Q_INVOKABLE void PSHOPENPRJ();
  // Builds the project table of path's base name from path + ".PRJ"; the base name, or empty.
  QString CREATEPROJEKT(const QString& path);

  // The print group (proj_wnd_print.cpp): saving the options, the print command and its outputs, the
  // cumulated bill of material and the hand-over to the converter.
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE bool PSHDRUCK();
  Q_INVOKABLE bool OPENDATABASES();
  Q_INVOKABLE void DRUCKWORD(bool word);
  Q_INVOKABLE void DRUCKCSV();
  Q_INVOKABLE void DRUCKEXCEL(bool run);
  Q_INVOKABLE void PSHHEAD();
  Q_INVOKABLE void PSHFOOT();
  Q_INVOKABLE bool PSHSTCKL();
  Q_INVOKABLE void PSHNORM();

  Q_INVOKABLE void PSHCANCEL();
  // Enter: stores the quantity when the quantity edit has the focus, takes the line up in the list.
  Q_INVOKABLE void PSHCR();

  // The line commands on the open project's lines.
  void LISTVIEWMOUSEBUTTONDOWN(Qt::MouseButton button);
  void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  Q_INVOKABLE void SLEBETRAGPSHCR();
  void VERTICALSPIN(int position);
  void SATZTAUSCH(std::uint32_t target);
  Q_INVOKABLE void PSHDELZEILE();
  Q_INVOKABLE void PSHCHANGEZEILE();
  Q_INVOKABLE void PSHNEUZEILE();
  void CALLSTUECKLISTE();

  // An output run is going on (_LTURN): the close commands only set the cancel flag.
  void setOutputRunning(bool running) { m_outputRunning = running; }
  bool blocked() const { return m_blocked; }
  std::uint32_t selectedRecno() const { return m_recno; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildPrintControls();
  void placeControls();
  void connectControls();
  void connectLineCommands();
  // The mouse events of the line list, after the list's own handling.
  bool lineListEvent(QObject* watched, QEvent* event);
  // QOR.DBF (INPOS) and VORTEXT.DBF (INVOR) as the set-up opens them. False when the catalogue did not open.
  bool openSetUpTables();
  void CREATELISTVIEW();
  void LISTVIEWITEMCHANGED();
  void LISTBOXCLICK();
  void EDITCHANGE();
  void EDITFOCUSCHANGE();
  // The list's check boxes 107 and 108.
  void BUTTONCLICK(QCheckBox* box);
  void connectPrintControls();
  void restorePrintOptions();
  void printOptionClicked(QCheckBox* box);
  void outputRadioClicked();
  void wordControls(bool on);
  common::project::OutputOptions outputOptions() const;
  common::project::OutputRun outputRun() const;
  void fillProjectList();
  void fillSuppliers();
  void clearTotals();
  // "Anzahl Positionen" and the line spinner's range from the open project's row count.
  void showRowCount();
  QString currentProject() const;
  dbf::Table* project() const;

  // The controls, by their names on the form.
  struct Controls {
    // Project list and project commands.
    QListWidget* LISTBOX1 = nullptr;        // 101
    QPushButton* PSHDEL = nullptr;          // 102
    QPushButton* PSHCHANGE = nullptr;       // 103
    QPushButton* PSHZUSAMMEN = nullptr;     // 104
    QPushButton* PSHNEU = nullptr;          // 105
    QLineEdit* SLE1 = nullptr;              // 106
    QCheckBox* CHK8 = nullptr;              // 107
    QCheckBox* CHK11 = nullptr;             // 108
    QPushButton* PSHSAVEPROJEKT = nullptr;  // 135
    QPushButton* PSHPRJKOPF = nullptr;      // 140
    QPushButton* PSHOPENPRJ = nullptr;      // 141
    QLabel* TXT101 = nullptr;               // 157 open project

    // Print options and output.
    QComboBox* CMB1 = nullptr;        // 109
    QPushButton* PSHSTCKL = nullptr;  // 110
    QCheckBox* CHK9 = nullptr;        // 111
    QCheckBox* CHK7 = nullptr;        // 113
    QCheckBox* CHK4 = nullptr;        // 114
    QCheckBox* CHK1 = nullptr;        // 115
    QCheckBox* CHK2 = nullptr;        // 116
    QCheckBox* CHK10 = nullptr;       // 117
    QCheckBox* CHK3 = nullptr;        // 118
    QLineEdit* SLE3 = nullptr;        // 119
    QPushButton* PSHSAVE = nullptr;   // 120
    QRadioButton* RDB1 = nullptr;     // 123
    QRadioButton* RDB2 = nullptr;     // 124
    QRadioButton* RDB3 = nullptr;     // 125
    QRadioButton* RDB4 = nullptr;     // 126
    QCheckBox* CHK5 = nullptr;        // 128
    QPushButton* PSHHEAD = nullptr;   // 130
    QCheckBox* CHK6 = nullptr;        // 131
    QPushButton* PSHFOOT = nullptr;   // 132
    QPushButton* PSHDRUCK = nullptr;  // 133
    QPushButton* PSHNORM = nullptr;   // 134
    QLabel* TXT110 = nullptr;         // 167 construction-time factor

    // Lines, line commands and totals.
    QTreeView* DATALISTVIEW1 = nullptr;     // 136
    QLineEdit* SLE4 = nullptr;              // 129 quantity
    QSpinBox* VS1 = nullptr;                // 172
    QPushButton* PSHDELZEILE = nullptr;     // 137
    QPushButton* PSHCHANGEZEILE = nullptr;  // 138
    QPushButton* PSHCANCEL = nullptr;       // 139
    QPushButton* PSHNEUZEILE = nullptr;     // 175
    QCheckBox* CHK20 = nullptr;             // 174
    QLabel* TXT102 = nullptr;               // 158 net
    QLabel* TXT103 = nullptr;               // 159 currency
    QLabel* TXT104 = nullptr;               // 160 VAT
    QLabel* TXT105 = nullptr;               // 161 gross
    QLabel* TXT106 = nullptr;               // 162 currency
    QLabel* TXT107 = nullptr;               // 163 currency
    QLabel* TXT108 = nullptr;               // 164 VAT rate
    QLabel* TXT111 = nullptr;               // 166 time sum
    QLabel* TXT112 = nullptr;               // 168 wage share
    QLabel* TXT113 = nullptr;               // 169 material share
    QLabel* TXT114 = nullptr;               // 173 minutes of the selected line
    QLabel* TXT501 = nullptr;               // 171 selected row
  };
  Controls m_ui;
  QLabel* m_rowCount = nullptr;                    // 170 number of rows
  std::vector<std::pair<int, QWidget*>> m_placed;  // the 26 controls of the placement table

  ui::TableModel m_lines;
  std::uint32_t m_recno = 0;             // _NRECNO
  bool m_outputRunning = false;          // _LTURN
  bool m_blocked = false;                // _LBLOCKED
  QString m_mode = QStringLiteral("3");  // _CMODUS
  QString m_template;                    // _CDATEIPRJ
  common::project::ProjectHead m_head;   // _APROJEKT
  int m_spinner = 0;                     // _NSPINNER
  bool m_inListEvent = false;            // a mouse event of the line list is passed on first
  QWidget* m_control = nullptr;          // _OCONTROL
};

}  // namespace viewer
