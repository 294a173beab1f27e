// MAT_WND: the article window ("Materialanzeige"). It shows one article of ELDANORM.DBF (A_Server) with its
// raw-material slots from Z_DATEN.DBF, the day's quotation and surcharge of each slot, the prices derived
// from them and its construction time. A fixed modal form of 361 x 270 dialog units.
//
// Two modes, fixed by SETUP: menu mode (opened from the main menu) opens the global article, raw-material,
// reference and construction-time tables where they are closed, offers the supplier box, the number
// search and browsing, and closes every global table when it ends; record mode (opened by another window
// for one article record) uses the opener's tables, hides the search and browsing and leaves the tables
// open. A record number 0 from an opener sets the window up like menu mode but leaves the tables open.
//
// Files: mat_wnd.cpp (set-up, keys, check boxes, closing, control operations, tool dialogs), mat_wnd_build.cpp
// (the form), mat_wnd_display.cpp (UPDATE), mat_wnd_edit.cpp (the maintainer's edit mode), mat_wnd_lookup.cpp
// (searches, browsing, supplier change, hand-over, description, web page and web search).
//
// Owners are reached by method name only where they have the method: BEZUGANAUS() after box 198 changed
// the 1 % rule, MERGE(QStringList {EAN, HSN, GHN, BZ1, TYP}) from "Material übernehmen". The display
// computation is common/article/article_display.h. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "common/article/article_display.h"
#include "common/context.h"
#include "ui/dialog_window.h"

namespace viewer {

// The controls the window addresses, each under its name (also its objectName).
struct MatControls {
  QLineEdit *SLE1 = nullptr, *SLE2 = nullptr, *SLE3 = nullptr, *SLE4 = nullptr, *SLE5 = nullptr, *SLE6 = nullptr,
            *SLE7 = nullptr, *SLE8 = nullptr;
  QLineEdit *SLE10 = nullptr, *SLE11 = nullptr, *SLE12 = nullptr, *SLE13 = nullptr, *SLE14 = nullptr,
            *SLE15 = nullptr, *SLE16 = nullptr, *SLE17 = nullptr;
  QComboBox *CMB1 = nullptr, *CMB2 = nullptr, *CMB3 = nullptr, *CMB4 = nullptr, *CMB5 = nullptr, *CMB6 = nullptr,
            *CMB7 = nullptr, *CMB8 = nullptr;
  QPushButton *PSHCR = nullptr, *PSHSTART = nullptr, *PSHBACK = nullptr, *PSHNEXT = nullptr, *PSHEND = nullptr,
              *PSHSUCH = nullptr, *PSHKUPFER = nullptr, *PSHPREIS = nullptr, *PSHEDIT = nullptr, *PSHSAVE = nullptr,
              *PSHCANCEL = nullptr, *PSHVERGLEICH = nullptr, *PSHSEND = nullptr, *PSHINFO = nullptr, *PSHURL = nullptr,
              *PSHGRUPPE = nullptr, *PSHGOOGLE = nullptr;
  QCheckBox *CHK1 = nullptr, *CHK2 = nullptr, *CHK3 = nullptr;
  QLabel *TXT103 = nullptr, *TXT104 = nullptr, *TXT117 = nullptr, *TXT118 = nullptr, *TXT119 = nullptr,
         *TXT121 = nullptr, *TXT122 = nullptr, *TXT123 = nullptr, *TXT124 = nullptr, *TXT130 = nullptr,
         *TXT155 = nullptr, *TXT60 = nullptr;
  QLabel* currency[5] = {};   // TXT112–TXT116
  QLabel* quotation[4] = {};  // TXT153, TXT163, TXT173, TXT183: slots 1–4
  QLabel* surcharge[4] = {};  // TXT154, TXT164, TXT174, TXT184: slots 1–4
  QComboBox* kind[4] = {};    // CMB4–CMB7
  QLineEdit* weight[4] = {};  // SLE10, SLE12, SLE14, SLE16
  QLineEdit* basis[4] = {};   // SLE11, SLE13, SLE15, SLE17
  QLabel* GRUEN16 = nullptr;  // icon 185
};

class MAT_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  MAT_WND(QWidget* owner, common::Context& context);

  // Prepares the window for the article record (menu mode: 0) and answers whether it may be shown; FALSE
  // after its own message. transferButton shows "Material übernehmen".
  bool SETUP(std::uint32_t recno, bool menuMode = false, bool transferButton = false);

  bool menuMode() const { return m_menuMode; }
  std::uint32_t NSATZ() const { return m_recno; }
  std::uint32_t NROHSATZ() const { return m_rawRecno; }

  // --- Display (mat_wnd_display.cpp) -------------------------------------------------------------------
  // Shows record recno of the article table (a number past the end shows an empty article). With
  // keepButtonsOff the button set stays disabled.
  Q_INVOKABLE bool UPDATE(uint recno, bool keepButtonsOff = false);

  // --- Control operations (mat_wnd.cpp) ----------------------------------------------------------------
  // For prefix + n, n from..to, where such a control exists: emptied (texts: caption only) when clear,
  // then opened (edits writable, others enabled; yellow) or locked (edits read-only, others disabled;
  // white).
  Q_INVOKABLE void CLEARCONTROL(int from, int to, const QString& prefix, bool open = false, bool clear = true);
  Q_INVOKABLE void BUTTONSET(bool on);
  Q_INVOKABLE void CLEAR();
  Q_INVOKABLE void SETBUTTONPREISVERGLEICH();
  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHPREIS();
  Q_INVOKABLE void PSHKUPFER();
  Q_INVOKABLE void PSHSUCH();
  Q_INVOKABLE void PSHEDIT();
  Q_INVOKABLE void PSHSAVE();

  // --- Lookup, browsing and hand-over (mat_wnd_lookup.cpp) ----------------------------------------------
  Q_INVOKABLE void PSHCR();
  Q_INVOKABLE void PSHSTART();
  Q_INVOKABLE void PSHBACK();
  Q_INVOKABLE void PSHNEXT();
  Q_INVOKABLE void PSHEND();
  Q_INVOKABLE void PRUEFPOS();
  Q_INVOKABLE void PSHSEND();
  Q_INVOKABLE void PSHVERGLEICH();
  Q_INVOKABLE void PSHGRUPPE();
  Q_INVOKABLE void PSHGRUPPEENABLE();
  Q_INVOKABLE void ARTIKELANSLE(const QString& number);
  Q_INVOKABLE void PSHINFO();
  Q_INVOKABLE void PSHURL();
  Q_INVOKABLE void PSHGOOGLE();
  // The chosen supplier's code: the first four characters of the supplier box's text.
  Q_INVOKABLE QString GHKZ() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // mat_wnd_build.cpp
  void buildControls();
  void fillCodeLists();
  // mat_wnd.cpp
  void connectControls();
  void buttonClick(QCheckBox* box);
  void fillSupplierBox();
  // mat_wnd_display.cpp
  void showArticle(const common::article::ArticleDisplay& shown);
  void showConstructionTime();
  // mat_wnd_edit.cpp
  void openRawSlot(int n);  // slot n (0-3): kind list, weight and basis open
  void editedInEditMode(QWidget* control);
  // mat_wnd_lookup.cpp
  void EDITCHANGE();
  void LISTBOXSELECT();
  void numberSearch(const char* caption);
  void browse(void (*step)(dbf::Table&));
  dbf::Table* articles() const;
  // The shown article (record _NSATZ), read again from the article table.
  common::article::ArticleRecord shownArticle() const;

  bool m_menuMode = false;  // _LMODUS
  bool m_oneRecord = false;  // opened for one record: no supplier box, no number search
  bool m_edit = false;      // _LEDIT
  bool m_priceChanged = false;  // the price edit was changed in this edit mode
  bool m_ended = false;
  std::uint32_t m_recno = 0;     // _NSATZ
  std::uint32_t m_rawRecno = 0;  // _NROHSATZ
  MatControls m_ui;
};

}  // namespace viewer
