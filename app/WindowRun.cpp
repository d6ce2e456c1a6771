#include <cstdio>

#include "app/Runs.h"

namespace app {

int RunWindow(const Options&) {
  std::fprintf(stderr, "gravelmoor: this build has no window yet; run with --headless\n");
  return 2;
}

}  // namespace app
