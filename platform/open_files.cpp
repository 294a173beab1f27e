/*
 * Finds the holders of a file by comparing it with the link targets in the fd folder of each
 * process the user owns, then by looking for office lock files beside it. The process numbers are
 * collected and sorted first, so the holders come out in that order, with lock files last.
 * Processes come and go meanwhile, so a failure at one of them only skips it.
 */
#include "platform/open_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool ownedByUs(const fs::path& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && info.st_uid == ::getuid();
}

std::string programName(const fs::path& process) {
  std::ifstream in(process / "comm");
  std::string name;
  std::getline(in, name);
  return name;
}

std::vector<long> processIds(const fs::path& procRoot) {
  std::vector<long> ids;
  std::error_code ec;
  for (fs::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Names such as "self" or "meminfo" are passed over, so std::stol is given digits only.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    ids.push_back(std::stol(name));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

OpenFileSearch findOpenFile(const fs::path& file, const fs::path& procRoot) {
  OpenFileSearch search;
  const bool bare = !file.has_parent_path();
  std::error_code ec;
  // The fd links hold resolved absolute paths, so a relative path or one through a symbolic link
  // must be resolved before the comparison below can match.
  const fs::path wanted = bare ? file : fs::weakly_canonical(file, ec);
  const long self = static_cast<long>(::getpid());
  for (const long id : processIds(procRoot)) {
    const fs::path process = procRoot / std::to_string(id);
    if (id == self || !ownedByUs(process)) continue;
    ++search.processes;
    // A process that has ended since the listing, or whose fd folder cannot be read, sets ec and
    // ends this loop at once; it still counts in processes.
    for (fs::directory_iterator it(process / "fd", ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code linkError;
      const fs::path target = fs::read_symlink(it->path(), linkError);
      if (linkError) continue;
      const bool match = bare ? target.filename() == wanted : target == wanted;
      if (match) {
        search.holders.push_back({id, programName(process), target});
        // One entry per process is enough, even when it has the file open through several
        // descriptors.
        break;
      }
    }
    ec.clear();
  }
  if (!bare) {
    const std::string name = wanted.filename().string();
    const struct {
      const char* program;
      std::string lock;
    } locks[] = {{"LibreOffice", ".~lock." + name + "#"}, {"Microsoft Office", "~$" + name}};
    for (const auto& lock : locks) {
      const fs::path lockFile = wanted.parent_path() / lock.lock;
      if (fs::is_regular_file(lockFile, ec)) search.holders.push_back({0, lock.program, lockFile});
    }
  }
  return search;
}

}  // namespace platform
