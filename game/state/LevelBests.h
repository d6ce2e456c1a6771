#pragma once
// LevelBests: each level's best figure of each statistic, in the preference store under
// "best-<stat>-<level>" (absent until the level was first played to its end). Counts keep their
// highest; the time and the energy of a won level keep their lowest, and only wins set them.
//
//   const LevelBests::Result r = LevelBests::Record("guards", 3, 41, LevelBests::Better::More);  // "best-guards-3"
#include <string>
#include <string_view>

namespace VellTemplate {

class LevelBests {
 public:
  enum class Better { More, Less };
  struct Result {
    int best = 0;
    bool isNew = false;  // this figure set it (the first of the level, or better than the old)
  };

  static std::string Key(std::string_view stat, int level);
  // The saved best, or -1 when there is none (a damaged negative one counts as none).
  static int Best(std::string_view stat, int level);
  // Keeps the better of `value` and the saved best and returns it; saving waits for the caller.
  static Result Record(std::string_view stat, int level, int value, Better better);
};

}  // namespace VellTemplate
