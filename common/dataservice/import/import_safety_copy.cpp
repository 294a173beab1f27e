/*
 * Keeps a way back while a full import rewrites the catalogue. make copies the present tables and
 * memo files into a new subfolder and then has the run's marker name it; finish either copies them
 * back or drops them. A non-empty m_folder is the sign that a copy is held, and it is set only
 * when both folder and marker exist. make has to run before the first erasure, finish after the
 * tables are closed.
 */
#include "common/dataservice/import/import_safety_copy.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "common/dataservice/import/import_tables.h"
#include "common/files/xcopy.h"
#include "common/strings/date_conversion.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::dataservice {

namespace {

namespace fs = std::filesystem;

// Tables the full import changes besides those in kImportTables. One that the import changes but
// neither list names would keep the run's contents after a put-back.
constexpr std::array<std::string_view, 3> kFurtherTables = {"GHKZ.DBF", "VORLAUF.DBF", "History.DBF"};
constexpr std::array<std::string_view, 2> kMemoExtensions = {".FPT", ".DBT"};

std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  for (const auto& table : kImportTables) names.emplace_back(table.file);
  for (const auto name : kFurtherTables) names.emplace_back(name);
  return names;
}

// The files on disk of the tables present: each table and its memo file.
std::vector<fs::path> presentFiles(const fs::path& dataFolder) {
  std::vector<fs::path> files;
  for (const std::string& name : tableNames()) {
    const fs::path table = dataFolder / name;
    if (!platform::fileExists(table)) continue;
    // findPath supplies the path as found on the disk, and make takes the target's name from it,
    // so the copy carries the same spelling as the original.
    files.push_back(platform::findPath(table));
    for (const auto extension : kMemoExtensions) {
      const fs::path memo = fs::path(table).replace_extension(std::string(extension));
      if (platform::fileExists(memo)) files.push_back(platform::findPath(memo));
    }
  }
  return files;
}

// A folder of that name that did not exist before, made now; empty when none could be made.
fs::path newFolder(const fs::path& dataFolder, const std::string& name) {
  // Tries the plain name, then "_2" up to "_99", and gives up with an empty path after that.
  for (int attempt = 1; attempt < 100; ++attempt) {
    const fs::path folder = dataFolder / (attempt == 1 ? name : name + "_" + std::to_string(attempt));
    std::error_code error;
    if (platform::pathExists(folder)) continue;
    // create_directory returns false without an error when the folder has appeared since the check
    // above; the loop then goes on to the next name.
    if (fs::create_directory(folder, error)) return folder.string() + "/";
    if (error) return {};
  }
  return {};
}

void removeFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
}

}  // namespace

bool ImportSafetyCopy::make(const fs::path& dataFolder, std::chrono::system_clock::time_point now,
                            const platform::CopyHooks& hooks) {
  // Cleared first, so that a make that fails leaves made() false and finish without effect.
  m_folder.clear();
  const fs::path folder = newFolder(dataFolder, localStamp(now, "Import_Sicherung_%Y%m%d_%H%M%S"));
  if (folder.empty()) return false;
  for (const fs::path& file : presentFiles(dataFolder)) {
    const fs::path target = folder / file.filename();
    std::error_code error;
    if (hooks.copyFile) {
      error = hooks.copyFile(file, target);
    } else {
      platform::copyFileReplacing(file, target, error);
    }
    if (error) {
      removeFolder(folder);
      return false;
    }
  }
  int error = 0;
  // The marker comes after the last file, so it cannot name a half-filled copy. A run killed
  // during the copying leaves a folder without a marker, and the tables are still untouched then.
  if (!m_marker.begin(dataFolder, {folder, {}}, error)) {
    removeFolder(folder);
    return false;
  }
  m_dataFolder = dataFolder;
  m_folder = folder;
  return true;
}

bool ImportSafetyCopy::finish(Prompter& owner, bool incomplete, const platform::CopyHooks& hooks) {
  if (!made()) return true;
  if (incomplete && !PX_XCOPY(owner, m_folder, m_dataFolder, false, nullptr, hooks)) {
    tellXCopyFailure(owner);
    // Forgets the folder without deleting it: a second finish does nothing, and the copy stays on
    // the disk with its marker for the next start.
    m_folder.clear();
    return false;
  }
  // The marker goes before the folder. The other way round, a crash in between would leave a
  // marker naming a copy that no longer exists.
  m_marker.end();
  removeFolder(m_folder);
  m_folder.clear();
  return true;
}

}  // namespace common::dataservice
