/*
 * Starts a program with posix_spawnp: the argument vector, the file actions and the attributes are
 * prepared first, and a detached thread then waits for the child. The caller gets the start error
 * directly, while the child's exit status is dropped.
 */
#include "platform/process_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

int startDetachedProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder) {
  const std::string file = program.string();
  if (file.empty()) return ENOENT;
  std::vector<char*> argv;
  // The vector only borrows these pointers; file and arguments must stay alive and unchanged until
  // posix_spawnp returns.
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (int error = posix_spawn_file_actions_init(&actions)) return error;
  if (int error = posix_spawnattr_init(&attributes)) {
    posix_spawn_file_actions_destroy(&actions);
    return error;
  }
  // From here on each step runs only while error is 0, so the first failure is the one returned
  // and both spawn objects are still destroyed below.
  int error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!error && !folder.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (!error) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // glibc reports a failed chdir or exec of the child here, as the errno of that step.
  if (!error) error = posix_spawnp(&pid, file.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error) return error;

  std::thread([pid] {
    int status = 0;
    // A signal may interrupt the wait, which is then repeated; any other failure ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

}  // namespace platform
