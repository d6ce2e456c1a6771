/*
 * Turns one script line, already split into words, into a Command or into the first error found in
 * it. Parse hands the line to a LineParser, which looks up the first word in a table, sets the
 * command's kind and runs the handler that checks the other words and fills in the fields.
 * Expressions are not rebuilt from words but cut out of the line's text by offset and passed to
 * ExpressionParser. MatchBlocks is a second pass over the whole list of commands, since a repeat
 * and its end stand on different lines.
 */
#include "automation/text/CommandParser.h"

#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "automation/text/ExpressionParser.h"
#include "automation/text/ValueText.h"
#include "engine/platform/Input.h"

namespace automation {
namespace {

// The whole text must be the number: "12x", " 12" and "+12" all fail, as does a value too large
// for long long. A value outside min to max is still written to `out`, so callers may use it only
// after a true result.
bool ParseInteger(const std::string& text, long long min, long long max, long long& out) {
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), last, out);
  return ec == std::errc() && ptr == last && out >= min && out <= max;
}

// Reads the text as an unquoted call argument, so numbers are written the same way in every
// command. `out` is left alone when the text is not a number.
bool ParseNumber(const std::string& text, double& out) {
  const engine::Value v = ArgumentValue(text, false);
  if (!std::holds_alternative<double>(v)) return false;
  out = std::get<double>(v);
  return true;
}

bool IsName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // Bytes from 0x80 up are the parts of non-ASCII UTF-8 letters and are let through. The cast
    // matters where char is signed, as such bytes would otherwise compare as negative.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    static_cast<unsigned char>(c) >= 0x80;
    if (!ok) return false;
  }
  // A digit may follow but not lead: Enemy2 is a name, 2Enemy is not.
  return !(text[0] >= '0' && text[0] <= '9');
}

// Parses a single line and is used once, since Run moves the result out. Handlers return nothing:
// they fill in the command or record an error, and the caller tells the two apart by whether the
// result's error is set.
class LineParser {
 public:
  explicit LineParser(const ScriptLine& line) : _line(line), _words(line.words) {
    _result.command.line = line.number;
    _result.command.text = line.text;
  }

  CommandResult Run() {
    using Handler = void (LineParser::*)();
    // Commands that share a handler, such as press and move, differ only in the kind given here.
    // For pref the kind is a starting value that its handler replaces for setf and clear.
    static const std::map<std::string, std::pair<CommandKind, Handler>, std::less<>> kCommands = {
        {"seed", {CommandKind::Seed, &LineParser::Seed}},
        {"pref", {CommandKind::PrefSet, &LineParser::Pref}},
        {"boot", {CommandKind::Boot, &LineParser::Boot}},
        {"frames", {CommandKind::Frames, &LineParser::Frames}},
        {"wait", {CommandKind::Wait, &LineParser::Wait}},
        {"until", {CommandKind::Until, &LineParser::Until}},
        {"click", {CommandKind::Click, &LineParser::Click}},
        {"press", {CommandKind::Press, &LineParser::CanvasPoint}},
        {"move", {CommandKind::Move, &LineParser::CanvasPoint}},
        {"release", {CommandKind::Release, &LineParser::NoArguments}},
        {"press-world", {CommandKind::PressWorld, &LineParser::WorldPoint}},
        {"move-world", {CommandKind::MoveWorld, &LineParser::WorldPoint}},
        {"key", {CommandKind::Key, &LineParser::KeyName}},
        {"call", {CommandKind::Call, &LineParser::Call}},
        {"expect", {CommandKind::Expect, &LineParser::ExpressionRest}},
        {"print", {CommandKind::Print, &LineParser::ExpressionRest}},
        {"dump", {CommandKind::Dump, &LineParser::Dump}},
        {"screenshot", {CommandKind::Screenshot, &LineParser::Screenshot}},
        {"repeat", {CommandKind::Repeat, &LineParser::Repeat}},
        {"end", {CommandKind::End, &LineParser::NoArguments}},
    };
    // Needs at least one word, which Parse checks before it calls Run.
    const Word& first = _words.front();
    // A quoted first word is refused even if it spells a command.
    auto found = first.quoted ? kCommands.end() : kCommands.find(first.text);
    if (found == kCommands.end()) return Fail(first.text, "unknown command \"" + first.text + "\"");
    // Set before the handler runs, because Pref overwrites it; the other order would undo that.
    _result.command.kind = found->second.first;
    (this->*found->second.second)();
    return std::move(_result);
  }

 private:
  Command& C() { return _result.command; }
  const std::string& CommandName() const { return _words.front().text; }

  // Only the first error is kept, so a later one cannot hide the word that caused the trouble.
  CommandResult Fail(const std::string& word, std::string message) {
    if (!_result.error) _result.error = TextError{_line.number, word, std::move(message)};
    return _result;
  }
  void Error(const std::string& word, std::string message) { Fail(word, std::move(message)); }

  // Counts the words after the command name. With too many, the first surplus word is blamed:
  // "seed 1 2" allows one, so the error points at _words[2], the "2". With too few there is no
  // such word, and the command name is blamed instead.
  bool Arity(std::size_t min, std::size_t max, const char* usage) {
    const std::size_t n = _words.size() - 1;
    if (n >= min && n <= max) return true;
    const std::string word = n > max ? _words[max + 1].text : CommandName();
    Error(word, fmt::format("{} {}: usage is \"{}\"", CommandName(),
                            n > max ? "has too many words" : "is missing a word", usage));
    return false;
  }

  void Seed() {
    if (!Arity(1, 1, "seed N")) return;
    long long n;
    if (!ParseInteger(_words[1].text, 0, 4294967295LL, n))
      return Error(_words[1].text, "seed needs a whole number from 0 to 4294967295, not \"" + _words[1].text + "\"");
    C().count = n;
  }

  void Pref() {
    if (_words.size() < 2) return Error("pref", "pref needs set, setf or clear");
    const std::string& verb = _words[1].text;
    if (verb == "clear") {
      C().kind = CommandKind::PrefClear;
      if (_words.size() > 2) Error(_words[2].text, "pref clear takes no more words");
      return;
    }
    if (verb != "set" && verb != "setf") return Error(verb, "pref needs set, setf or clear, not \"" + verb + "\"");
    const bool isFloat = verb == "setf";
    C().kind = isFloat ? CommandKind::PrefSetFloat : CommandKind::PrefSet;
    // Four words are pref, the verb, the key and the value.
    if (_words.size() != 4) return Error(verb, isFloat ? "usage is \"pref setf KEY FLOAT\"" : "usage is \"pref set KEY INT\"");
    C().name = _words[2].text;
    if (C().name.empty()) return Error(_words[2].text, "a preference key cannot be empty");
    const std::string& value = _words[3].text;
    long long n;
    // `n` is filled only for set; setf skips this check and parses straight into the command's
    // number below. A double holds every 32-bit integer exactly, so the conversion loses nothing.
    if (!isFloat && !ParseInteger(value, -2147483648LL, 2147483647LL, n))
      return Error(value, "pref set needs a whole number (32 bits), not \"" + value + "\"");
    if (!isFloat) C().number = static_cast<double>(n);
    if (isFloat && !ParseNumber(value, C().number)) return Error(value, "pref setf needs a number, not \"" + value + "\"");
  }

  void Boot() {
    if (!Arity(0, 1, "boot [game]")) return;
    if (_words.size() == 2 && _words[1].text != "game")
      return Error(_words[1].text, "boot takes only the word game, not \"" + _words[1].text + "\"");
    C().bootGame = _words.size() == 2;
  }

  void Frames() {
    if (!Arity(1, 1, "frames N")) return;
    long long n;
    if (!ParseInteger(_words[1].text, 0, 1000000000000000LL, n))
      return Error(_words[1].text, "frames needs a whole number of 0 or more, not \"" + _words[1].text + "\"");
    C().count = n;
  }

  bool Seconds(const Word& word, bool allowZero, double& out) {
    // Written as comparisons that must hold, so a NaN fails them and infinity fails the upper
    // limit. Zero passes for wait but not for the timeout of until.
    if (ParseNumber(word.text, out) && (out > 0 || (allowZero && out == 0)) && out <= 1e9) return true;
    Error(word.text, fmt::format("{} seconds must be a number {} 0, not \"{}\"", CommandName(), allowZero ? "of at least" : "above",
                                 word.text));
    return false;
  }

  void Wait() {
    if (Arity(1, 1, "wait SECONDS")) Seconds(_words[1], true, C().number);
  }

  void Until() {
    if (_words.size() < 2) return Error("until", "until needs an expression");
    std::size_t end = _line.text.size();
    C().number = CommandParser::kDefaultWithin;
    const std::size_t n = _words.size();
    // Four words is the least that leaves an expression between until and within. For "until A.b >
    // 3 within 5" the word before the last is within, so the limit becomes 5 and the expression
    // ends where within begins, giving "A.b > 3 ". A quoted "within" stays part of the expression.
    if (n >= 4 && !_words[n - 2].quoted && _words[n - 2].text == "within") {
      if (!Seconds(_words[n - 1], false, C().number)) return;
      end = _words[n - 2].begin;
    }
    ParseExpression(_words[1].begin, end);
  }

  void ExpressionRest() {
    if (_words.size() < 2) return Error(CommandName(), CommandName() + " needs an expression");
    ParseExpression(_words[1].begin, _line.text.size());
  }

  // `begin` and `end` are offsets into the line's text, not word numbers. Cutting from the text
  // keeps quotes and spacing as they were written.
  void ParseExpression(std::size_t begin, std::size_t end) {
    ExpressionResult parsed = ExpressionParser::Parse(std::string_view(_line.text).substr(begin, end - begin));
    if (!parsed.expression) return Error(parsed.word, "bad expression: " + parsed.error + " at \"" + parsed.word + "\"");
    C().expression = std::move(*parsed.expression);
  }

  void Click() {
    if (!Arity(1, 1, "click NAME")) return;
    C().name = _words[1].text;
  }

  // Reads words 1 and 2, so the caller must have checked that both exist. `x` and `y` are written
  // only once both numbers are good.
  bool Point(float& x, float& y) {
    double values[2];
    for (int i = 0; i < 2; ++i) {
      const std::string& word = _words[i + 1].text;
      if (!ParseNumber(word, values[i]) || std::abs(values[i]) > 1e7) {
        Error(word, CommandName() + " needs two numbers, not \"" + word + "\"");
        return false;
      }
    }
    x = static_cast<float>(values[0]);
    y = static_cast<float>(values[1]);
    return true;
  }

  // The range test runs only after both numbers have parsed. Points on the border count as inside.
  void CanvasPoint() {
    if (!Arity(2, 2, "press X Y") || !Point(C().x, C().y)) return;
    if (C().x < 0 || C().x > CommandParser::kCanvasWidth || C().y < 0 || C().y > CommandParser::kCanvasHeight)
      Error(_words[1].text, fmt::format("{}: the point ({}, {}) is outside the 1080 x 1920 canvas", CommandName(),
                                        _words[1].text, _words[2].text));
  }

  // The command name doubles as its usage text, as nothing may follow it.
  void NoArguments() { Arity(0, 0, CommandName().c_str()); }

  void WorldPoint() {
    if (!Arity(1, 2, "press-world X Z or press-world Class[i]")) return;
    // The word count picks the form: three words are ground coordinates, with Z stored in the
    // command's y, and two words name a component. Point records its own error, so its result
    // needs no check here.
    if (_words.size() == 3) {
      Point(C().x, C().y);
      return;
    }
    C().atInstance = true;
    // A member is not wanted here, so Enemy[2] passes and Enemy[2].Hit is refused.
    if (!CommandParser::ParseInstance(_words[1].text, false, C().instance))
      Error(_words[1].text, CommandName() + " needs X Z or Class[i], not \"" + _words[1].text + "\"");
  }

  void Screenshot() {
    if (!Arity(1, 1, "screenshot FILE.png")) return;
    C().name = _words[1].text;
    // The comparison is case-sensitive: shot.PNG is refused.
    if (!C().name.ends_with(".png")) Error(C().name, "screenshot writes a PNG: the file name must end in .png");
  }

  void Repeat() {
    if (!Arity(1, 1, "repeat N")) return;
    long long n;
    if (!ParseInteger(_words[1].text, 0, CommandParser::kMaxRepeat, n))
      return Error(_words[1].text, fmt::format("repeat needs a whole number from 0 to {}, not \"{}\"",
                                               CommandParser::kMaxRepeat, _words[1].text));
    // Zero is a valid count. The partner index cannot be known from this line and is set later by
    // MatchBlocks.
    C().count = n;
  }

  void KeyName() {
    if (!Arity(1, 1, "key NAME")) return;
    C().name = _words[1].text;
    // The key is looked up only to reject an unknown name now; the command keeps the name, not the
    // key.
    if (engine::KeyFromName(C().name) == engine::Key::Unknown)
      Error(C().name, "unknown key \"" + C().name + "\" (keys are named A, 5, F3, Space, Escape, Enter, Left, ...)");
  }

  void Call() {
    if (_words.size() < 2) return Error("call", "usage is \"call Class.Method [ARGS]\"");
    if (!CommandParser::ParseInstance(_words[1].text, true, C().instance))
      return Error(_words[1].text, "call needs Class.Method or Class[i].Method, not \"" + _words[1].text + "\"");
    // Arguments start at the third word, and with none the list stays empty. Their number and
    // types are not compared with the method here.
    for (std::size_t i = 2; i < _words.size(); ++i) C().args.push_back(ArgumentValue(_words[i].text, _words[i].quoted));
  }

  void Dump() {
    if (!Arity(0, 1, "dump [Class]")) return;
    if (_words.size() == 2) {
      // Without a class the name stays empty. An indexed form such as Enemy[0] fails the name
      // check.
      C().name = _words[1].text;
      if (!IsName(C().name)) Error(C().name, "dump needs a class name, not \"" + C().name + "\"");
    }
  }

  // Both references point into the caller's line, which must outlive the parser.
  const ScriptLine& _line;
  const std::vector<Word>& _words;
  CommandResult _result;
};

}  // namespace

// Takes the word apart from the left. For Enemy[2].Hit the name ends at offset 5, leaving
// "[2].Hit"; the bracket gives index 2 and leaves ".Hit", so the member is Hit. Enemy.Hit has no
// bracket and keeps index -1. After a false result `out` may be partly filled and must not be
// used.
bool CommandParser::ParseInstance(const std::string& word, bool wantMember, InstanceName& out) {
  out = InstanceName{};
  out.source = word;
  std::string_view rest = word;
  const std::size_t nameEnd = rest.find_first_of("[.");
  out.className = std::string(rest.substr(0, nameEnd));
  if (!IsName(out.className)) return false;
  rest.remove_prefix(nameEnd == std::string_view::npos ? rest.size() : nameEnd);
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    long long index;
    // Empty brackets fail as no number, and negative indices are refused, so a written index can
    // never be mistaken for the -1 that means no index.
    if (!ParseInteger(std::string(rest.substr(1, close - 1)), 0, 1000000, index)) return false;
    out.index = static_cast<int>(index);
    rest.remove_prefix(close + 1);
  }
  if (!wantMember) return rest.empty();
  // The size test refuses a missing member as well as a lone dot.
  if (rest.size() < 2 || rest.front() != '.') return false;
  out.member = std::string(rest.substr(1));
  // A second dot is not a name character, so Enemy.a.b is refused here.
  return IsName(out.member);
}

CommandResult CommandParser::Parse(const ScriptLine& line) {
  if (line.words.empty()) {
    CommandResult empty;
    empty.error = TextError{line.number, "", "an empty line is not a command"};
    return empty;
  }
  return LineParser(line).Run();
}

// Links each end to the nearest open repeat, so blocks nest. With repeats at 0 and 1 and ends at 2
// and 3, the pairs are 1 with 2 and 0 with 3. Partners are positions in this list, so adding or
// removing commands afterwards makes them wrong. When an error is returned, some pairs may already
// be set.
std::optional<TextError> CommandParser::MatchBlocks(std::vector<Command>& commands) {
  std::vector<std::size_t> open;  // indices of the repeats not yet closed, innermost last
  for (std::size_t i = 0; i < commands.size(); ++i) {
    Command& c = commands[i];
    if (c.kind == CommandKind::Repeat) open.push_back(i);
    if (c.kind != CommandKind::End) continue;
    if (open.empty()) return TextError{c.line, "end", "end without a repeat before it"};
    c.partner = open.back();
    commands[open.back()].partner = i;
    open.pop_back();
  }
  if (open.empty()) return std::nullopt;
  // With several repeats left open, the innermost one is reported.
  const Command& unclosed = commands[open.back()];
  return TextError{unclosed.line, "repeat", "repeat without its end"};
}

}  // namespace automation
