// AUSWAHL_WND: the words of a search text that holds several, one per row. Choosing a row (by mouse or
// keyboard) puts the word into search-term field 1 or 2 of the owner (the search window) and starts its
// search at once; the window stays open for the next word. The owner is reached only through the calls
// it declares (FILLSLEAUSWAHL(QString, QString), PUSHSUCH(), and its child registry); an owner without
// them is left alone. Modeless; GUI thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

class AUSWAHL_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  AUSWAHL_WND(QWidget* owner, common::Context& context);

  // Field number "1", the words in their order (replacing those shown); registers with the owner when it
  // has a registry. Always true.
  Q_INVOKABLE bool SETUP(const QStringList& words);

  // Unregisters from the owner and ends the window with 2.
  Q_INVOKABLE void PSHCANCEL();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LISTBOXSELECT(int row);
  void VERTICALSPIN(int position);

  QPushButton* m_cancel = nullptr;
  QListWidget* m_words = nullptr;
  QLineEdit* m_field = nullptr;
  QScrollBar* m_spinner = nullptr;
};

}  // namespace viewer
