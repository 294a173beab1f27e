// Entering catalogue positions one at a time into a project: the number field that looks positions up
// while the user types (or a bar-code scanner sends), the quantity, the two rate boxes, the search and
// chapter windows that hand numbers in, and the line appended for the shown position. The quick entry's
// single mode (SCHNELL_WND) and the single entry window (PROEINZEL_WND) both work through one instance
// over their own controls; the decisions are common/project's. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>

#include "ui/dialog_window.h"
#include "ui/windows/kap_wnd.h"

namespace ui {

// The controls, by their names on both forms.
struct SingleEntryControls {
  QLineEdit* SLE3 = nullptr;         // position number
  QLineEdit* SLE4 = nullptr;         // quantity
  QCheckBox* CHK10 = nullptr;        // "Pos / Scan"
  QCheckBox* CHK2 = nullptr;         // "markiert = Lohn 2"
  QCheckBox* CHK3 = nullptr;         // "markiert = MatZuschlag 2"
  QPlainTextEdit* MLE1 = nullptr;    // pre-text and text of the shown position
  QLabel* TXT106 = nullptr;          // its dotted number
  QLabel* TXT104 = nullptr;          // operating hint
  QPushButton* PSHSAVE = nullptr;
  QPushButton* PSHSUCH = nullptr;
  QPushButton* PSHKAPITEL = nullptr;
};

// Shows the search window in its mode "SCHNELL" for the owner; false when its set-up refused.
using SearchOpener = std::function<bool(QWidget* owner)>;

// Creates the chapter window for the owner, for programs with a form of their own.
using ChapterWindowFactory = std::function<std::unique_ptr<KAP_WND>(QWidget* owner)>;

// The brushes of the entry forms: fields open for input, locked display fields, emptied fields, and the
// forms' own fields and hint.
void paintInput(QWidget* field);
void paintDisplay(QWidget* field);
void paintNeutral(QWidget* field);
void paintShown(QWidget* field);
void paintHint(QWidget* field);

// A digits-only edit of the form with its text limit.
QLineEdit* digitEdit(QWidget* window, const char* name, int limit);

class SingleEntry {
 public:
  SingleEntry(DialogWindow& window, const SingleEntryControls& controls, SearchOpener openSearch);

  // "Kapitel" opens the chapter window that create makes instead of the shared one.
  void setChapterWindow(ChapterWindowFactory create) { m_createChapters = std::move(create); }

  // The number field changed: scanner wait and decoding, then the lookup (EDITCHANGE of SLE3).
  void numberChanged();
  // The quantity changed: "Speichern" once a position is shown and a quantity typed.
  void quantityChanged();
  // The current catalogue position into TXT106 and MLE1.
  void showPosition();
  // showPosition, the hint "Leistungsposition gefunden\r\nMenge eingeben" and the quantity selected.
  void showPositionForQuantity();
  // A number from the search or chapter window: without dots into the number field, quantity "1".
  void takeNumber(const QString& number);
  void PSHSUCH();
  void PSHKAPITEL();
  // The search window closed (SETBUTTON).
  void searchClosed();
  // The chapter window closed (PSHKAPENABLE).
  void chaptersClosed();

  // The quantity to save, or nothing after its box (the quantity then selected).
  std::optional<double> quantityToSave();
  // Appends the line of the current position to the project with the quantity and the rate boxes.
  bool appendLine(dbf::Table& project, double quantity);
  // After a save: the hint for the next number, the number selected.
  void readyForNext();
  // The number field and the chapter button look positions up on the catalogue and pre-texts, which a
  // failed chapter window may have closed: they are opened again first. False when they do not open.
  bool tablesOpen();

 private:
  void lookUp(const std::string& number);

  DialogWindow& m_window;
  SingleEntryControls m_ui;
  SearchOpener m_openSearch;
  ChapterWindowFactory m_createChapters;
};

}  // namespace ui
