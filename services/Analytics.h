#pragma once
// Analytics: the game's events. The standard level events carry the level number as text under
// the standard level parameter; named events carry one integer parameter ("Level" in this game).
//
//   Analytics::LogLevelStart(level);
//   Analytics::LogEvent("Ditch", "Level", level);
//
// Events go to the installed backend, by default a LocalAnalytics. While collection is switched
// off they are dropped. Logging is for the game loop; the collection switch may be flipped from
// any thread (the service's start-up callback does).
#include <memory>
#include <string_view>

#include "services/AnalyticsBackend.h"

class Analytics {
 public:
  static constexpr std::string_view kLevelStartEvent = "level_start";
  static constexpr std::string_view kLevelEndEvent = "level_end";
  static constexpr std::string_view kLevelUpEvent = "level_up";
  static constexpr std::string_view kLevelParameter = "level";

  static void LogLevelStart(int level);
  static void LogLevelEnd(int level);
  static void LogLevelUp(int level);
  static void LogEvent(std::string_view name, std::string_view parameter, int value);

  static void SetCollectionEnabled(bool enabled);
  static bool CollectionEnabled();

  // The backend in use, made (a LocalAnalytics) on first use.
  static AnalyticsBackend& Backend();
  // Null goes back to a fresh local backend.
  static void SetBackend(std::unique_ptr<AnalyticsBackend> backend);

 private:
  static void Send(AnalyticsEvent event);
};
