// Fuzzes the script reader: any bytes must split into lines and words or give a located error,
// and every line must parse into a command or give an error naming a word of that line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  for (const automation::ScriptLine& line : script.lines) {
    if (line.number <= previous || line.words.empty()) std::abort();
    previous = line.number;
    for (const automation::Word& word : line.words)
      if (word.begin > word.end || word.end > line.text.size()) std::abort();
    const automation::CommandResult result = automation::CommandParser::Parse(line);
    if (result.error && (result.error->message.empty() || result.error->line != line.number)) std::abort();
  }
  return 0;
}
