// basic::KAP_WND, the one main window of QOR_BASIC: the chapter tree, the position list, the text pane of
// the shown position and their buttons and options. The start-up creates it hidden, prepares it with SETUP
// and runs it modally; the program ends when it closes. Resizable; its geometry is stored under the basic
// edition's own key. Every decision lies in kap_setup.h, kap_close.h and basic/view/; the parameter dialog
// (PARA_WND) and the text search (TSUCH_WND) are its dialogs.
//
// Every way of closing passes through QUERYCLOSE: "Beenden", Esc, the close box, the update check and the
// end the start-up sends (done()). A close asked for while a text search runs stops the run first and goes
// on once the run is over, so that no table is closed under it. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "basic/main_window/kap_setup.h"
#include "basic/startup/basic_startup.h"
#include "common/files/open_file_check.h"
#include "common/search/chapter_navigation.h"
#include "ui/dialog_window.h"
#include "ui/list_view.h"

namespace basic {

class TSUCH_WND;

class KAP_WND : public ui::DialogWindow, public StartupWindow {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The notify-only update check: true when the program is to end.
  using UpdateNotice = std::function<bool()>;

  // The built size in pixels.
  static constexpr int kDesignWidth = 570;
  static constexpr int kDesignHeight = 550;

  // INIT and POSTINIT: the controls, placed for the restored size.
  KAP_WND(QWidget* owner, common::Context& context, UpdateNotice updateNotice, Clock clock = {});

  bool updateTimerArmed() const { return m_updateTimer.isActive(); }
  const KapOptions& options() const { return m_setup.options; }
  // The process-wide values the parameter dialog changes.
  KapOptions& options() { return m_setup.options; }

  // StartupWindow
  void setVisualStyles(bool on) override;
  void pause(int milliseconds) override;
  void loadLanguageModule() override;
  std::string caption() const override { return windowTitle().toStdString(); }
  bool SETUP() override;
  void place(bool moveToStored, int x, int y) override;
  void run() override { exec(); }
  void endWindow() override { done(2); }

  // Renders the current position of QOR.DBF into the text pane, the bill of material evaluated anew when it
  // is shown; a search term not empty is marked (upper case on both sides without caseSensitive).
  bool UPDATE(const QString& searchTerm = {}, bool caseSensitive = false);
  // The whole text of the pane into the clipboard.
  Q_INVOKABLE void PSHCLIP();
  // The wage row of the position shown last.
  const std::optional<common::WageParameterRow>& ALOHNMONT() const { return m_aLohnMont; }

  // The tree and the position list.
  void TREEVIEWSELECTIONCHANGED();
  void TREEVIEWMOUSEBUTTONDOWN();
  // Lists the positions of a group key (chapter and group digits, "0102") and shows the first.
  void LISTKAPITEL(const std::string& key);
  void DELETELISTVIEW();
  void ADDLISTVIEWITEMS(const std::string& number, const std::string& shortText, const std::string& longText,
                        std::uint32_t recno);
  // The term of a text search, marked in every position shown from the list until the next group listing.
  void SETMARKTEXTSUCHE(const QString& term, bool caseSensitive);
  void LISTVIEWCOLUMNCLICK(int column);
  void LISTVIEWMOUSEBUTTONDOWN();
  void LISTVIEWITEMCHANGED(const QModelIndex& current);
  // Shows the position of that number (a leading part of LPOSNR), or empties the pane when there is none.
  void GETLPOS(const std::string& number);

  // The entry field: a typed position number or a scanned GTIN.
  void EDITCHANGE();
  // The bill of material of the shown position as CSV in the temp folder, opened on the desktop.
  Q_INVOKABLE void PSHCSV();
  // What tells whether another program holds the CSV open; the system's unless a test sets its own.
  void setOpenFileProbe(common::OpenFileProbe& probe) { m_openFileProbe = &probe; }

  bool QUERYCLOSE();
  // The search button: enabled with TRUE (and a marked term and the list emptied when a term was set),
  // disabled with FALSE. The text search calls it when it opens and ends.
  void BUTTONSETSUCH(bool enable);
  // The text pane's font; CHANGEFONT keeps the pane's size, so a larger font does not grow it.
  QFont GETFONT() const;
  QFont CHANGEFONT(const QFont& font);
  // Enables the options and buttons that need a shown position, or disables them.
  void BUTTONSET(bool on);
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHEXPAND();
  Q_INVOKABLE void PSHCOLLAPS();
  Q_INVOKABLE void PSHPARAMETER();
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHABOUT();

  void done(int result) override;

 protected:
  // A mouse click into the list (after the list handled it) goes to LISTVIEWMOUSEBUTTONDOWN.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Every control at its place for the window's size and scale (SETDYNPOS).
  void placeControls();
  // The controls placed, then their layout rules registered.
  void POSTINIT();
  void FILLTREEVIEW();
  void CREATELISTVIEW();
  void BUTTONCLICK(QCheckBox* box);
  // CLOSE: the geometry and the three display options are stored; every registered child gets PSHCANCEL.
  void CLOSE();
  // Selects a row of the list without the list's change signal.
  void selectListRow(int row);
  std::string listNumber(int row) const;
  void onUpdateTimer();
  void searchRunEnded();

  UpdateNotice m_updateNotice;
  Clock m_clock;
  QTimer m_updateTimer;
  KapSetup m_setup;
  bool m_closed = false;
  bool m_lTags = false;
  std::optional<common::WageParameterRow> m_aLohnMont;
  std::string m_cSuch;  // the group listed last from the tree
  QString m_cFind;      // the term to mark
  QPointer<TSUCH_WND> m_search;       // the open text search
  std::optional<int> m_closeAfterRun;  // the result of a close asked for during a run
  bool m_lModus = false;
  bool m_selectingRow = false;  // the window selects a list row itself
  common::search::NumberScheme m_scheme;
  common::SystemOpenFileProbe m_systemProbe;
  common::OpenFileProbe* m_openFileProbe = &m_systemProbe;

  QTreeWidget* m_tree = nullptr;         // 100
  ui::ListView* m_list = nullptr;        // 101
  QPlainTextEdit* m_mle1 = nullptr;      // 102
  QPushButton* m_expand = nullptr;       // 103
  QPushButton* m_collaps = nullptr;      // 104
  QPushButton* m_cancel = nullptr;       // 105
  QCheckBox* m_chk1 = nullptr;           // 106
  QCheckBox* m_chk2 = nullptr;           // 107
  QCheckBox* m_chk3 = nullptr;           // 108
  QPushButton* m_clip = nullptr;         // 109
  QLabel* m_txt1 = nullptr;              // 110
  QLabel* m_txt2 = nullptr;              // 111
  QPushButton* m_parameter = nullptr;    // 112
  QPushButton* m_such = nullptr;         // 113
  QPushButton* m_about = nullptr;        // 114
  QLineEdit* m_sle1 = nullptr;           // 115
  QCheckBox* m_chk10 = nullptr;          // 116
  QCheckBox* m_chk4 = nullptr;           // 117
  QPushButton* m_csv = nullptr;          // 118
};

}  // namespace basic
