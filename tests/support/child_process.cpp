/*
 * Two pipes join parent and child: one brings back the step's result as a single byte, the other
 * keeps the child waiting until release() closes it.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ChildProcess::ChildProcess(const std::function<bool()>& step) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  m_pid = fork();
  if (m_pid == 0) {
    // If the child kept this write end open, its read below would not see the end of the pipe.
    close(toChild[1]);
    close(fromChild[0]);
    const char ok = step() ? 1 : 0;
    (void)!write(fromChild[1], &ok, 1);
    char release;
    (void)!read(toChild[0], &release, 1);  // returns when the parent writes or closes its end
    _exit(ok ? 0 : 1);
  }
  close(toChild[0]);
  close(fromChild[1]);
  m_toChild = toChild[1];
  char ok = 0;
  if (m_pid > 0 && read(fromChild[0], &ok, 1) == 1) m_ready = ok == 1;
  close(fromChild[0]);
}

ChildProcess::~ChildProcess() { release(); }

void ChildProcess::release() {
  if (m_toChild >= 0) {
    // Has to precede waitpid, or both processes would wait for each other.
    close(m_toChild);
    m_toChild = -1;
  }
  if (m_pid > 0) {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
}

}  // namespace testing_support
