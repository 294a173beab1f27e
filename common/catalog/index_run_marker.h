// The marker of a run that writes the catalogue tables without their standard index files (an import): the
// file "nachindex.dat" in the data folder, there from before the run's first write until its re-index has
// finished. A live run holds it under a shared lock; a marker that no live run holds was left by a run that
// ended before its re-index (killed, crashed, the re-index failed), so the indexes are behind their tables
// and the start-up check re-indexes them (repairAfterCutOffRun).
// GUI thread only; several programs on one data folder may hold the marker at once.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/prompter.h"
#include "platform/file_handle.h"

namespace common::catalog {

inline constexpr const char* kIndexRunMarker = "nachindex.dat";

class IndexRunMarker {
 public:
  // Puts the marker into folder (or takes part in one there) and holds it. False when it cannot be made;
  // error tells why.
  bool begin(const std::filesystem::path& folder, int& error);
  bool begun() const { return m_file.isOpen(); }
  // The run's re-index has finished: the marker goes unless another live run holds it too.
  void reindexed();

 private:
  std::filesystem::path m_path;
  platform::FileHandle m_file;
};

// The start-up's look for a marker no live run holds: when there is one, REINDEX of all tables without
// question, and the marker goes when the re-index succeeded (else it stays for the next start). Returns
// whether such a marker was there.
bool repairAfterCutOffRun(Prompter& owner, Context& context);

}  // namespace common::catalog
