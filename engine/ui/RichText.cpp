/*
 * Splits markup into runs by looking for '<', parsing the text up to the matching '>' and handing
 * each valid tag to RunBuilder. The builder gathers text under the current look and ends a run
 * when it accepts a tag or finishes. That look is a stack of colours, a stack of sizes and two
 * depth counters. StripRichText joins the runs of the same parse, so both functions agree on what
 * is markup.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

#include "engine/ui/Color.h"

namespace engine::ui {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  glm::vec4 color{1};
  float size = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // The length check keeps a lone quote from counting as both its own start and end.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

std::optional<TagKind> KindOf(std::string_view name) {
  if (name == "color") return TagKind::Color;
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  if (name == "size") return TagKind::Size;
  return std::nullopt;
}

std::optional<float> ParseSize(std::string_view s) {
  float v = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole value must be a number, so "12px" is refused. Writing !(v > 0) turns away NaN along
  // with zero and negatives.
  if (error != std::errc{} || end != s.data() + s.size() || !(v > 0)) return std::nullopt;
  return v;
}

// The text between '<' and '>'.
std::optional<Tag> ParseTag(std::string_view body) {
  if (!body.empty() && body.front() == '/') {
    auto kind = KindOf(Trim(body.substr(1)));
    if (!kind) return std::nullopt;
    return Tag{*kind, true};
  }
  const std::size_t eq = body.find('=');
  auto kind = KindOf(Trim(body.substr(0, eq)));
  if (!kind) return std::nullopt;
  const bool valued = *kind == TagKind::Color || *kind == TagKind::Size;
  // A value must be present exactly when the kind takes one: "b=1" and a bare "size" both fail.
  if (valued != (eq != std::string_view::npos)) return std::nullopt;
  Tag tag{*kind};
  if (!valued) return tag;
  const std::string_view value = Unquote(Trim(body.substr(eq + 1)));
  if (*kind == TagKind::Color) {
    auto color = ParseColor(value);
    if (!color) return std::nullopt;
    tag.color = *color;
  } else {
    auto size = ParseSize(value);
    if (!size) return std::nullopt;
    tag.size = *size;
  }
  return tag;
}

class RunBuilder {
 public:
  void AddText(std::string_view s) { _pending += s; }
  // False when the tag closes nothing: the caller keeps it as text.
  bool Apply(const Tag& tag) {
    // Tested before Flush, so a refused tag does not split the run. It also keeps Change from
    // popping an empty stack and the counters from going below zero.
    if (tag.closing && Depth(tag.kind) == 0) return false;
    // Text gathered so far belongs to the look before this tag, so its run must end before the
    // state changes.
    Flush();
    switch (tag.kind) {
      case TagKind::Color: Change(_colors, tag.closing, tag.color); break;
      case TagKind::Size: Change(_sizes, tag.closing, tag.size); break;
      case TagKind::Bold: _bold += tag.closing ? -1 : 1; break;
      case TagKind::Italic: _italic += tag.closing ? -1 : 1; break;
    }
    return true;
  }
  std::vector<TextRun> Finish() {
    Flush();
    return std::move(_runs);
  }

 private:
  template <class T>
  static void Change(std::vector<T>& stack, bool closing, T value) {
    if (closing) {
      stack.pop_back();
    } else {
      stack.push_back(value);
    }
  }
  std::size_t Depth(TagKind kind) const {
    switch (kind) {
      case TagKind::Color: return _colors.size();
      case TagKind::Size: return _sizes.size();
      case TagKind::Bold: return static_cast<std::size_t>(_bold);
      case TagKind::Italic: return static_cast<std::size_t>(_italic);
    }
    return 0;
  }
  void Flush() {
    // Adjacent tags, as in "<b><i>x", leave no empty runs.
    if (_pending.empty()) return;
    TextRun run;
    run.text = std::move(_pending);
    run.colored = !_colors.empty();
    // The innermost colour wins, and closing it brings the outer one back.
    if (run.colored) run.color = _colors.back();
    run.bold = _bold > 0;
    run.size = _sizes.empty() ? 0 : _sizes.back();
    // A moved-from string has an unspecified value, so it is cleared before more text is added.
    _pending.clear();
    _runs.push_back(std::move(run));
  }

  std::vector<TextRun> _runs;
  std::string _pending;
  std::vector<glm::vec4> _colors;
  std::vector<float> _sizes;
  int _bold = 0;
  int _italic = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
  RunBuilder builder;
  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      builder.AddText(markup.substr(i));
      break;
    }
    builder.AddText(markup.substr(i, open - i));
    // Stopping at either bracket keeps a stray '<' from swallowing a real tag: in "a < b <b>c" the
    // first search ends at the second '<', which is then read as its own tag.
    const std::size_t close = markup.find_first_of("<>", open + 1);
    if (close != std::string_view::npos && markup[close] == '>') {
      auto tag = ParseTag(markup.substr(open + 1, close - open - 1));
      if (tag && builder.Apply(*tag)) {
        i = close + 1;
        continue;
      }
    }
    builder.AddText("<");  // not a tag: the '<' is text, and what follows is read again
    i = open + 1;
  }
  return builder.Finish();
}

std::string StripRichText(std::string_view markup) {
  std::string plain;
  for (const TextRun& run : ParseRichText(markup)) plain += run.text;
  return plain;
}

}  // namespace engine::ui
