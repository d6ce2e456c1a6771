// Fuzzes the script reader: any bytes must split into lines and words or give a located error,
// every line must parse into a command or give an error naming a word of that line, and the
// repeat blocks of a script whose lines all parse must pair up or name the line at fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "automation/text/CommandParser.h"
#include "automation/text/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const automation::Script script = automation::Script::Parse(text);
  if (script.error) {
    if (script.error->message.empty() || script.error->line < 0) std::abort();
    return 0;
  }
  int previous = 0;
  std::vector<automation::Command> commands;
  for (const automation::ScriptLine& line : script.lines) {
    if (line.number <= previous || line.words.empty()) std::abort();
    previous = line.number;
    for (const automation::Word& word : line.words)
      if (word.begin > word.end || word.end > line.text.size()) std::abort();
    const automation::CommandResult result = automation::CommandParser::Parse(line);
    if (result.error && (result.error->message.empty() || result.error->line != line.number)) std::abort();
    if (!result.error) commands.push_back(result.command);
  }
  if (commands.size() != script.lines.size()) return 0;
  if (auto unmatched = automation::CommandParser::MatchBlocks(commands)) {
    if (unmatched->line < 1 || unmatched->line > previous) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const automation::Command& c = commands[i];
    const bool block = c.kind == automation::CommandKind::Repeat || c.kind == automation::CommandKind::End;
    if (block && (c.partner >= commands.size() || commands[c.partner].partner != i)) std::abort();
  }
  return 0;
}
