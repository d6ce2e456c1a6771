/*
 * Asks for screenshot names in a temporary folder and creates each named file before asking again,
 * so the suffix is seen to follow from what is already on disk.
 */
#include "app/ScreenshotName.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

// Two F12 presses in one second keep both pictures; the name carries the local time.
TEST(ScreenshotName, PressesWithinOneSecondGetNamesOfTheirOwn) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gm_screenshot_name_test";
  // A picture left by an interrupted run could already hold a name and shift the expected
  // suffixes.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::string expected[] = {"gravelmoor-" + std::string(stamp) + ".png", "gravelmoor-" + std::string(stamp) + "-2.png",
                                  "gravelmoor-" + std::string(stamp) + "-3.png"};
  for (const std::string& name : expected) {
    const std::filesystem::path path = app::ScreenshotName::Next(folder, now);
    EXPECT_EQ(path, folder / name);
    std::ofstream(path) << "taken";
  }
  // One second later the stamp differs, so the old one must not appear in the name.
  EXPECT_EQ(app::ScreenshotName::Next(folder, now + 1).filename().string().find(stamp), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
