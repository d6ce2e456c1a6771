/*
 * Turns script text into numbered lines of words and halts at the first fault. Script::Parse
 * checks the size, drops a byte-order mark, checks the whole text byte by byte, then splits it and
 * hands each line to a LineSplitter, which writes the words straight into the ScriptLine. Lines
 * read before a fault stay in the result, so a caller has to look at `error` before using `lines`.
 */
#include "automation/text/Script.h"

#include <fmt/format.h>

namespace automation {
namespace {

// Length of the UTF-8 sequence starting at text[i], 0 if it is not valid UTF-8.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned minimum;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so the range starts at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // Has to precede the loop, which reads length - 1 bytes past the lead without checking bounds.
  if (i + length > text.size()) return 0;
  // The shift leaves the lead's payload bits: 0x0F for length 3. E2 82 AC gives 2, then 0x82, then
  // 0x20AC.
  unsigned code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and codes past the
  // Unicode range.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

class LineSplitter {
 public:
  LineSplitter(std::string_view text, ScriptLine& out) : _text(text), _out(out) {}

  // Fills the line's words; returns an error message naming the fault, or nothing.
  std::optional<TextError> Run() {
    std::size_t i = 0;
    while (i < _text.size()) {
      const char c = _text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '#') break;
      if (auto error = ReadWord(i)) return error;
    }
    // Cuts after the last word, dropping trailing blanks and the comment. Leading blanks stay, so
    // the words' offsets still fit this text.
    _out.text = std::string(_text.substr(0, _textEnd));
    return std::nullopt;
  }

 private:
  // Run calls this at a character that is neither blank nor `#`, so a word covers at least one
  // character. A `#` further in does not end it: a#b is one word.
  std::optional<TextError> ReadWord(std::size_t& i) {
    Word word;
    word.begin = i;
    std::string unquoted;
    bool onlyQuoted = true;
    int quotedParts = 0;
    while (i < _text.size()) {
      const char c = _text[i];
      if (c == ' ' || c == '\t' || c == '\r') break;
      if (c == '"') {
        const std::size_t open = i;
        if (!SkipQuoted(i, unquoted)) {
          return TextError{_out.number, std::string(_text.substr(open, 40)),
                           "this quote is never closed"};
        }
        ++quotedParts;
        continue;
      }
      onlyQuoted = false;
      ++i;
    }
    word.end = i;
    _textEnd = i;
    // Two quoted parts side by side, "a""b", count as unquoted and keep their quotes; a lone "" is
    // a quoted, empty word.
    word.quoted = onlyQuoted && quotedParts == 1;
    word.text = word.quoted ? unquoted : std::string(_text.substr(word.begin, word.end - word.begin));
    _out.words.push_back(std::move(word));
    return std::nullopt;
  }

  // i at the opening quote; leaves i after the closing one and appends the unescaped content.
  bool SkipQuoted(std::size_t& i, std::string& content) {
    for (++i; i < _text.size(); ++i) {
      const char c = _text[i];
      // A backslash before any other character is kept as it stands, so \n stays two characters.
      if (c == '\\' && i + 1 < _text.size() && (_text[i + 1] == '"' || _text[i + 1] == '\\')) {
        content += _text[++i];
      } else if (c == '"') {
        ++i;
        return true;
      } else {
        content += c;
      }
    }
    return false;
  }

  std::string_view _text;
  ScriptLine& _out;
  std::size_t _textEnd = 0;
};

}  // namespace

// The views point into `text`, which must outlive them. Blank lines are kept so that line numbers
// hold, but a final newline adds no extra line: "a\n\nb\n" gives three.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> CheckIsText(std::string_view text, int& line) {
  line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') ++line;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
      return fmt::format("this is not a text file (control byte 0x{:02X})", byte);
    if (byte == 0x7F) return std::string("this is not a text file (byte 0x7F)");
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) return fmt::format("this is not UTF-8 text (byte 0x{:02X})", byte);
    // Stepping by whole sequences means the checks above see only first bytes.
    i += length;
  }
  return std::nullopt;
}

Script Script::Parse(std::string_view text) {
  Script script;
  if (text.size() > kMaxSize) {
    script.error = TextError{0, "", fmt::format("the file is larger than {} MB", kMaxSize / (1024 * 1024))};
    return script;
  }
  // The mark is valid UTF-8, so left in place it would pass the check and stick to the first word.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int badLine = 0;
  if (auto fault = CheckIsText(text, badLine)) {
    script.error = TextError{badLine, "", *fault};
    return script;
  }
  int number = 0;
  for (std::string_view raw : SplitLines(text)) {
    ++number;
    if (raw.size() > kMaxLineLength) {
      script.error = TextError{number, std::string(raw.substr(0, 20)),
                               fmt::format("the line is longer than {} characters", kMaxLineLength)};
      return script;
    }
    ScriptLine line;
    line.number = number;
    if (auto error = LineSplitter(raw, line).Run()) {
      script.error = std::move(error);
      return script;
    }
    // Blank and comment-only lines are dropped here, after `number` has counted them.
    if (!line.words.empty()) script.lines.push_back(std::move(line));
  }
  return script;
}

}  // namespace automation
