#pragma once
// MetEnemies: the enemy kinds the player has faced, one preference each ("met-<kind>", the
// kind's key in lower case with dashes for spaces: "met-darth-vader"). A kind is met when a
// level that brings it starts; the almanac opens its entry from then on.
#include <string>
#include <string_view>

namespace VellTemplate {

class MetEnemies {
 public:
  static std::string Key(std::string_view kind);
  static bool IsMet(std::string_view kind);
  // Marks the kind met; true when it was not before. Saving waits for the caller.
  static bool Meet(std::string_view kind);
};

}  // namespace VellTemplate
