// Log lines given as a format and its arguments, and lines given as they are.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, AFormatAndItsArgumentsMakeOneLineAtTheirLevel) {
  Log::SetEcho(false);
  Log::Clear();
  const std::string name = "Ditch 3";
  Log::Warning("{} on \"{}\": radius {:.2f} must be positive", "SphereCollider", name, -0.25);
  Log::Error("{1} before {0}", "second", "first");
  Log::Info("{} of {}", 2, 5u);
  const std::vector<engine::LogLine>& lines = Log::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[0].text, "SphereCollider on \"Ditch 3\": radius -0.25 must be positive");
  EXPECT_EQ(lines[1].level, LogLevel::Error);
  EXPECT_EQ(lines[1].text, "first before second");
  EXPECT_EQ(lines[2].level, LogLevel::Info);
  EXPECT_EQ(lines[2].text, "2 of 5");
}

// A text that only happens to hold braces (a player's name, a file's line) is not a format.
TEST(Log, TextWithoutArgumentsIsWrittenAsItIs) {
  Log::SetEcho(false);
  Log::Clear();
  const std::string fromOutside = "level {0} {:x";
  Log::Warning(fromOutside);
  Log::Warning("a {} left alone");
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0].text, "level {0} {:x");
  EXPECT_EQ(Log::Lines()[1].text, "a {} left alone");
}

}  // namespace
