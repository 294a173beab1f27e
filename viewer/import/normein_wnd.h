// NORMEIN_WND: the data-import window "Daten-Einlese-Fenster". It renders the dialog state of
// common/import/run/import_dialog_state.h, passes clicks and selections to it, and is the ImportHost the
// readers and the import run (button 120) work through. Left only through 115 or Esc; while an import runs
// those only set the cancel flag. Modal. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "common/context.h"
#include "common/import/run/dialog_import_host.h"
#include "common/import/run/import_dialog_state.h"
#include "ui/dialog_window.h"
#include "viewer/import/selekt_wnd.h"

namespace viewer {

class NORMEIN_WND : public ui::DialogWindow, public common::import::DialogImportHost, public SupplierRowsOwner {
  Q_OBJECT

 public:
  NORMEIN_WND(QWidget* owner, common::Context& context);
  using ui::DialogWindow::context;

  // FALSE when a catalogue table is in use elsewhere (after the box "Zugriff-Prüfung").
  bool SETUP();
  // Record counts and the modes offered.
  Q_INVOKABLE void STATUS();
  void UPGH(const std::vector<common::SupplierDetail>& rows) override;

  Q_INVOKABLE void PSHDATEI();
  Q_INVOKABLE void PSHDEL();
  Q_INVOKABLE void PSHGH();
  Q_INVOKABLE void PSHOK();
  Q_INVOKABLE void PSHPDF();
  Q_INVOKABLE void PSHPROTOKOLL();
  Q_INVOKABLE void PSHEINGELESEN();
  Q_INVOKABLE void PSHDBLOESCH();
  Q_INVOKABLE void PSHGHPREISVERGLEICH();
  Q_INVOKABLE void PSHCANCEL();
  // A double click on a line of 100: the first lines of its file into 146.
  void VIEWVORLAUF(int line);

  void processEvents() override;
  void refresh() override { renderState(); }
  // The manual entry ROHIN_WND, modal over the dialog.
  void enterRawMaterialBases(std::array<common::RawMaterialBasis, 4>& list) override;

  // The control of a number (for tests).
  QWidget* control(int number) const;

 private:
  void build();
  void placeControls();
  void renderState();
  void openSupplierEditor(bool newEntry, bool fourCharacterCodes);

  common::import::ImportDialogState m_state;
  std::map<int, QWidget*> m_controls;
  // Every control with its place in dialog units.
  struct FormPlace {
    QWidget* control;
    QRect units;
  };
  std::vector<FormPlace> m_form;
  bool m_rendering = false;
  bool m_inRun = false;
};

}  // namespace viewer
