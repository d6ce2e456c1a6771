#pragma once
// Script: an automation script split into lines of words. One command per line, `#` starts a
// comment, "double quotes" make one word (\" and \\ inside them). A quote inside a word, as in
// log.count("Level start"), keeps the quoted part in that word, spaces and all.
// Parsing is pure text work, so it can be fuzzed alone; it stops at the first fault.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct Word {
  std::string text;     // a quoted word without its quotes, else as written
  bool quoted = false;  // the whole word was one quoted text
  std::size_t begin = 0;  // offsets in the line
  std::size_t end = 0;
};

struct ScriptLine {
  int number = 0;    // 1-based line in the file
  std::string text;  // the line without its comment
  std::vector<Word> words;
};

// A fault in a text the automation reads. `line` 0 means the file as a whole.
struct TextError {
  int line = 0;
  std::string word;
  std::string message;
};

class Script {
 public:
  static constexpr std::size_t kMaxLineLength = 64 * 1024;
  static constexpr std::size_t kMaxSize = 16 * 1024 * 1024;

  static Script Parse(std::string_view text);

  std::vector<ScriptLine> lines;  // only lines with at least one word
  std::optional<TextError> error;
};

// Checks that `text` is UTF-8 text without control bytes other than tab, CR and LF. On a fault
// returns its message and sets `line` (1-based).
std::optional<std::string> CheckIsText(std::string_view text, int& line);

// Splits a text into its lines, CR LF or LF, without the line ends.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace automation
