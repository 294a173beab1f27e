// The marker of a data-service run that has taken the catalogue apart: the file "Import_Lauf.dat" in the data
// folder, there from before the run changes a table until the catalogue is whole again. It names what puts
// the catalogue back: the full import's safety copy, or the names of the tables the article-master run has
// set aside. The live run holds it under a shared lock; a marker that no live run holds was left by a run
// that ended mid-way (killed, crashed), and the next start puts the catalogue back (import_recovery.h).
// GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_handle.h"

namespace common::dataservice {

inline constexpr const char* kImportRunMarker = "Import_Lauf.dat";

// What a marker names.
struct ImportRunRecord {
  std::filesystem::path copyFolder;         // the full import: its safety copy folder
  std::vector<std::string> setAside;        // the article-master run: the files renamed to name + "X"
};

class ImportRunMarker {
 public:
  // Puts the marker into dataFolder, whole and on the disk before it bears its name, and holds it. False
  // when it cannot be made or a marker is there already (error EEXIST).
  bool begin(const std::filesystem::path& dataFolder, const ImportRunRecord& record, int& error);
  bool begun() const { return m_file.isOpen(); }
  // The catalogue is whole again: the marker goes.
  void end();

 private:
  std::filesystem::path m_path;
  platform::FileHandle m_file;
};

// The record of a marker in dataFolder that no live run holds; nothing when there is none or a live run
// holds it. unreadable is set for a marker whose text names nothing.
std::optional<ImportRunRecord> leftImportRun(const std::filesystem::path& dataFolder, bool& unreadable);

// Erases a marker of dataFolder that no live run holds.
void eraseLeftImportRun(const std::filesystem::path& dataFolder);

}  // namespace common::dataservice
