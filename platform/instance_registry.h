// Which programs of the family are running: each running program holds a lock file in the user's runtime
// folder that carries its main window's caption. A file whose lock is held belongs to a running program;
// a file nobody holds is left over from a program that ended without tidying up and is removed.
//
// Safe across processes: the lock is an open-file-description lock (F_OFD_SETLK) that the kernel drops when
// the holder dies. Within one process each registry object is one "program". Not thread-safe.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct RunningInstance {
  long id = 0;          // never 0 for a running instance: the holder's process id
  std::string caption;  // as published, untrimmed
};

class InstanceRegistry {
 public:
  // The folder is created (mode 0700) on the first publish; an existing one is used only when it is this
  // user's own real folder (ensurePrivateFolder), else publish fails.
  explicit InstanceRegistry(std::filesystem::path folder);
  ~InstanceRegistry();
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;

  // $QOR_RUNTIME_DIR when set, else $XDG_RUNTIME_DIR/qor, else the system temp folder + "qor-runtime-<uid>".
  static std::filesystem::path defaultFolder();

  // Creates this program's lock file on the first call and holds its lock; later calls replace the caption.
  // False when the folder or file cannot be made (the program then runs unseen by the others).
  bool publish(const std::string& caption);

  // Removes this program's file and drops its lock. Also done by the destructor.
  void withdraw();

  // Hands this program's place to a successor that start launches (the edition switch): the lock file is
  // withdrawn first, so the successor's single-instance check does not find this program while it ends.
  // When start answers false the caption last published is published again. Returns what start answered.
  bool handOver(const std::function<bool()>& start);

  // Every held lock file of the folder, this program's own included, in the order of the file names.
  // Files nobody holds are erased on the way. None when the folder is not this user's own.
  std::vector<RunningInstance> running() const;

  const std::filesystem::path& folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_file;
  int m_fd = -1;
  std::string m_caption;
};

}  // namespace platform
