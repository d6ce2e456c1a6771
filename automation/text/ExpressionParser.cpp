/*
 * Parses an expression in two stages: Lexer cuts the text into tokens, then Parser walks them by
 * position to read one operand and, after an operator, a second. The token list ends with an End
 * token, which lets Parser look ahead without testing for the end of the list. The first fault
 * stops the work and comes back as a message plus the piece of text it concerns. Inside Parser the
 * operand methods return false after storing that fault in _result, and Run hands it out.
 */
#include "automation/text/ExpressionParser.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace automation {
namespace {

enum class Tok { Ident, Number, String, Dot, LBracket, RBracket, LParen, RParen, Op, End };

// begin and end are byte offsets into the parsed text, end exclusive. They let messages quote the
// input as written, quotes and escapes included, while text holds the unescaped form.
struct Token {
  Tok kind = Tok::End;
  std::string text;  // identifier, unescaped string, operator
  double number = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Bytes from 0x80 up count as letters, so names in UTF-8 pass through whole without being decoded.
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
// A hyphen may continue a name but not start one: a-b is a single name, while a -1 is a name
// followed by a number.
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '-'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  explicit Lexer(std::string_view text) : _text(text) {}

  // All tokens, ending with End; on a fault sets error and word.
  bool Run(std::vector<Token>& out, std::string& error, std::string& word) {
    while (true) {
      while (_i < _text.size() && (_text[_i] == ' ' || _text[_i] == '\t' || _text[_i] == '\r')) ++_i;
      Token token;
      token.begin = _i;
      if (_i >= _text.size()) {
        token.end = _i;
        out.push_back(token);
        return true;
      }
      if (!Next(token, error)) {
        // Next leaves _i where it gave up, and the +1 takes in that character: 12abc stops at the
        // a and reports "12a". The cap of 40 bytes keeps a long unclosed quote from filling the
        // message.
        word = std::string(_text.substr(token.begin, std::min<std::size_t>(_i - token.begin + 1, 40)));
        return false;
      }
      token.end = _i;
      out.push_back(std::move(token));
    }
  }

 private:
  bool Next(Token& token, std::string& error) {
    const char c = _text[_i];
    const char n = _i + 1 < _text.size() ? _text[_i + 1] : '\0';
    // A sign belongs to a number only when a digit or a dot follows, so -.5 is a number. Without a
    // sign, .5 starts with a Dot token and is refused later as a value.
    if (IsDigit(c) || ((c == '-' || c == '+') && (IsDigit(n) || n == '.'))) return Number(token, error);
    if (IsIdentStart(c)) {
      token.kind = Tok::Ident;
      while (_i < _text.size() && IsIdentChar(_text[_i])) token.text += _text[_i++];
      return true;
    }
    if (c == '"') return String(token, error);
    switch (c) {
      case '.': return Single(token, Tok::Dot);
      case '[': return Single(token, Tok::LBracket);
      case ']': return Single(token, Tok::RBracket);
      case '(': return Single(token, Tok::LParen);
      case ')': return Single(token, Tok::RParen);
      default: break;
    }
    return Operator(token, error);
  }

  bool Single(Token& token, Tok kind) {
    token.kind = kind;
    token.text = std::string(1, _text[_i++]);
    return true;
  }

  // Gathers every character that could belong to a number, then lets from_chars judge the whole
  // run.
  bool Number(Token& token, std::string& error) {
    const std::size_t start = _i;
    if (_text[_i] == '-' || _text[_i] == '+') ++_i;
    while (_i < _text.size()) {
      const char c = _text[_i];
      // A sign inside the run counts only right after an e, as in 1e-4. In 5-3 the run ends at the
      // hyphen, and the check after the conversion then refuses it. Looking back one character
      // stays inside the token, since its first character has already been passed.
      const bool exponentSign = (c == '-' || c == '+') && (_text[_i - 1] == 'e' || _text[_i - 1] == 'E');
      if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E' && !exponentSign) break;
      ++_i;
    }
    std::string_view digits = _text.substr(start, _i - start);
    // from_chars takes a leading minus but not a plus.
    if (digits.front() == '+') digits.remove_prefix(1);
    token.kind = Tok::Number;
    const char* last = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), last, token.number);
    // Each test catches a different input: 1e999 is out of range, 1.2.3 converts only up to its
    // second dot, and 5x has a name character stuck to the number.
    if (ec != std::errc() || ptr != last || !std::isfinite(token.number) ||
        (_i < _text.size() && IsIdentChar(_text[_i]))) {
      error = "not a number";
      return false;
    }
    return true;
  }

  bool String(Token& token, std::string& error) {
    token.kind = Tok::String;
    for (++_i; _i < _text.size(); ++_i) {
      const char c = _text[_i];
      if (c == '\\' && _i + 1 < _text.size() && (_text[_i + 1] == '"' || _text[_i + 1] == '\\')) {
        token.text += _text[++_i];
      } else if (c == '"') {
        ++_i;
        return true;
      } else {
        token.text += c;
      }
    }
    error = "this quote is never closed";
    return false;
  }

  bool Operator(Token& token, std::string& error) {
    // Tried before the single characters, since otherwise <= would be read as < followed by a
    // stray =.
    static constexpr std::string_view kTwo[] = {"==", "!=", "<=", ">=", "~="};
    const std::string_view rest = _text.substr(_i);
    for (std::string_view op : kTwo)
      if (rest.substr(0, 2) == op) {
        token.kind = Tok::Op;
        token.text = std::string(op);
        _i += 2;
        return true;
      }
    if (rest[0] == '<' || rest[0] == '>') {
      token.kind = Tok::Op;
      token.text = std::string(1, rest[0]);
      ++_i;
      return true;
    }
    error = rest[0] == '=' ? "use == to compare" : "unexpected character";
    return false;
  }

  std::string_view _text;
  std::size_t _i = 0;
};

// Has an entry for each operator the Lexer can produce. One added there must be added here too,
// because an empty result would make Run's expression look like a lone operand to the Evaluator.
std::optional<Compare> CompareFrom(std::string_view op) {
  if (op == "==") return Compare::Equal;
  if (op == "!=") return Compare::NotEqual;
  if (op == "<") return Compare::Less;
  if (op == "<=") return Compare::LessEqual;
  if (op == ">") return Compare::Greater;
  if (op == ">=") return Compare::GreaterEqual;
  if (op == "~=") return Compare::Near;
  return std::nullopt;
}

std::optional<ObjectProperty> PropertyFrom(std::string_view name) {
  if (name == "active") return ObjectProperty::Active;
  if (name == "text") return ObjectProperty::Text;
  if (name == "fill") return ObjectProperty::Fill;
  if (name == "scale") return ObjectProperty::Scale;
  return std::nullopt;
}

// Checked while the index is still a double, so that the cast to int in ParseField is within
// range.
constexpr int kMaxIndex = 1000000;

// Reads operand [operator operand] and expects the whole text to be used up. Tokens are not
// changed after construction, so the references and pointers to them that the methods hold remain
// valid while _at moves on.
class Parser {
 public:
  Parser(std::string_view text, std::vector<Token> tokens) : _text(text), _tokens(std::move(tokens)) {}

  ExpressionResult Run() {
    ExpressionResult result;
    Expression expression;
    expression.source = std::string(Trimmed());
    if (Peek().kind == Tok::End) return Fail("an expression is missing", Peek());
    if (!ParseOperand(expression.left)) return _result;
    if (Peek().kind == Tok::Op) {
      expression.compare = CompareFrom(Take().text);
      if (Peek().kind == Tok::End) return Fail("a value is missing after the comparison", Peek());
      if (!ParseOperand(expression.right)) return _result;
    }
    // Refuses whatever is left over, such as the second operator in a == b == c: comparisons do
    // not chain.
    if (Peek().kind != Tok::End) return Fail("unexpected word", Peek());
    result.expression = std::move(expression);
    return result;
  }

 private:
  std::string_view Trimmed() const {
    std::string_view t = _text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
  }

  // Looking past the end gives the last token, End. This needs a list that is not empty, which the
  // Lexer's successful Run provides.
  const Token& Peek(std::size_t ahead = 0) const {
    return _tokens[std::min(_at + ahead, _tokens.size() - 1)];
  }
  // Stays on End once there, so a method may take a token that turns out to be missing and report
  // it like a wrong one.
  const Token& Take() {
    const Token& t = Peek();
    if (_at < _tokens.size() - 1) ++_at;
    return t;
  }
  bool Accept(Tok kind) {
    if (Peek().kind != kind) return false;
    Take();
    return true;
  }

  // An End token covers no text, so the whole trimmed expression is quoted in its place.
  ExpressionResult Fail(std::string message, const Token& at) {
    _result = {};
    _result.error = std::move(message);
    _result.word = at.kind == Tok::End ? std::string(Trimmed())
                                       : std::string(_text.substr(at.begin, at.end - at.begin));
    return _result;
  }
  // Lets a bool method record the fault and leave in one return statement.
  bool FailOperand(std::string message, const Token& at) {
    Fail(std::move(message), at);
    return false;
  }

  // Fills source for both operands in one place: the slice from the first token taken to the last,
  // with inner spaces as typed. It is set only on success, when at least one token has been
  // consumed and _at - 1 is the last of them.
  bool ParseOperand(Operand& operand) {
    const std::size_t first = _at;
    const bool ok = ParseOperandBody(operand);
    if (ok) {
      const std::size_t begin = _tokens[first].begin;
      const std::size_t end = _tokens[_at > 0 ? _at - 1 : 0].end;
      operand.source = std::string(_text.substr(begin, end - begin));
    }
    return ok;
  }

  bool ParseOperandBody(Operand& operand) {
    const Token& token = Take();
    switch (token.kind) {
      case Tok::Number:
        operand.literal = token.number;
        return true;
      case Tok::String:
        operand.literal = token.text;
        return true;
      case Tok::Ident:
        return ParseName(token, operand);
      default:
        return FailOperand("expected a value", token);
    }
  }

  // Decides by the token that follows. The words true, none, time and the like are special only
  // when no dot or bracket comes next, so time.x is read as field x of a class named time. In the
  // same way, count without ( goes to ParseField and fails there for want of a field.
  bool ParseName(const Token& token, Operand& operand) {
    const Tok next = Peek().kind;
    const bool bare = next != Tok::Dot && next != Tok::LBracket && next != Tok::LParen;
    const std::string& name = token.text;
    if (bare && (name == "true" || name == "false")) {
      operand.literal = name == "true";
      return true;
    }
    // Nothing to store: a fresh Operand is already a Literal whose value was never assigned.
    if (bare && name == "none") return true;
    if (bare && name == "time") return Kind(operand, OperandKind::Time);
    if (bare && name == "scene") return Kind(operand, OperandKind::Scene);
    if (bare && name == "timeScale") return Kind(operand, OperandKind::TimeScale);
    if (bare && name == "volume") return Kind(operand, OperandKind::Volume);
    if (name == "count" && next == Tok::LParen) return ParseCount(operand);
    if (name == "pref" && next == Tok::Dot) return ParsePref(operand);
    if (name == "log" && next == Tok::Dot) return ParseLogCount(operand);
    if (name == "object" && next == Tok::Dot) return ParseObject(operand);
    return ParseField(token, operand);
  }

  static bool Kind(Operand& operand, OperandKind kind) {
    operand.kind = kind;
    return true;
  }

  bool ParseCount(Operand& operand) {
    operand.kind = OperandKind::Count;
    // ParseName has already seen this token, so it needs no check; the same goes for the dot in
    // ParsePref and ParseLogCount.
    Take();  // (
    const Token& name = Take();
    if (name.kind != Tok::Ident) return FailOperand("count( needs a class name", name);
    operand.className = name.text;
    if (!Accept(Tok::RParen)) return FailOperand("count(Class needs its closing )", Peek());
    return true;
  }

  bool ParsePref(Operand& operand) {
    operand.kind = OperandKind::Pref;
    Take();  // .
    const Token& key = Take();
    // Takes exactly one token as the key. A key with dots or spaces must therefore be quoted; in
    // pref.a.b the second dot is left over and Run refuses it.
    if (key.kind != Tok::Ident && key.kind != Tok::String) return FailOperand("pref. needs a key", key);
    operand.name = key.text;
    return true;
  }

  bool ParseLogCount(Operand& operand) {
    operand.kind = OperandKind::LogCount;
    Take();  // .
    const Token& count = Take();
    if (count.kind != Tok::Ident || count.text != "count") return FailOperand("log. is followed by count(\"TEXT\")", count);
    if (!Accept(Tok::LParen)) return FailOperand("log.count needs (\"TEXT\")", Peek());
    const Token& text = Take();
    // Only a quoted text will do, so log.count(ready) is a fault rather than a search for ready.
    if (text.kind != Tok::String) return FailOperand("log.count needs a quoted text", text);
    operand.name = text.text;
    if (!Accept(Tok::RParen)) return FailOperand("log.count(\"TEXT\" needs its closing )", Peek());
    return true;
  }

  // Dot-separated names; true when at least one was read.
  bool ParseSegments(std::vector<const Token*>& segments) {
    // With no dot at all this returns true and leaves the list empty, so callers check the size
    // themselves.
    while (Accept(Tok::Dot)) {
      const Token& segment = Take();
      if (segment.kind != Tok::Ident && segment.kind != Tok::String) {
        FailOperand("a name is missing after the dot", segment);
        return false;
      }
      segments.push_back(&segment);
    }
    return true;
  }

  bool ParseObject(Operand& operand) {
    operand.kind = OperandKind::Object;
    std::vector<const Token*> segments;
    if (!ParseSegments(segments)) return false;
    // Needs a name and a property, so object.active is refused: its one segment cannot be both.
    if (segments.size() < 2) return FailOperand("use object.NAME.active, .text, .fill or .scale", Peek());
    const Token& last = *segments.back();
    auto property = PropertyFrom(last.text);
    // A quoted last part is refused even when it spells a property, since quotes mark names:
    // object.Panel."text" fails.
    if (!property || last.kind == Tok::String)
      return FailOperand("unknown object property (active, text, fill or scale)", last);
    operand.property = *property;
    // Joins everything before the property: object.MainPanel.levelText.text gives the name
    // MainPanel.levelText and the property Text. Quoted segments are joined without their quotes.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
      operand.name += (i ? "." : "") + segments[i]->text;
    return true;
  }

  bool ParseField(const Token& token, Operand& operand) {
    operand.kind = OperandKind::Field;
    operand.className = token.text;
    // Without brackets the index stays -1, which stands for the single instance.
    if (Accept(Tok::LBracket)) {
      const Token& index = Take();
      // Judges the value, not the spelling: 2.0 and 2e0 both give index 2, while 2.5 and -1 are
      // refused.
      if (index.kind != Tok::Number || index.number != std::floor(index.number) || index.number < 0 ||
          index.number > kMaxIndex)
        return FailOperand("an index is a whole number from 0", index);
      operand.index = static_cast<int>(index.number);
      if (!Accept(Tok::RBracket)) return FailOperand("the index needs its closing ]", Peek());
    }
    std::vector<const Token*> segments;
    if (!ParseSegments(segments)) return false;
    if (segments.empty()) return FailOperand("a path needs a field: Class.field", token);
    for (std::size_t i = 0; i < segments.size(); ++i) operand.name += (i ? "." : "") + segments[i]->text;
    return true;
  }

  std::string_view _text;
  std::vector<Token> _tokens;
  std::size_t _at = 0;
  ExpressionResult _result;
};

}  // namespace

ExpressionResult ExpressionParser::Parse(std::string_view text) {
  std::vector<Token> tokens;
  ExpressionResult result;
  // On a lexer fault, error and word are already in result and expression is empty, which is how
  // callers see the failure.
  if (!Lexer(text).Run(tokens, result.error, result.word)) return result;
  return Parser(text, std::move(tokens)).Run();
}

}  // namespace automation
