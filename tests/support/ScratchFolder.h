#pragma once
// A new, empty folder under the system's temporary folder, named gm-NAME-XXXXXX; empty on failure.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path MakeScratchFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("gm-" + name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace testsupport
