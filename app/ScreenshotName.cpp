#include "app/ScreenshotName.h"

#include <system_error>

namespace app {
namespace {
constexpr int kMostPerSecond = 10000;  // past this many in one second, the last name is reused
}  // namespace

std::filesystem::path ScreenshotName::Next(const std::filesystem::path& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("gravelmoor-") + stamp;
  std::filesystem::path path = folder / (base + ".png");
  std::error_code error;
  for (int n = 2; n <= kMostPerSecond && std::filesystem::exists(path, error); ++n)
    path = folder / (base + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace app
