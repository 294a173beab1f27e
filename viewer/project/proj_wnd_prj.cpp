// The project window's head dialog, save and open commands and the reader of semicolon project files.
#include "common/import/run/local_date.h"
#include "common/project/prj_project.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "viewer/project/kopf_wnd.h"
#include "viewer/project/proj_wnd.h"

namespace viewer {
namespace {

// Least number of elements a usable project head has: PSHSAVEPROJEKT replaces a head of 5 by the
// default one and keeps a head of 6.
constexpr std::size_t kFixedElements = 6;

}  // namespace

// The head is read from the table at each call, so the dialog does not start from a stale m_head.
// The dialog gets a pointer to the member, and the table is written when it is accepted.
void PROJ_WND::PSHPRJKOPF() {
  dbf::Table* table = project();
  if (!table) return;
  m_head = common::project::readProjectHead(*table);
  KOPF_WND dialog(this, context());
  dialog.SETUP(&m_head);
  if (dialog.exec() == QDialog::Accepted) PROJEKTTEMPDBF(m_head);
}

// Yes copies the project table, No writes its positions as template text, Cancel does neither. An
// empty nameIn stands for the current project; a project "Haus" is offered as "Haus_neu.DBF" or
// "Haus_neu.PRJ".
void PROJ_WND::PSHSAVEPROJEKT(const QString& nameIn) {
  common::Context& c = context();
  common::Prompter& prompter = c.prompter();
  m_ui.PSHSAVEPROJEKT->setEnabled(false);
  const std::string name = (nameIn.isEmpty() ? currentProject() : nameIn).toStdString();
  const common::Answer answer =
      prompter.questionYesNoCancel("Anfrage",
                                   "Soll das aktuell im Listview sichtbare Projekt kopiert [JA]\r\n"
                                   "oder als Projektvorlage gespeichert werden [NEIN] ?");
  dbf::Table* table = project();
  if (answer == common::Answer::Cancel || !table) return;

  if (answer == common::Answer::Yes) {
    const auto target = common::project::chooseProjectTarget(prompter, c, "Projekt-Kopie speichern",
                                                              "*.DBF (*.DBF *.dbf);;Alle Dateien (*)", name + "_neu.DBF");
    if (target) {
      m_lines.suspendNotify();
      const bool copied = common::project::copyProjectTable(prompter, c, *table, *target);
      m_lines.resumeNotify();
      // Sets the window up again on the current project, not on the copy.
      if (copied) SETUP(currentProject(), 1);
    }
    m_ui.PSHSAVEPROJEKT->setEnabled(true);
    return;
  }

  m_lines.suspendNotify();
  const common::project::PrjPositions positions =
      common::project::DBF2PRJDATEN(*table, common::project::kPrjFieldNames);
  m_lines.resumeNotify();
  const common::Date today = common::import::localToday();
  m_head = positions.head;
  // A head too short for the dialog is replaced as a whole, not filled up.
  if (m_head.size() < kFixedElements) m_head = common::project::defaultPrjHead(today, positions.count);
  {
    KOPF_WND dialog(this, c);
    dialog.SETUP(&m_head);
    // The answer is not asked for, unlike in PSHPRJKOPF: the text below is built from m_head
    // however the dialog was left.
    dialog.exec();
  }
  // The text is complete before a target is chosen, so cancelling the file dialog leaves no file
  // behind.
  const std::string text = common::project::prjTextOf(positions, m_head, today);
  const auto target = common::project::chooseProjectTarget(
      prompter, c, "externes Vorlage-Projekt speichern",
      "*.PRJ (*.PRJ *.prj);;*.CSV (*.CSV *.csv);;Alle Dateien (*)", name + "_neu.PRJ");
  if (!target) {
    m_ui.PSHSAVEPROJEKT->setEnabled(true);
    return;
  }
  if (!common::project::writePrjFile(prompter, c, *target, text)) return;
  SETUP(currentProject(), 1);
  common::project::tellPrjWritten(prompter);
  m_ui.PSHSAVEPROJEKT->setEnabled(true);
}

// CHK11 puts the filter for its kind first in the list. Afterwards it is set to the kind really
// opened, so the next call starts from there.
void PROJ_WND::PSHOPENPRJ() {
  common::Context& c = context();
  const std::string templates = "Projekt-Vorlagen (PRJ) (*.PRJ *.prj)";
  const std::string tables = "ausführbare Projekte (DBF) (*.DBF *.dbf)";
  common::OpenFilesRequest request;
  request.caption = "Projekt-Datei auswählen";
  request.filter = m_ui.CHK11->isChecked() ? templates + ";;" + tables : tables + ";;" + templates;
  request.folder = platform::findPath(c.folders.data / "Projekt");
  const std::optional<common::ChosenFiles> chosen = c.prompter().chooseFiles(request);
  if (!chosen) {
    SETUP();
    return;
  }
  // Only the base name is taken: the file is the one of that name in the Projekt folder.
  const std::filesystem::path& file = chosen->files.front();
  // The case of the extension does not matter: "Haus.prj" loads "Haus" as PRJ. Every other
  // extension counts as DBF.
  const bool isTemplate = common::upper(file.extension().string()) == ".PRJ";
  m_ui.CHK11->setChecked(isTemplate);
  LADEPROJEKT(QString::fromStdString(file.stem().string()), isTemplate ? QStringLiteral("PRJ") : QStringLiteral("DBF"));
}

QString PROJ_WND::CREATEPROJEKT(const QString& path) {
  common::Context& c = context();
  // The list must let go of the table before the reader runs, since reading may replace the
  // project it shows. CREATELISTVIEW builds it again below.
  m_lines.setTable(nullptr, {});
  const std::string name = common::project::readPrjProject(c.prompter(), c, path.toStdString(), m_head);
  // A file that was not read leaves the open project as it was.
  if (project()) CREATELISTVIEW();
  return QString::fromStdString(name);
}

}  // namespace viewer
