// The copy of the catalogue that a full import keeps while it empties and refills the tables: made after the
// tables are open and before anything is erased, put back when the run ends incomplete, removed when it ends
// complete. While it is held the run's marker (import_run_marker.h) names it, so that a run that ends
// mid-way (killed, crashed) has it put back at the next start (import_recovery.h). GUI thread only.
#pragma once

#include <chrono>
#include <filesystem>

#include "common/dataservice/import/import_run_marker.h"
#include "common/prompter.h"
#include "platform/tree_copy.h"

namespace common::dataservice {

// The files a full import empties, erases or resets, in the data folder: the ten import tables, GHKZ.DBF,
// VORLAUF.DBF and History.DBF, each with its memo file. Only those present are copied.
class ImportSafetyCopy {
 public:
  // Copies the present files of dataFolder (table names and memo files found without regard to case) into
  // a new subfolder "Import_Sicherung_yyyymmdd_hhmmss/" of now (a further "_2", "_3" ... when that name is
  // taken), then puts the run's marker naming it into dataFolder. False when the folder cannot be made, a
  // file cannot be copied or the marker cannot be made (one is there already): the folder is removed again
  // and no copy is held. hooks.copyFile replaces the file copy (tests break it).
  bool make(const std::filesystem::path& dataFolder, std::chrono::system_clock::time_point now,
            const platform::CopyHooks& hooks = {});

  // After the run has closed its tables. Incomplete: the copied files go back into the data folder,
  // replacing what the run left, and marker and folder are removed; when a file cannot be put back the copy
  // engine's box "Fehler" is shown and folder and marker stay (the next start tries again). Complete: marker
  // and folder are removed. Nothing without a copy. True unless putting back failed.
  bool finish(Prompter& owner, bool incomplete, const platform::CopyHooks& hooks = {});

  bool made() const { return !m_folder.empty(); }
  const std::filesystem::path& folder() const { return m_folder; }

 private:
  std::filesystem::path m_dataFolder;
  std::filesystem::path m_folder;  // empty while no copy is held
  ImportRunMarker m_marker;
};

}  // namespace common::dataservice
