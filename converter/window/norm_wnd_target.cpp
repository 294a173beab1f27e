// NORM_WND's step 1: the target folder of the output files (PSHDATEI).
#include <QSignalBlocker>

#include "common/strings/text.h"
#include "converter/window/norm_wnd.h"
#include "converter/window/target_folder.h"

namespace converter {

// Takes the window back to its first step before asking for the folder, so that no project, page
// or output name outlives a change of target.
void NORM_WND::PSHDATEI() {
  common::Context& c = context();
  for (QWidget* off : std::initializer_list<QWidget*>{m_cmb1, m_pushVk, m_pushProjekt}) off->setEnabled(false);
  m_fi1->show();
  for (QLabel* arrow : {m_fi2, m_fi3, m_fi5, m_fi6}) arrow->hide();
  RESETALL(true);
  {
    // The program's own return to the info page runs no tab protocol.
    const QSignalBlocker quiet(m_tab);
    m_tab->setCurrentIndex(0);
  }
  // With the tab's signals blocked onTabChanged does not run, so the state is set by hand to match
  // tab 0.
  m_state.page = common::exports::FormatPage::Info;
  // The pages stay locked until SETALLRDB enables the tab again.
  m_tab->setEnabled(false);

  common::exports::ConverterDisplays& shown = m_state.displays;
  shown.targetFolder = chooseTargetFolder(c, m_state, m_txt4->text().toStdString());
  // A length of 0 or 1 means no usable folder: "" and "/" both end in the other branch, where
  // m_fi1 stays visible and the project controls stay locked.
  if (common::len(shown.targetFolder) > 1) {
    shown.nextStep = "Projekt wählen oder neu anlegen";
    m_fi2->show();
    m_fi1->hide();
    for (std::string* text : {&shown.recordNumber, &shown.recordCount, &shown.formatVersion, &shown.recordKinds,
                              &shown.articleKinds, &shown.articlePool, &shown.positionNumber}) {
      text->clear();
    }
    m_bar1->setValue(0);
    formatPage(common::exports::FormatPage::Articles).SETRDB();
    m_pushProjekt->setEnabled(true);
    if (PROJEKTLIST()) {
      m_cmb1->setEnabled(true);
      m_pshTempProj->setEnabled(true);
    }
  } else {
    shown.nextStep = "Ordner für Ziel Dateien wählen/bestätigen oder neu anlegen";
  }
  showDisplays();
  // Runs whether or not a folder was chosen, and after the displays are up to date, as it may open
  // a question box.
  checkRawMaterialQuotations(c);
}

}  // namespace converter
