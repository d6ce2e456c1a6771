#pragma once
// The calling thread's processor time in seconds: on a shared machine the wall clock also counts
// other programs.
#include <ctime>

namespace benchsupport {

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

}  // namespace benchsupport
