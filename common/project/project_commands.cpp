/*
 * Carries out the project list commands as small separate steps, each reporting its own refusal or
 * failure through the Prompter. The steps do not call one another, so the order lies with the
 * caller: name check and question before renameProject, mayDeleteProjectFile before
 * eraseProjectFile, mergesIntoItself and askMerge before mergeProject. Apart from a merge source,
 * which may lie anywhere, files are addressed by name inside the Projekt folder.
 */
#include "common/project/project_commands.h"

#include <system_error>

#include "common/catalog/work_tables.h"
#include "common/project/project_files.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

namespace fs = std::filesystem;

// The same file: by identity when both exist, else by canonical path without regard to case.
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const fs::path first = platform::findPath(a);
  const fs::path second = platform::findPath(b);
  // Identity also recognises one file reached by two different paths. When it cannot be determined
  // or is denied, the comparison of names below decides.
  if (fs::exists(first, error) && fs::exists(second, error) && fs::equivalent(first, second, error)) return true;
  // weakly_canonical also accepts paths whose last parts do not exist, so a missing file can still
  // be compared.
  return platform::sameNameIgnoringCase(fs::weakly_canonical(first, error).string(),
                                        fs::weakly_canonical(second, error).string());
}

}  // namespace

bool askRename(Prompter& owner, const std::string& oldFile, const std::string& typed) {
  return owner.question("Änderung des Projektdateinamens",
                        "Soll der Dateiname\r\n" + oldFile + "\r\nwirklich in\r\n" + typed + "\r\ngeändert werden ?");
}

// Both names come without extension. The new one is not checked here, so checkedProjectName has to
// come first.
bool renameProject(Prompter& owner, const Context& context, const std::string& oldName, const std::string& newName) {
  const fs::path folder = projectFolder(context);
  std::error_code error;
  // The rename itself refuses an existing target, which leaves no gap between a test and the
  // rename in which another program could create the file.
  if (!platform::renameFileNoReplace(folder / (oldName + ".DBF"), folder / (newName + ".DBF"), error)) {
    owner.information("Umbenennen", "Datei konnte nicht umbenannt werden !");
    return false;
  }
  return true;
}

bool checkedProjectName(Prompter& owner, const std::string& name) {
  if (catalog::isValidProjectName(name)) return true;
  owner.information("Dateiname", catalog::projectNameRefusal(name));
  return false;
}

// Decides but erases nothing. eraseProjectFile does not test for protection, so this must be asked
// before it.
bool mayDeleteProjectFile(Prompter& owner, const Context& context, const std::string& file) {
  if (isProtectedProject(projectFolder(context) / file)) {
    owner.information("Projekt löschen",
                      "die geschützte Projektdatei \r\n" + file + "\r\n kann nicht gelöscht werden !  ");
    return false;
  }
  return owner.question("Löschen des aktuellen Projektes", "Soll das Projekt " + file + " wirklich gelöscht werden ?");
}

bool eraseProjectFile(Prompter& owner, const Context& context, const std::string& file) {
  const fs::path path = projectFolder(context) / file;
  std::error_code error;
  // A file that is already gone is reported as a failure too, with the same message.
  if (!platform::fileExists(path) || !platform::eraseFile(path, error)) {
    owner.information("Projekt löschen", "Projektdatei " + file + " konnte nicht gelöscht werden !");
    return false;
  }
  return true;
}

// Here true means that the merge must not go on, the reverse of the other checks.
bool mergesIntoItself(Prompter& owner, const Context& context, const fs::path& chosen, const std::string& name) {
  if (!sameFile(chosen, projectFolder(context) / (name + ".DBF"))) return false;
  owner.information("Fehler", "Die gleiche Datei kann nicht in sich selbst zugefügt werden !");
  return true;
}

bool askMerge(Prompter& owner, const std::string& name, const fs::path& chosen) {
  return owner.question("Zusammenführung von Projektdateien",
                        "HINWEIS: Die bestehende Projektdatei >" + name +
                            "< wird überschrieben, der Ursprung ist nicht wieder herstellbar.\r\n"
                            "Sie sollten das Ursprungs-Projekt vorab kopiert haben.\r\n\r\n"
                            "Soll die bestehende Datei >" +
                            name + "< wirklich mit der aktuell gewählten Projektdatei >\r\n" + chosen.string() +
                            "\r\nverknüpft werden ?");
}

// Adds the records straight to the open target without a work copy, which is why askMerge warns
// that the original cannot be restored.
bool mergeProject(Prompter& owner, const Context& context, dbf::Table& target, const fs::path& chosen) {
  TableObject source = OPEN_SERVER(owner, context, chosen, true, true);
  // No box is shown at this point; the message about a table that does not open comes from
  // OPEN_SERVER.
  if (!SERVER_OK(source)) return false;
  if (!target.appendFrom(*source).isOk()) {
    owner.error("Fehler", "Die Projektdatei\r\n" + chosen.string() + "\r\nkonnte nicht vollständig zugefügt werden !");
    return false;
  }
  return true;
}

}  // namespace common::project
