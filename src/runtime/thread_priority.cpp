#include "runtime/thread_priority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace keno::rt {

bool RunInBackground() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // On Linux both settings belong to one thread: 0 and the thread's own id name it, where the
  // process id would name the main thread, which draws the frames.
  sched_param param{};
  const bool batch = sched_setscheduler(0, SCHED_BATCH, &param) == 0;
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  // A thread already nicer than that (a whole game started under nice) stays so.
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, thread);
  const bool nice = (errno == 0 && now >= kBackgroundNice) ||
                    setpriority(PRIO_PROCESS, thread, kBackgroundNice) == 0;
  return batch && nice;
#else
  return false;
#endif
}

}  // namespace keno::rt
