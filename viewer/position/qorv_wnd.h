// QORV_WND: the position window of the main program ("QOR Leistungspositions Anzeige"). It shows one
// catalogue position at a time (the current record of H_Server, QOR.DBF in order INPOS): identification,
// short text, pre-text and position text, book values, the bill of material evaluated into P_TEMP.DBF
// (P_Server) with its sums, and the buttons of the child windows that work on the same position.
//
// Life cycle: build → SETUP (opens the tables; FALSE ends it unseen) → modal dialog of the shell, every
// change of position running UPDATE → PSHCANCEL closes the tables and ends the dialog → closing resets the
// 1 % rule and the bill-evaluation switch and closes the registered children.
//
// Files: qorv_wnd.cpp (build, set-up, closing), qorv_wnd_display.cpp (UPDATE, PRUEFPOS, PSHVTHINWEIS),
// qorv_wnd_navigation.cpp (navigation, number entry, check boxes), qorv_wnd_children.cpp (child windows,
// texts, history).
//
// While an evaluation runs (its lock and append retries keep the event loop going) the window takes no
// input and cannot be closed; a request to show another position meanwhile is carried out afterwards.
// Children read the window's fields by control name (controlText, controlChecked) or through the
// controls' objectNames. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <vector>

#include "common/context.h"
#include "ui/dialog_window.h"
#include "ui/sle_maske.h"
#include "ui/table_model.h"

namespace viewer {

// The controls of the position window, each under its name (which is also its objectName).
struct QorvControls {
  QLabel *TXT1 = nullptr, *TXT2 = nullptr, *TXT3 = nullptr, *TXT4 = nullptr, *TXT5 = nullptr, *TXT6 = nullptr,
         *TXT7 = nullptr, *TXT8 = nullptr, *TXT9 = nullptr, *TXT11 = nullptr, *TXT12 = nullptr;
  QPushButton *PSHLEISTUNGSNUMMER = nullptr, *PSHEDITK = nullptr, *PSHEDITI = nullptr, *PSHGESTEXT = nullptr,
              *PSHVTHINWEIS = nullptr, *PSHERSETZE = nullptr, *PSHEDITV = nullptr, *PSHEDITP = nullptr;
  QPlainTextEdit *MLE1 = nullptr, *MLE2 = nullptr, *MLE4 = nullptr;
  QLabel* TXT111 = nullptr;
  // Book values, the difference marker and the button that stands in their place.
  QPushButton* PSHBUCH = nullptr;
  QLabel *TXT502 = nullptr, *TXT140 = nullptr, *TXT141 = nullptr, *TXT30 = nullptr, *TXT40 = nullptr,
         *TXT41 = nullptr;
  // The totals.
  QGroupBox* GB4 = nullptr;
  QPushButton *PSHZEIT = nullptr, *PUSHROH = nullptr;
  QLabel *TXT42 = nullptr, *TXT51 = nullptr, *TXT52 = nullptr, *TXT32 = nullptr, *TXT50 = nullptr, *TXT33 = nullptr,
         *TXT54 = nullptr, *TXT31 = nullptr, *TXT200 = nullptr, *TXT53 = nullptr;
  // The bill of material.
  QLabel *TXT500 = nullptr, *TXT501 = nullptr, *TXT118 = nullptr, *TXT142 = nullptr;
  QPushButton *PSHGHVERGLEICH = nullptr, *PSHMERGE = nullptr, *PSHKALK = nullptr, *PSHPOSTREE = nullptr,
              *PSHHISTORIE = nullptr, *PSHHISTORIESAVE = nullptr;
  QComboBox* CMB1 = nullptr;
  QTreeView* DATALISTVIEW1 = nullptr;
  // Options.
  QGroupBox* GB5 = nullptr;
  QCheckBox *CHK1 = nullptr, *CHK2 = nullptr, *CHK3 = nullptr, *CHK4 = nullptr, *CHK5 = nullptr, *CHK6 = nullptr,
            *CHK10 = nullptr;
  // Search and navigation.
  QGroupBox* FRM3 = nullptr;
  QPushButton *PUSHSUCH = nullptr, *PSHKAPITEL = nullptr, *PSHNVT = nullptr, *PSHVVT = nullptr;
  QLabel *TXT106 = nullptr, *TXT80 = nullptr, *TXT107 = nullptr, *TXT81 = nullptr;
  ui::SLEMASKE* SLE1 = nullptr;
  QPushButton *PSHSTART = nullptr, *PSHBACK = nullptr, *PSHNEXT = nullptr, *PSHEND = nullptr, *PSHCANCEL = nullptr;
};

class QORV_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  QORV_WND(QWidget* owner, common::Context& context);
  ~QORV_WND() override;

  // Opens the tables and shows the current position; FALSE when the window cannot be shown.
  bool SETUP();

  // The text of the label, entry or text control of that name ("TXT51"), "" for none.
  Q_INVOKABLE QString controlText(const QString& name) const;
  // The check mark of the check box of that name ("CHK6"), FALSE for none.
  Q_INVOKABLE bool controlChecked(const QString& name) const;
  // _LESTCKL: the last evaluation met a construction time the user changed.
  bool LESTCKL() const { return m_changedTimes; }
  // _NLENPOSNR: the length of the number the entry last looked up.
  int LENPOSNR() const { return m_lenPosNr; }
  // True while an evaluation runs.
  bool busy() const { return m_busy > 0; }
  // The four figures the own-calculation window is given: minutes, material, base amount, raw-material
  // share (the bill's totals while the bill is evaluated, else the book values).
  QStringList calculationFigures() const;

  static constexpr int kDesignWidth = 1000;
  static constexpr int kDesignHeight = 760;
  static constexpr int kShortGtinLength = 8;
  static constexpr int kLongGtinLength = 13;
  static constexpr int kScanPauseMs = 80;

  // --- Closing --------------------------------------------------------------------------------------
  Q_INVOKABLE void PSHCANCEL();

  // --- Display --------------------------------------------------------------------------------------
  // Shows the current record; searchText is marked in the texts (case-sensitive with caseSensitive).
  // FALSE when P_TEMP.DBF could not be reopened.
  Q_INVOKABLE bool UPDATE(const QString& searchText = QString(), bool caseSensitive = false);
  // Enables or disables the navigation buttons by the record position.
  Q_INVOKABLE void PRUEFPOS();
  // check TRUE: whether the pre-text family holds hints; otherwise shows them.
  Q_INVOKABLE bool PSHVTHINWEIS(bool check = false);

  // --- Navigation, entry and options ----------------------------------------------------------------
  Q_INVOKABLE void PSHSTART();
  Q_INVOKABLE void PSHBACK();
  Q_INVOKABLE void PSHNEXT();
  Q_INVOKABLE void PSHEND();
  Q_INVOKABLE void BUTTONENABLE(bool enable);
  Q_INVOKABLE void LPOSANSLE(const QString& number);
  Q_INVOKABLE void SCHREIBSLE1();
  Q_INVOKABLE void PSHLEISTUNGSNUMMER();
  Q_INVOKABLE void BEZUGANAUS();

  // --- Child windows, texts and history -------------------------------------------------------------
  Q_INVOKABLE void PSHMERGE();
  Q_INVOKABLE void PSHKALK();
  Q_INVOKABLE void PUSHROH();
  Q_INVOKABLE void LISTVIEWMOUSEBUTTONDOUBLECLICK();
  Q_INVOKABLE void PUSHSUCH();
  Q_INVOKABLE void PUSHSUCHENABLE();
  Q_INVOKABLE void PSHKURZTEXT() {}
  Q_INVOKABLE void PSHEDITK();
  Q_INVOKABLE void PSHEDITV();
  Q_INVOKABLE void PSHEDITP();
  Q_INVOKABLE void PSHEDITI();
  Q_INVOKABLE void PSHERSETZE();
  Q_INVOKABLE void PSHKAPITEL();
  Q_INVOKABLE void PSHKAPENABLE();
  Q_INVOKABLE void PSHGESTEXT();
  Q_INVOKABLE void PSHGESTEXTRES();
  Q_INVOKABLE void PSHNVT();
  Q_INVOKABLE void PSHVVT();
  Q_INVOKABLE void PSHKALKENABLE();
  Q_INVOKABLE void PSHBUCH();
  Q_INVOKABLE void PSHGHVERGLEICH();
  Q_INVOKABLE void PSHZEIT();
  Q_INVOKABLE void PSHPOSTREE();
  Q_INVOKABLE void PSHHISTORIE();
  Q_INVOKABLE void PUSHHISTENABLE();
  Q_INVOKABLE void PSHHISTORIESAVE();

  // The windows of the calculation branch; each says "noch nicht verfügbar" until it is wired.
  void openOwnCalculation();
  void openRawMaterialSummary();
  void openBillTree();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Marks an evaluation or a save as running (its lock and append retries keep the event loop going): the
  // window takes no input meanwhile, and what was asked of it during the wait runs afterwards.
  class BusyGuard {
   public:
    explicit BusyGuard(QORV_WND& window);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

   private:
    QORV_WND& m_window;
  };

  // qorv_wnd_build.cpp
  void buildControls();
  // qorv_wnd.cpp
  void connectControls();
  void restoreStoredGeometry();
  bool openBillTables();
  void fillSupplierBox();
  void prepareListColumns();
  void busyEnded();
  void focusNumberField();
  void openTextEditor(char kind);
  // qorv_wnd_display.cpp
  bool display(const QString& searchText, bool caseSensitive);
  void showPosition();
  void markSearchText(const QString& searchText, bool caseSensitive);
  void showTotals();
  void setNavigation(bool back, bool forward);
  // qorv_wnd_navigation.cpp
  void editChange();
  void searchEntry();
  void checkBoxClicked(QCheckBox* box);
  void switchRecordOrder(bool recordOrder);
  bool navigationBlocked() const;
  // qorv_wnd_children.cpp
  void jumpToOtherPreText(bool forward);

  bool m_turn = false;          // _LTURN
  bool m_changedTimes = false;  // _LESTCKL
  int m_lenPosNr = 0;           // _NLENPOSNR
  int m_busy = 0;
  bool m_updatePending = false;
  bool m_closePending = false;
  bool m_closed = false;
  QTimer m_scanPause;  // the scanner's pause that ends a scan of an unusual length
  std::vector<ui::ListColumn> m_billColumns;
  ui::TableModel m_billModel;
  QorvControls m_ui;
};

}  // namespace viewer
