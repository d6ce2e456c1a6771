#pragma once
// ScreenshotName: the file an F12 press writes, named by the local time to the second; a second
// press within the same second gets "-2", "-3", ... rather than overwriting the first.
#include <ctime>
#include <filesystem>
#include <string>

namespace app {

class ScreenshotName {
 public:
  // "gravelmoor-YYYYMMDD-HHMMSS.png" in `folder`, or the first numbered name not taken there.
  static std::filesystem::path Next(const std::filesystem::path& folder, std::time_t now);
};

}  // namespace app
