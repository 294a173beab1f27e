// CONNECT_WND, "QOR-Connect Ravavezur": the front end of the data service. Shows the downloader's folder and
// options (stored at once in the downloader's key), starts the outside downloader and polls its LastChange
// every 4 s until a download has finished, lists the accessible page files and carries the run buttons.
// Decisions: common/dataservice/connect/connect_window_logic.h. Modal; GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/connect_window_logic.h"
#include "common/dataservice/import/service_import.h"
#include "common/strings/string_list.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace viewer {

class CONNECT_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  CONNECT_WND(QWidget* owner, common::Context& context);

  // The set-up; TRUE = show the window. FALSE after the boxes that say why.
  bool SETUP();

  // Locks the controls while a run works (FALSE) and unlocks them afterwards (TRUE); "Beenden" stays.
  Q_INVOKABLE void BUTTONSET(bool enable);
  // "Beenden", Esc and the close box: cancels a page being read or a run that works, otherwise closes the
  // tables and the window.
  Q_INVOKABLE void PSHCANCEL();
  // "QOR-Connect ausführen": (re)starts the poll and the downloader.
  Q_INVOKABLE void PSHCONNECT();
  // One poll tick: TXT106 := LastChange; the poll ends when it changed.
  Q_INVOKABLE void POLL();
  Q_INVOKABLE void PSHDLPFAD();
  Q_INVOKABLE void PSHEXPLORER();
  Q_INVOKABLE void PSHCOPYSETUP();
  // "anderer Zielpfad": the data folder copied into a new or a chosen folder, then the switch to it.
  Q_INVOKABLE void PSHZIELPFAD();
  // "Stückliste separat prüfen": the bill-of-material check on tables of its own, then the question about
  // the short pre-texts.
  Q_INVOKABLE void PSHSTCKL();
  // "Externe Projekte generieren": the project generators with their log, which is opened afterwards.
  Q_INVOKABLE void PSHEXTPRJ();
  // "nur QOR-Daten generieren": the full import. "nur GH": the chosen suppliers' articles added.
  Q_INVOKABLE void PSHQOR();
  Q_INVOKABLE void PSHGHIMPORT();
  Q_INVOKABLE void PSHMETASTAMM();
  // A double-click into the file list: the supplier counters for the supplier_shortcut row.
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK();

  // The header comparison box is ticked.
  bool CHECKBOX20() const;
  // "DB-Feld-Verknüpfung": the header mapping editor for the mapping table chosen by the long-number box.
  Q_INVOKABLE void PSHHEADERDB();
  // Reads a page in header-only mode: _AHEADER := its first object's keys (the header check runs when
  // CHECKBOX20 asks for it). Returns them.
  common::StringList readPageHeader(const std::filesystem::path& page);
  // _AHEADER: the keys of the page last read in header-only mode.
  const common::StringList& LESE_AHEADER() const { return m_header; }

  // TRUE while a page file is read: "Beenden" then cancels the read.
  void setPageBeingRead(bool on) { m_pageBeingRead = on; }
  bool pollRunning() const { return m_poll.isActive(); }
  bool longNumbers() const { return m_longNumbers; }
  // How the switch to another data folder starts the new instance (the main program by default).
  void setStarter(std::function<bool()> start) { m_start = std::move(start); }
  common::dataservice::ConverterLists& lists() { return m_lists; }

 private:
  void buildControls();
  void buildOptionBoxes();
  void buildRunControls();
  void BUTTONCLICK(QCheckBox* box);
  void applyStates(const common::dataservice::ControlStates& states);
  common::dataservice::ControlStates currentStates() const;
  void reject() override;
  void showFileRows(const std::vector<common::dataservice::ViewRow>& rows);
  // The import runs with the window's boxes and fields (connect_wnd_import.cpp).
  common::dataservice::ServiceImportOptions importOptions() const;
  using ServiceRun = void (*)(common::Prompter&, common::Context&, common::dataservice::ConverterLists&,
                              const common::dataservice::ServiceImportOptions&,
                              const common::dataservice::ServiceImportDesk&);
  void runImport(ServiceRun run);
  int viewRowOf(std::size_t recno) const;  // the list row of a ZUGRIFF.DBF record, -1 for none

  QLabel *m_folder = nullptr, *m_dataPath = nullptr, *m_package = nullptr, *m_lastChange = nullptr,
         *m_lastConversion = nullptr;  // TXT101, TXT108, TXT104, TXT106, TXT105
  ui::ListView* m_list = nullptr;  // LISTVIEW1
  QTimer m_poll;
  common::dataservice::ConverterLists m_lists;
  std::filesystem::path m_oldDownload;
  std::string m_program;  // the downloader (Connect_PathFile)
  std::function<bool()> m_start;
  bool m_pageBeingRead = false;
  bool m_longNumbers = false;
  common::StringList m_header;  // _AHEADER
};

}  // namespace viewer
