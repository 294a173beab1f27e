// The progress dialog of long runs (DLGFEEDBACK on its form FEEDB_WND_PX): a two-line activity text, the
// elapsed time, a record-count text, the percentage, a progress bar 0-100 % and a Cancel button.
//
// The caller does the work and drives the dialog between records (calling order: create, set the caption
// and CANCEL, show, setCOUNT, UPDATETEXT, then UPDATEBAR or UPDATE until one answers false, ENDDIALOG).
// Every update lets pending window events run, so the dialog repaints and its Cancel and Esc reach it; the
// dialog is application-modal, so meanwhile no other window of the program takes the user's input and no
// conflicting work can start. Events are let run at most every few milliseconds (and whenever the bar
// moves), so calling an update for every record costs little.
//
// Cancel (when the caller allows it) marks the dialog cancelled, sets the process-wide cancel flag and
// ends the dialog; Esc (and closing the window from the window manager) only marks the dialog cancelled.
// A cancelled dialog answers false to every later update. GUI thread only.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

// The form: its controls, each with the objectName of its control (TXTFEEDBACK, PSHCANCEL, BARFEEDBACK,
// TXTPERCENT, TXT1, TXT2; the fixed labels "104" Zeit, "106" Sätze, "107" Fortschritt). A title bar
// without close box, caption "Rückmeldung".
class FEEDB_WND_PX : public QDialog {
  Q_OBJECT

 public:
  explicit FEEDB_WND_PX(QWidget* owner);

 protected:
  QLabel* ODCTXTFEEDBACK = nullptr;
  QPushButton* OCCPSHCANCEL = nullptr;
  QProgressBar* ODCBARFEEDBACK = nullptr;
  QLabel* ODCTXTPERCENT = nullptr;
  QLabel* ODCTXT1 = nullptr;
  QLabel* ODCTXT2 = nullptr;
};

class DLGFEEDBACK : public FEEDB_WND_PX {
  Q_OBJECT

 public:
  // The result ENDDIALOG ends the dialog with.
  static constexpr int kEndResult = 99;

  // processCancel is the process-wide cancel flag, which Cancel sets; it must outlive the dialog.
  DLGFEEDBACK(QWidget* owner, bool& processCancel);

  // CANCEL: false disables the Cancel button for good; true changes nothing.
  void setCANCEL(bool allowed);
  // COUNT: the units that make 100 %; 0 is stored as 1.
  std::uint32_t COUNT() const { return m_count; }
  void setCOUNT(double count);
  // PERCENT: whether the percentage follows the bar (on at start).
  bool PERCENT() const { return m_percent; }
  void setPERCENT(bool on) { m_percent = on; }
  // True once Cancel or Esc marked the dialog cancelled.
  bool cancelled() const { return m_cancel; }

  // Ends the dialog with the result kEndResult (hidden, not deleted); a second call does nothing.
  void ENDDIALOG();

  // Moves the bar to units done; refreshes the elapsed time and the record-count text, and the activity
  // text (when given) and the percentage when the bar moved. Answers NOT cancelled.
  bool UPDATE(double position, const std::optional<QString>& text = std::nullopt);
  // Moves the bar to units done; the percentage and the elapsed time follow when it moved. Answers NOT
  // cancelled.
  bool UPDATEBAR(double position);
  // Sets the activity text and the record-count text. Answers NOT cancelled.
  bool UPDATETEXT(const QString& text, const QString& countText);

  // Centres the dialog on the screen, shows it and lets it draw.
  void showCentred();

 public slots:
  // The Cancel button.
  void PSHCANCEL();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The bar position of units done: units x 100 / COUNT, cut to a whole number, 0..100.
  int barPosition(double units) const;
  void moveBar(int position);
  QString elapsed() const;
  void refreshElapsed();
  // Lets pending events run when forced or when the last time lies a few milliseconds back. While the
  // dialog is hidden (after Cancel) the user's input waits.
  void pumpEvents(bool force);

  bool& m_processCancel;
  std::uint32_t m_count = 0;
  int m_current = 0;
  bool m_cancel = false;
  bool m_percent = true;
  QString m_recordCount;
  QElapsedTimer m_start;
  QElapsedTimer m_lastPump;
  QTimer m_clock;
};

}  // namespace ui
