/*
 * Creates the program's working tables, empty, through createTable and turns each failure into an
 * error box and a false result. The tables in the temp folder go through createTemporary, the
 * project tables through createProject, and the public creators only choose structure, file name
 * and default name. Project names are checked before anything is written to the disk.
 */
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
                   const std::string& defaultName, std::string_view suffix = "", fs::path* created = nullptr) {
  // The blank test works on a trimmed copy only; a name that is not blank is used as given, with
  // any blanks around it.
  const std::string name = alltrim(projectName).empty() ? defaultName : projectName;
  if (!isValidProjectName(name)) {
    owner.error(kErrorCaption,
                projectNameRefusal(name) + "\r\nDatei " + name + ".DBF konnte nicht erzeugt werden");
    return false;
  }
  // Looked up before create_directories so that an existing folder in another letter case is used
  // instead of a second one being made beside it.
  const fs::path folder = platform::findPath(context.folders.data / "Projekt");
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows up as the creation error
  // The suffix goes after the extension: KUNDE becomes KUNDE.DBF.~tmp. Its stem is then KUNDE.DBF,
  // so createTable looks for memo files under that stem and leaves those of KUNDE.DBF itself
  // alone.
  const fs::path file = folder / (name + ".DBF" + std::string(suffix));
  if (!createTable(file, projectStructure(), context.tables.defaultDriver)) {
    owner.error(kErrorCaption, "Datei " + name + ".DBF konnte nicht erzeugt werden");
    return false;
  }
  // Set only on success; after a failure the caller's path keeps its former value.
  if (created) *created = file;
  return true;
}

}  // namespace

bool CREATETEMP(Prompter& owner, const Context& context, const CreationSettings& settings) {
  const dbf::Structure structure = context.profile.program == Program::Basic ? basicPTempStructure(settings.decimals)
                                                                              : pTempStructure(settings.decimals);
  return createTemporary(owner, context, "P_TEMP.DBF", structure, "P_TEMP");
}

bool CREATESUCH(Prompter& owner, const Context& context, const std::string& fileName) {
  // Only the standard table is named without its extension in the error box; any other result
  // table appears with its full file name.
  return createTemporary(owner, context, fileName, sTempStructure(), fileName == "S_TEMP.DBF" ? "S_TEMP" : fileName);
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

bool createProjectWork(Prompter& owner, const Context& context, const std::string& projectName,
                       std::filesystem::path& work) {
  return createProject(owner, context, projectName, "Unbenannt", kProjectWorkSuffix, &work);
}

bool isValidProjectName(std::string_view name) {
  // Two dots are refused anywhere in the name, so A..B fails as well, while a single dot as in A.B
  // passes.
  if (alltrim(name).empty() || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    // Without the unsigned value, the bytes of an umlaut would be negative where char is signed,
    // fall below 0x20 and be refused as control characters. The first UTF-8 byte of ü, 0xC3, would
    // count as -61.
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 0x20 || code == 0x7f) return false;
  }
  return true;
}

std::string projectNameRefusal(std::string_view name) {
  return "Der Projektname >" + std::string(name) +
         "< ist als Dateiname nicht zulässig.\r\nSchrägstriche, \"..\" und Steuerzeichen sind nicht erlaubt.";
}

}  // namespace common::catalog
