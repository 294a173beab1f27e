// The project list commands of the project window: new, rename, delete, merge, the name edit and the
// list's check boxes.
#include "common/catalog/work_tables.h"
#include "common/project/project_commands.h"
#include "common/project/project_files.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"
#include "ui/method_call.h"
#include "viewer/project/proj_wnd.h"

namespace viewer {

// Rename and new share this name edit, so both buttons follow it: "A" leaves them off, "AB"
// switches them on.
void PROJ_WND::EDITCHANGE() {
  const bool named = m_ui.SLE1->text().size() > 1;
  m_ui.PSHCHANGE->setEnabled(named);
  m_ui.PSHNEU->setEnabled(named);
}

// An empty edit may be left without a check, so the user is not held in a field that is not
// needed. A name that fails the check pulls the focus back.
void PROJ_WND::EDITFOCUSCHANGE() {
  const std::string name = m_ui.SLE1->text().trimmed().toStdString();
  if (name.empty() || common::project::checkedProjectName(context().prompter(), name)) return;
  m_ui.SLE1->setFocus();
}

void PROJ_WND::PSHNEU() {
  common::Context& c = context();
  const std::string name = m_ui.SLE1->text().trimmed().toStdString();
  // An existing table is never overwritten: for a name already taken nothing is created. In both
  // cases the window is set up with the project that was open before, not with the new one.
  if (!platform::fileExists(common::project::projectFolder(c) / (name + ".DBF"))) {
    common::catalog::CREATEPROJEKT(c.prompter(), c, name);
  }
  SETUP(currentProject());
}

void PROJ_WND::PSHCHANGE() {
  common::Context& c = context();
  // The open project ("akt.Projekt") is renamed, as delete works on it, whichever entry the list highlights.
  const std::string oldName = currentProject().toStdString();
  if (oldName.empty()) return;
  m_ui.PSHCHANGE->setEnabled(false);
  if (!common::project::askRename(c.prompter(), oldName + ".DBF", m_ui.SLE1->text().toStdString())) {
    m_ui.PSHCHANGE->setEnabled(true);
    return;
  }
  // The new name becomes part of a path: the one rule of project names.
  const std::string typed = m_ui.SLE1->text().trimmed().toStdString();
  if (!common::project::checkedProjectName(c.prompter(), typed)) return;
  // The list lets go of the table before the server is closed, since the model would otherwise
  // read from a closed table. The file has to be closed before it can be renamed.
  m_lines.setTable(nullptr, {});
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  if (!common::project::renameProject(c.prompter(), c, oldName, typed)) return;
  const QString newName = QString::fromStdString(typed);
  m_ui.TXT101->setText(newName);
  c.settings.Projekt = typed;
  SETUP(newName);
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "Projekt", typed);
  ui::callIfPresent(parentWidget(), "UPDATE", newName);
}

void PROJ_WND::PSHDEL() {
  common::Context& c = context();
  m_ui.PSHDEL->setEnabled(false);
  std::string file;
  if (m_ui.CHK11->isChecked()) {
    if (m_template.isEmpty()) return;
    file = m_template.toStdString() + ".PRJ";
  } else {
    file = currentProject().toStdString() + ".DBF";
  }
  if (!common::project::mayDeleteProjectFile(c.prompter(), c, file)) return;
  m_lines.setTable(nullptr, {});
  common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  if (!common::project::eraseProjectFile(c.prompter(), c, file)) return;
  // Deleting a template leaves the current project untouched, so it is simply opened again from
  // the settings. Deleting a project must also clear the remembered name, in the settings and in
  // the registry, and tell the owner window with an empty name.
  if (m_ui.CHK11->isChecked()) {
    SETUP(QString::fromStdString(c.settings.Projekt));
    return;
  }
  c.settings.Projekt.clear();
  common::SAVEREG_EINZELWERT(c, "HKCU", "", "Projekt", "");
  SETUP(QString());
  ui::callIfPresent(parentWidget(), "UPDATE", QString());
}

void PROJ_WND::PSHZUSAMMEN() {
  common::Context& c = context();
  m_ui.PSHZUSAMMEN->setEnabled(false);
  const std::string name = currentProject().toStdString();
  if (name.empty()) {
    c.prompter().information("Hinweis", "Keine Zieldatei ausgewählt. Abbruch");
    return;
  }
  const std::optional<std::filesystem::path> chosen =
      c.prompter().chooseFile(name + " mit auszuwählender Datei zusammenführen", "Projekte (*.DBF *.dbf)",
                              common::project::projectFolder(c), false);
  if (!chosen || common::project::mergesIntoItself(c.prompter(), c, *chosen, name)) return;
  if (common::project::askMerge(c.prompter(), name, *chosen) && project()) {
    // The merge writes many rows; the list is told nothing until the table is detached, so it
    // never redraws a half-merged project.
    m_lines.suspendNotify();
    common::project::mergeProject(c.prompter(), c, *project(), *chosen);
    m_lines.setTable(nullptr, {});
    m_lines.resumeNotify();
    common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  }
  // Reached after a declined merge too. Mode 1 keeps the print options the user has set.
  SETUP(currentProject(), 1);
}

void PROJ_WND::BUTTONCLICK(QCheckBox* box) {
  common::Context& c = context();
  // True for each click on CHK8 and for switching CHK11 on; only switching CHK11 off goes to the
  // else branch. The blocker keeps clearing the other box from sending signals of its own.
  if (box == m_ui.CHK8 || m_ui.CHK11->isChecked()) {
    const QSignalBlocker blocker(box == m_ui.CHK8 ? m_ui.CHK11 : m_ui.CHK8);
    (box == m_ui.CHK8 ? m_ui.CHK11 : m_ui.CHK8)->setChecked(false);
    m_ui.PSHDELZEILE->setEnabled(false);
    m_ui.PSHCHANGEZEILE->setEnabled(false);
    m_lines.setTable(nullptr, {});
    common::CLOSE_SERVER(c.prompter(), c.tables.D_Server);
  } else {
    m_ui.PSHPRJKOPF->setEnabled(false);
  }
  // No project is loaded after a change of list. The initial m_mode "3" gives 3, and any value but
  // 0 keeps the print options.
  SETUP(QString(), m_mode.toInt());
}

}  // namespace viewer
