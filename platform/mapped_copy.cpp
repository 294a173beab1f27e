#include "platform/mapped_copy.h"

#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

thread_local sigjmp_buf* t_guard = nullptr;
struct sigaction g_before {};

void onBusError(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* guard = t_guard) {
    t_guard = nullptr;
    siglongjmp(*guard, 1);
  }
  // Not a guarded copy: what would have happened without us.
  if ((g_before.sa_flags & SA_SIGINFO) != 0 && g_before.sa_sigaction) {
    g_before.sa_sigaction(signal, info, context);
  } else if (g_before.sa_handler != SIG_IGN && g_before.sa_handler != SIG_DFL && g_before.sa_handler) {
    g_before.sa_handler(signal);
  } else {
    // The faulting access runs again on return and ends the process by the default action.
    ::signal(SIGBUS, SIG_DFL);
  }
}

void installHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    // SA_NODEFER: the jump out of the handler leaves SIGBUS unblocked without restoring the signal mask.
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_before);
  });
}

}  // namespace

bool copyMapped(void* to, const void* from, std::size_t size) {
  installHandler();
  sigjmp_buf guard;
  if (sigsetjmp(guard, 0) != 0) return false;
  t_guard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_guard = nullptr;
  return true;
}

}  // namespace platform
