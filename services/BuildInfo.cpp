#include "services/BuildInfo.h"

#include "BuildVersion.h"  // generated in the build tree by cmake/WriteVersion.cmake

std::string_view BuildInfo::Version() { return GM_BUILD_VERSION; }
std::string_view BuildInfo::Commit() { return GM_BUILD_COMMIT; }

std::string BuildInfo::Describe() {
  return "gravelmoor " + std::string(Version()) + " (commit " + std::string(Commit()) + ")";
}
