/*
 * Lets programs find each other through files whose lock shows that the owner is alive. publish
 * creates, locks and fills such a file and keeps its descriptor in m_fd; that open descriptor
 * holds the lock, and an m_fd below 0 means nothing is published. running probes the locks of the
 * files in the same folder, lists the held ones and erases the others. handOver withdraws, calls
 * start and, if that fails, publishes the stored caption again.
 */
#include "platform/instance_registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/temp_folder.h"

namespace platform {
namespace {

constexpr const char* kSuffix = ".lock";

flock wholeFile(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // Length 0 reaches to the end of the file however far it grows, so a longer caption stays inside
  // the locked range.
  lock.l_len = 0;
  return lock;
}

bool writeAll(int fd, const std::string& text) {
  // Truncating first keeps the tail of a longer old caption from surviving behind a shorter one.
  if (ftruncate(fd, 0) != 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string readAll(int fd) {
  std::string text;
  char buffer[1024];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

// The id is the part of "instance-<pid>-<n>.lock" between the first and second dash.
long idFromName(const std::string& name) {
  const auto first = name.find('-');
  if (first == std::string::npos) return 0;
  // strtol stops at the second dash: "instance-1234-000001.lock" gives 1234.
  return std::strtol(name.c_str() + first + 1, nullptr, 10);
}

}  // namespace

InstanceRegistry::InstanceRegistry(std::filesystem::path folder) : m_folder(std::move(folder)) {}

InstanceRegistry::~InstanceRegistry() { withdraw(); }

std::filesystem::path InstanceRegistry::defaultFolder() {
  if (const char* own = std::getenv("QOR_RUNTIME_DIR"); own && *own) return own;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::filesystem::path(runtime) / "qor";
  }
  std::error_code error;
  auto temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  return temp / ("qor-runtime-" + std::to_string(getuid()));
}

bool InstanceRegistry::publish(const std::string& caption) {
  m_caption = caption;
  if (m_fd >= 0) return writeAll(m_fd, caption);

  // Only a folder of this user's own that nobody else may enter: in a shared temp folder another user could
  // have made it first.
  std::error_code error;
  if (!ensurePrivateFolder(m_folder, error)) return false;

  // The file is made and locked under a name the readers skip, then renamed: a reader never finds an
  // unlocked file of a starting program and so never erases one.
  static std::atomic<int> counter{0};
  // The counter is shared by the whole process, so two registry objects under one process id get
  // different file names.
  char number[16];
  std::snprintf(number, sizeof number, "%06d", ++counter);
  const std::string stem = "instance-" + std::to_string(getpid()) + "-" + number;
  const auto staging = m_folder / (stem + ".new");
  const int fd = ::open(staging.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  flock lock = wholeFile(F_WRLCK);
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0 || !writeAll(fd, caption)) {
    ::close(fd);
    ::unlink(staging.c_str());
    return false;
  }
  // The lock belongs to the open file, not to its name, so it stays held through the rename.
  const auto file = m_folder / (stem + kSuffix);
  if (::rename(staging.c_str(), file.c_str()) != 0) {
    ::close(fd);
    ::unlink(staging.c_str());
    return false;
  }
  m_fd = fd;
  m_file = file;
  return true;
}

// The name is removed while the lock is still held, so that running does not meet the file
// unlocked. m_caption stays, because handOver may need it.
void InstanceRegistry::withdraw() {
  if (m_fd < 0) return;
  ::unlink(m_file.c_str());
  ::close(m_fd);
  m_fd = -1;
  m_file.clear();
}

bool InstanceRegistry::handOver(const std::function<bool()>& start) {
  // Read before withdraw, which resets m_fd; a program that was not published stays so when start
  // fails.
  const bool published = m_fd >= 0;
  withdraw();
  if (start()) return true;
  if (published) publish(m_caption);
  return false;
}

std::vector<RunningInstance> InstanceRegistry::running() const {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!ensurePrivateFolder(m_folder, error)) return {};  // another user's files are no programs of ours
  for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == kSuffix) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());

  std::vector<RunningInstance> result;
  for (const auto& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    flock probe = wholeFile(F_WRLCK);
    // F_OFD_GETLK only asks whether a write lock would fit and sets l_type to F_UNLCK if so. The
    // open above has its own file description, so this program's own lock counts as held too.
    const bool held = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    if (held) {
      result.push_back({idFromName(file.filename().string()), readAll(fd)});
    } else {
      ::unlink(file.c_str());
    }
    ::close(fd);
  }
  return result;
}

}  // namespace platform
