#pragma once
// CommandParser: checks one script line against the command set and turns it into a Command.
// Every fault that can be seen without running the game is reported here, with the word.
#include <optional>
#include <vector>

#include "automation/text/Command.h"
#include "automation/text/Script.h"

namespace automation {

struct CommandResult {
  Command command;
  std::optional<TextError> error;
};

class CommandParser {
 public:
  static constexpr double kCanvasWidth = 1080;
  static constexpr double kCanvasHeight = 1920;
  static constexpr double kDefaultWithin = 60;
  static constexpr long long kMaxRepeat = 1000000;

  static CommandResult Parse(const ScriptLine& line);
  // Pairs every repeat with its end (nested blocks allowed) and records the partners; the
  // fault names the line of a repeat left open or an end without its repeat.
  static std::optional<TextError> MatchBlocks(std::vector<Command>& commands);
  // Parses "Class", "Class[i]", "Class.Member" or "Class[i].Member"; false if it is not one.
  static bool ParseInstance(const std::string& word, bool wantMember, InstanceName& out);
};

}  // namespace automation
