// KOPF_WND, the project head dialog ("Projektkopf"): shows and edits the head array of a project (date,
// creator, character set, number, title, position count, text). Modal; ends accepted when saved (the
// caller's head array then holds the new head), rejected through "Beenden", Esc or a close of the window. The rules are
// common/project/head_dialog.h. GUI thread.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/project/project_head.h"
#include "ui/dialog_window.h"

namespace viewer {

class KOPF_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  KOPF_WND(QWidget* owner, common::Context& context);

  // Fills the dialog from head, which the dialog keeps and changes: the set-up's defaults go into it, and
  // PSHSAVE replaces it. A number adds the default elements with that number. Always true.
  bool SETUP(common::project::ProjectHead* head, const QString& number = {});

  Q_INVOKABLE void PSHSAVE();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHTEXT();
  QString HOL99TEXT(const QString& number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EDITCHANGE();
  void BUTTONCLICK();
  void limitText();
  void showText(const QString& text);

  QPlainTextEdit* m_text = nullptr;   // 100
  QDateEdit* m_date = nullptr;        // 101
  QLineEdit* m_number = nullptr;      // 102
  QLineEdit* m_title = nullptr;       // 103
  QPushButton* m_save = nullptr;      // 104
  QPushButton* m_cancel = nullptr;    // 105
  QCheckBox* m_deleteAll = nullptr;   // 110
  QLabel* m_creator = nullptr;        // 114
  QLabel* m_characterSet = nullptr;   // 115
  QLabel* m_count = nullptr;          // 116
  QPushButton* m_fetch = nullptr;     // 117
  common::project::ProjectHead* m_head = nullptr;
  common::project::ProjectHead m_ownHead;
  qsizetype m_limit = 600;
};

}  // namespace viewer
