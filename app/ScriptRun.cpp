#include <cstdio>

#include "app/Runs.h"

namespace app {

int RunScript(const Options&) {
  std::fprintf(stderr, "gravelmoor: this build cannot run scripts yet\n");
  return 2;
}

int RunReplay(const Options&) {
  std::fprintf(stderr, "gravelmoor: this build cannot replay yet\n");
  return 2;
}

}  // namespace app
