#include "common/catalog/work_tables.h"

#include <filesystem>
#include <system_error>

#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

bool createTemporary(Prompter& owner, const Context& context, const std::string& fileName,
                     const dbf::Structure& structure, const std::string& messageName) {
  // The temporary tables are rebuilt on every use: no flush to the disk.
  if (!createTable(context.folders.temp / fileName, structure, context.tables.defaultDriver, false)) {
    owner.error(kErrorCaption, "Datei " + messageName + " konnte nicht erzeugt werden");
    return false;
  }
  return true;
}

bool createProject(Prompter& owner, const Context& context, const std::string& projectName,
                   const std::string& defaultName) {
  const std::string name = alltrim(projectName).empty() ? defaultName : projectName;
  if (!isValidProjectName(name)) {
    owner.error(kErrorCaption, "Der Projektname >" + name +
                                   "< ist als Dateiname nicht zulässig.\r\n"
                                   "Es sind nur Zahlen, Groß-Kleinbuchstaben und Unterstrich erlaubt.\r\n"
                                   "Datei " + name + ".DBF konnte nicht erzeugt werden");
    return false;
  }
  const fs::path folder = platform::findPath(context.folders.data / "Projekt");
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows up as the creation error
  if (!createTable(folder / (name + ".DBF"), projectStructure(), context.tables.defaultDriver)) {
    owner.error(kErrorCaption, "Datei " + name + ".DBF konnte nicht erzeugt werden");
    return false;
  }
  return true;
}

}  // namespace

bool CREATETEMP(Prompter& owner, const Context& context, const CreationSettings& settings) {
  return createTemporary(owner, context, "P_TEMP.DBF", pTempStructure(settings.decimals), "P_TEMP");
}

bool CREATESUCH(Prompter& owner, const Context& context) {
  return createTemporary(owner, context, "S_TEMP.DBF", sTempStructure(), "S_TEMP");
}

bool CREATEVERGL(Prompter& owner, const Context& context) {
  return createTemporary(owner, context, "VERGLEICH.DBF", vergleichStructure(), "VERGLEICH.DBF");
}

bool CREATEPROJEKT(Prompter& owner, const Context& context, const std::string& projectName) {
  return createProject(owner, context, projectName, "UNBENAMT");
}

bool CREATEDRUCK(Prompter& owner, const Context& context, const std::string& projectName) {
  return createProject(owner, context, projectName, "Unbenannt");
}

bool isValidProjectName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace common::catalog
