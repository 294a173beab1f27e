/*
 * Finds, classifies and lists the project files in the data folder and can fill an empty project
 * folder from another one. The listing and the copying both go through matchingFiles, which
 * decides whether dot-named files count. projectFolderStep prepares the folder, offers the copy
 * and then calls listProjects again, so its result reflects what is on disk afterwards.
 */
#include "common/project/project_files.h"

#include <algorithm>
#include <system_error>

#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

namespace fs = std::filesystem;

// Distinct bits, so the sum tells which apply: 33 is read-only, 34 hidden, 35 both.
constexpr int kArchive = 32;
constexpr int kReadOnly = 1;
constexpr int kHidden = 2;

bool isHiddenName(const fs::path& file) {
  const std::string name = file.filename().string();
  return !name.empty() && name.front() == '.';
}

std::vector<fs::path> matchingFiles(const fs::path& folder, const char* pattern, bool hidden) {
  std::vector<fs::path> files = platform::listMatching(folder, pattern);
  if (!hidden) std::erase_if(files, isHiddenName);
  return files;
}

// The folder as FOLDER returns it: with a closing separator.
std::string folderText(const fs::path& folder) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

int projectFileAttributes(const fs::path& file) {
  if (!platform::fileExists(file)) return 0;
  int attributes = kArchive;
  if (!platform::fileWritable(file)) attributes += kReadOnly;
  if (isHiddenName(platform::findPath(file))) attributes += kHidden;
  return attributes;
}

// A hidden file counts as protected as well as a read-only one, since either adds to 32. A missing
// file has 0 and is not protected.
bool isProtectedProject(const fs::path& file) { return projectFileAttributes(file) > kArchive; }

void tellProtectedNotReplaced(Prompter& owner, const std::string& caption, const std::string& file) {
  owner.information(caption, "Die geschützte Projektdatei\r\n" + file + "\r\nkann nicht ersetzt werden !");
}

fs::path projectFolder(const Context& context) { return platform::findPath(context.folders.data / "Projekt"); }

std::vector<std::string> listProjects(const Context& context, bool templates, bool hidden) {
  std::vector<std::string> names;
  for (const fs::path& file :
       matchingFiles(projectFolder(context), templates ? "*.PRJ" : "*.DBF", templates || hidden)) {
    // Only the last extension is dropped, so "Haus.2.DBF" is listed as "Haus.2".
    names.push_back(file.stem().string());
  }
  // Plain string comparison: capitals sort before small letters, and umlauts after both.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> projectFolderStep(Prompter& owner, const Context& context, bool hidden,
                                           const fs::path& start) {
  const fs::path folder = projectFolder(context);
  std::error_code error;
  // The folder is created only when it is missing; an existing one goes straight on to the same
  // message and folder choice.
  if (platform::folderExists(folder) || platform::createFolder(folder, error)) {
    owner.information("keine Projektdaten vorhanden",
                      "Ein neuer Projektpfad wurde angelegt, bzw. auf diesen gewechselt.\r\n"
                      "Wählen Sie im folgenden Dialog den vorherigen Ordner Ihrer Projekte.\r\n"
                      "Dort bestehende Projekte werden dann kopiert.");
    if (const auto chosen = owner.chooseFolder("Ursprungs-Pfad auswählen", start)) {
      // Hidden files are included whatever the caller asked for, so the total in the closing
      // message may exceed the number of projects listed afterwards.
      const std::vector<fs::path> files = matchingFiles(*chosen, "*.DBF", true);
      int copied = 0;
      for (const fs::path& file : files) {
        // An existing project is never replaced by an older copy, nor a link at its name written through.
        if (platform::copyFileNew(file, folder / file.filename(), error)) ++copied;
      }
      owner.information("Projektdaten", "es wurden " + std::to_string(copied) + " von " + std::to_string(files.size()) +
                                            " Projekt-Datenbanken von\r\n" + folderText(*chosen) + "\r\nnach\r\n" +
                                            folderText(folder) + "\r\nkopiert.");
    }
  } else {
    owner.information("keine Projektdaten vorhanden", "Ein neuer Projektpfad konnte nicht  angelegt werden.");
  }
  // Read again from disk, because the copy above may have added projects. This also runs after a
  // cancelled choice or a folder that could not be created.
  std::vector<std::string> names = listProjects(context, false, hidden);
  if (names.empty()) {
    owner.information("Projektdaten",
                      "Es sind bisher keine Projekte angelegt.\r\n"
                      "Bitte legen Sie zunächst im Fenster Projektdruck des QOR-Viewers ein neues erstes Projekt an.");
  }
  return names;
}

}  // namespace common::project
