// NORM_WND's project step: the project box, its choice, the quick entry and the template import. The
// decisions are common/export/project/project_choice.h and project_template.h.
#include "common/export/project/project_choice.h"
#include "common/export/project/project_template.h"
#include "common/project/project_files.h"
#include "converter/project/project_text_wnd.h"
#include "converter/project/quick_entry.h"
#include "converter/window/norm_wnd.h"

namespace converter {

namespace exports = common::exports;

// Refills the box and returns whether there is a project to choose. An empty result enables the
// project entry button, so that a first project can be created.
bool NORM_WND::PROJEKTLIST() {
  const std::vector<std::string> names = exports::PROJEKTLIST(context().prompter(), context());
  m_cmb1->clear();
  for (const std::string& name : names) m_cmb1->addItem(QString::fromStdString(name));
  // Qt selects the first item added to an empty combo box. Resetting to -1 leaves no project
  // chosen until the user picks one.
  m_cmb1->setCurrentIndex(-1);
  if (names.empty()) m_pushProjekt->setEnabled(true);
  return !names.empty();
}

// Exactly one of the two arrows is visible, and the hint text matches it. The hint is only stored
// in the state, so showDisplays() has to follow to bring it to the screen.
void NORM_WND::pointAtProject(bool atProject) {
  m_state.displays.nextStep = atProject ? exports::kChooseProjectHint : exports::kChooseVersionHint;
  m_fi2->setVisible(atProject);
  m_fi3->setVisible(!atProject);
  showDisplays();
}

// Carries out what selectProject decided. The record count is an optional value and is taken over
// before the stop is handled, so a stopped selection can still show how many rows were found.
void NORM_WND::LISTBOXSELECT() {
  const exports::ProjectSelection selection = exports::selectProject(
      context().prompter(), context(), m_state, m_cmb1->currentText().toStdString(), m_cmb1->currentIndex() >= 0);
  if (selection.rows) m_state.displays.recordCount = std::to_string(*selection.rows);
  if (selection.stopped) {
    if (selection.rows) m_state.displays.nextStep = exports::kChooseProjectHint;
    showDisplays();
    return;
  }
  if (selection.offerPages) {
    SETALLRDB();
    pointAtProject(false);
  }
  // Comes after the offer of the pages, so a reset has the last word: the pages are locked and the
  // arrow returns to the project box.
  if (selection.reset) {
    RESETALL(true);
    pointAtProject(true);
  }
}

void NORM_WND::PUSHPROJEKT() {
  ui::execAfterSetup(std::make_unique<ConverterQuickEntry>(this, context(), m_state),
                     [](ConverterQuickEntry& entry) { return entry.SETUP(); });
  // The entry may have added or changed projects, so the box is filled again once the modal window
  // is done. This also drops the previous choice.
  PROJEKTLIST();
}

void NORM_WND::PSHTEMPPROJ() {
  common::Context& c = context();
  common::OpenFilesRequest request;
  request.caption = "Projekt-Vorlage (PRJ) wählen";
  // The pattern spells out both cases of each letter, so files ending in .PRJ and .prj are both
  // found where matching is case-sensitive.
  request.filter = "Projekt-Vorlagen (*.[Pp][Rr][Jj])";
  request.folder = common::project::projectFolder(c);
  const std::optional<common::ChosenFiles> chosen = c.prompter().chooseFiles(request);
  // A cancelled dialog or a refused file name ends here, before the button is locked or anything
  // is imported. Only the first chosen file is used.
  if (!chosen || !exports::checkedTemplateName(c.prompter(), chosen->files.front())) return;

  m_pshTempProj->setEnabled(false);
  const exports::TemplateImport imported =
      exports::importProjectTemplate(c.prompter(), c, chosen->files.front(), m_state.APROJEKT);
  // Only a template without content frees the button for another try; after any other outcome it
  // stays off.
  if (imported.outcome == exports::TemplateOutcome::NoContent) m_pshTempProj->setEnabled(true);
  // The order of the conditions matters: PROJEKTLIST() runs only after a successful import, and
  // refills the box so that the template project can be found in it by name.
  if (imported.outcome != exports::TemplateOutcome::Imported || !PROJEKTLIST()) return;
  m_cmb1->setCurrentIndex(m_cmb1->findText(QString::fromLatin1(exports::kTemplateProject)));
  SETALLRDB();
  pointAtProject(false);
  // A template without a head record has no six head entries to show.
  if (imported.headRecord) {
    // The window shows m_state.APROJEKT, the same head data that was passed to the import, so it
    // can only be opened afterwards.
    ui::showAfterSetup(std::make_unique<ProjectTextWindow>(this, c),
                       [this](ProjectTextWindow& window) { return window.SETUP(m_state.APROJEKT); });
  }
}

}  // namespace converter
