// SCHNELL_WND ("Projekt-Schnellerfassung"): the quick entry of catalogue positions into a project picked
// from the window's own list of project tables: a range of position numbers or a chapter with quantity 1
// each, or one position at a time, typed or scanned, with its quantity. The window also creates and
// deletes project tables. Each count, save or run opens the picked table by name and closes it again; no
// table another window has open is used. Modal; opened by the shell's menu command (SCHNELL).
//
// The lookups, the lines and the project files are common/project's (entry_lookup.h, entry_line.h,
// entry_run.h, entry_tables.h); the single mode is ui::SingleEntry, shared with the project window's
// single entry. Children (the search window in its mode "SCHNELL", the chapter window) call back by name:
// UPDATEPOSNR, UPDATE, LPOSANSLE, SETBUTTON, PSHKAPENABLE, and register in its child registry.
// PSHCANCEL, EDITCHANGE, LISTBOXCLICK and PSHSUCH are virtual for programs whose quick entry differs, and
// such a program may open the picked project table exclusively (setExclusiveProjects) and have "Kapitel"
// open its own form of the chapter window (setChapterWindow).
// GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "ui/dialog_window.h"
#include "ui/windows/single_entry.h"

namespace ui {

class SCHNELL_WND : public DialogWindow {
  Q_OBJECT

 public:
  // openSearch shows the search window for "Suchen"; without it the button shows nothing.
  SCHNELL_WND(QWidget* owner, common::Context& context, SearchOpener openSearch = {});
  ~SCHNELL_WND() override;

  // Fills the project list. False after the box "Projektdaten" when there is no project table.
  bool SETUP();

  Q_INVOKABLE virtual void PSHCANCEL();
  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHNEU();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE virtual void PSHSUCH();
  Q_INVOKABLE void PSHKAPITEL();
  Q_INVOKABLE virtual void LISTBOXCLICK();
  // Empties and locks the entry fields and closes the children.
  Q_INVOKABLE void RESET();
  // Shows the current catalogue position as the mode wants it.
  Q_INVOKABLE void UPDATE();
  Q_INVOKABLE void UPDATE(const QString& /*term*/, bool /*caseSensitive*/) { UPDATE(); }
  Q_INVOKABLE void UPDATEPOSNR(const QString& number);
  Q_INVOKABLE void LPOSANSLE(const QString& number);
  Q_INVOKABLE void SETBUTTON();
  Q_INVOKABLE void PSHKAPENABLE();

 protected:
  // A change of one of the edits.
  virtual void EDITCHANGE(QLineEdit* field);
  // A click into the project list opens the picked table exclusively: a table held elsewhere is refused.
  void setExclusiveProjects(bool on) { m_exclusiveProjects = on; }
  // "Kapitel" opens the chapter window that create makes.
  void setChapterWindow(ChapterWindowFactory create) { m_single->setChapterWindow(std::move(create)); }
  // The project-name field lost the focus.
  void EDITFOCUSCHANGE();
  // A mode radio or "Pos / Scan".
  void BUTTONCLICK(QAbstractButton* button);
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The controls, by their names on the form.
  struct Controls {
    QListWidget* LISTBOX1 = nullptr;    // 100
    QRadioButton* RDB1 = nullptr;       // 102 "Nummernkreis"
    QRadioButton* RDB2 = nullptr;       // 103 "Kapitel"
    QRadioButton* RDB3 = nullptr;       // 104 "Einzelpositionen"
    QLineEdit* SLE1 = nullptr;          // 105 from
    QLineEdit* SLE2 = nullptr;          // 106 to
    QLineEdit* SLE6 = nullptr;          // 107 chapter
    QPushButton* PSHOK = nullptr;       // 108
    QPushButton* PSHCANCEL = nullptr;   // 112
    QLabel* TXT9 = nullptr;             // 120 number format
    QLabel* TXT102 = nullptr;           // 131 rows of the project
    QLabel* TXT103 = nullptr;           // 132 rows added
    QPushButton* PSHNEU = nullptr;      // 136
    QLineEdit* SLE5 = nullptr;          // 137 project name
    QPushButton* PSHDEL = nullptr;      // 138
    QCheckBox* CHK1 = nullptr;          // 140 "Ausgabe in Satzfolge Buch"
    SingleEntryControls single;         // 109, 110, 111, 133, 134, 139, 141, 142, 143, 144, 145
  };
  Controls m_ui;

 private:
  enum class Mode { None, Range, Chapter, Single };

  void buildControls();
  void connectControls();
  Mode mode() const;
  void fillProjectList();
  void rangeFromChanged();
  void rangeToChanged();
  void chapterChanged();
  void nameChanged();
  // The box of a chapter the catalogue lacks, with the fields it empties.
  void chapterMissing(const std::string& chapter);
  void clearShown();
  QString projectName() const { return m_ui.SLE5->text().trimmed(); }

  std::unique_ptr<SingleEntry> m_single;
  unsigned m_added = 0;      // _NSATZ
  bool m_newName = false;    // _LSAVE
  bool m_exclusiveProjects = false;
};

}  // namespace ui
