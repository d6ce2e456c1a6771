/*
 * Reads and writes the text form of a recorded input session, one item per line. Reader carries a
 * state from line to line that decides what may come next: header, seed, then options, boot and
 * prefs, then frame lines, end and hash. It fills the Recording as it goes and stops at the first
 * fault, which it leaves in the recording's error. The functions ending in Text write the same
 * lines, so a change to the format has to be made on both sides.
 */
#include "automation/text/Recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace automation {
namespace {

// Nine significant digits are enough for a finite float to read back as the same value: 0.1f is
// written as 0.100000001. Fewer digits could make a replay drift from its recording.
std::string FloatText(float v) { return fmt::format("{:.9g}", v); }

// The words are views into the line, so they are valid only as long as the parsed text is.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts a word only if all of it is the number, so 12x fails.
template <class T>
bool Number(std::string_view text, T& out) {
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), last, out);
  // from_chars also reads inf and nan, which must not get in as positions, sizes or steps.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(out)) return false;
  }
  return ec == std::errc() && ptr == last;
}

const char* PhaseText(engine::PointerPhase phase) {
  switch (phase) {
    case engine::PointerPhase::Down: return "down";
    case engine::PointerPhase::Move: return "move";
    case engine::PointerPhase::Up: return "up";
  }
  return "?";
}

class Reader {
 public:
  explicit Reader(Recording& out) : _out(out) {}

  void Run(std::string_view text) {
    // Tested first, so an oversized file is turned away before its contents are scanned.
    if (text.size() > Recording::kMaxSize)
      return Fail(0, "", fmt::format("the file is larger than {} MB", Recording::kMaxSize / (1024 * 1024)));
    int badLine = 0;
    if (auto fault = CheckIsText(text, badLine)) return Fail(badLine, "", *fault);
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
      // Counts blank and comment lines too, so that the number in a fault matches the line in the
      // file.
      ++number;
      auto words = Words(line);
      // Comments and blank lines are skipped in every state, even before the header, and are
      // exempt from the length limit below.
      if (words.empty() || words[0][0] == '#') continue;
      if (line.size() > 4096) return Fail(number, std::string(words[0]), "the line is too long for a recording");
      ReadLine(number, words);
      if (_out.error) return;
    }
    // The final state tells what never came. Only the header and the seed are demanded here; a
    // recording that stops after its seed, or in the middle of its frames, is accepted without end
    // or hash.
    if (_state == State::Header) return Fail(0, "", "the file is empty: not a recording");
    if (_state == State::Seed) return Fail(0, "", "the recording has no seed line");
  }

 private:
  // Header and Seed name the line being waited for. Boot means the seed is read and a boot line
  // may still come; Prefs means that chance has passed. Frames, End and Hash name the last kind of
  // line reached.
  enum class State { Header, Seed, Boot, Prefs, Frames, End, Hash };

  void Fail(int line, std::string word, std::string message) {
    if (!_out.error) _out.error = TextError{line, std::move(word), std::move(message)};
  }

  // Sends a line to its handler by state first and first word second. The handlers move _state
  // themselves, so the order of the tests here sets which lines may follow which.
  void ReadLine(int n, const std::vector<std::string_view>& w) {
    const std::string first(w[0]);
    switch (_state) {
      case State::Header: return Header(n, w);
      case State::Seed:
        if (first != "seed" || w.size() != 2 || !Number(w[1], _out.seed))
          return Fail(n, first, "expected \"seed N\" after the header line");
        _state = State::Boot;
        return;
      case State::Hash: return Fail(n, first, "nothing may follow the hash line");
      default: break;
    }
    // An option leaves the state alone, so boot may still follow it, but a pref moves on to Prefs.
    // A boot line after a pref therefore falls through to FrameLine and is refused for lacking a
    // frame number.
    if ((_state == State::Boot || _state == State::Prefs) && first == "pref") return Pref(n, w);
    if ((_state == State::Boot || _state == State::Prefs) && first == "option") return Option(n, w);
    if (_state == State::Boot && first == "boot") {
      if (w.size() != 2 || (w[1] != "loading" && w[1] != "game"))
        return Fail(n, first, "expected \"boot loading\" or \"boot game\"");
      _out.bootGame = w[1] == "game";
      _state = State::Prefs;
      return;
    }
    if (first == "end") return End(n, w);
    if (first == "hash") return Hash(n, w);
    if (_state == State::End) return Fail(n, first, "only the hash line may follow the end line");
    // From the first frame line on, pref, option and boot lines are no longer recognised and fail
    // as bad frame lines.
    _state = State::Frames;
    FrameLine(n, w);
  }

  void Header(int n, const std::vector<std::string_view>& w) {
    if (w[0] != Recording::kMagic) return Fail(n, std::string(w[0]), "not a recording: the first line must be \"gravelmoor-recording 1\"");
    int version = 0;
    if (w.size() != 2 || !Number(w[1], version)) return Fail(n, std::string(w[0]), "the header line needs a version number");
    // Only the exact version is read; older and newer ones are both refused, with the two numbers
    // in the message.
    if (version != Recording::kVersion)
      return Fail(n, std::string(w[1]), fmt::format("recording version {} is not readable by this build (it reads version {})",
                                                     version, Recording::kVersion));
    _state = State::Seed;
  }

  // The line is split at spaces and tabs, so a key containing either gives too many words and is
  // refused.
  void Pref(int n, const std::vector<std::string_view>& w) {
    RecordedPref pref;
    if (w.size() != 4 || (w[2] != "int" && w[2] != "float"))
      return Fail(n, "pref", "expected \"pref KEY int N\" or \"pref KEY float X\"");
    pref.key = std::string(w[1]);
    pref.isFloat = w[2] == "float";
    const char* last = w[3].data() + w[3].size();
    // A saved float may be NaN or infinite; it is replayed as it was.
    const bool ok = pref.isFloat ? std::from_chars(w[3].data(), last, pref.floatValue).ptr == last
                                 : Number(w[3], pref.intValue);
    if (!ok) return Fail(n, std::string(w[3]), "bad preference value \"" + std::string(w[3]) + "\"");
    _out.prefs.push_back(std::move(pref));
    _state = State::Prefs;
  }

  void Option(int n, const std::vector<std::string_view>& w) {
    if (w.size() != 3) return Fail(n, "option", "expected \"option NAME VALUE\"");
    const std::string key(w[1]);
    // A repeated name is a fault rather than an override. The line number is stored with each
    // option, so later checks of its name or value can still point at the line.
    if (std::any_of(_out.options.begin(), _out.options.end(), [&](const RecordedOption& o) { return o.key == key; }))
      return Fail(n, key, "the option \"" + key + "\" is named twice");
    _out.options.push_back({key, std::string(w[2]), n});
  }

  void End(int n, const std::vector<std::string_view>& w) {
    std::int64_t frames = 0;
    if (w.size() != 2 || !Number(w[1], frames) || frames < 0 || frames > Recording::kMaxFrame)
      return Fail(n, "end", "expected \"end FRAMES\" with a whole number of frames");
    // Frames count from 0 and end gives how many there were, so input at frame 41 needs at least
    // end 42. The message adds 1 to name the same frame as a count.
    if (!_out.lines.empty() && frames <= _out.lines.back().frame)
      return Fail(n, std::string(w[1]), fmt::format("the session ends at frame {} but has input for frame {}", frames,
                                                    _out.lines.back().frame + 1));
    _out.endFrame = frames;
    _state = State::End;
  }

  // Accepted only straight after the end line, and nothing but blanks and comments may follow it.
  void Hash(int n, const std::vector<std::string_view>& w) {
    if (_state != State::End) return Fail(n, "hash", "the hash line must follow the end line");
    std::uint64_t hash = 0;
    if (w.size() != 2 || w[1].size() != 16) return Fail(n, "hash", "expected \"hash\" and 16 hex digits");
    if (!Hex(w[1], hash)) return Fail(n, std::string(w[1]), "expected 16 hex digits");
    _out.stateHash = hash;
    _state = State::Hash;
  }

  static bool Hex(std::string_view text, std::uint64_t& hash) {
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, hash, 16);
    // The length check demands leading zeros, as HashText writes them, so a hash that lost digits
    // is refused instead of being read as a smaller number.
    return text.size() == 16 && ec == std::errc() && ptr == last;
  }

  // Checks the frame number, then lets the handler for the event word fill the rest. A handler
  // reports only success or failure; the message is built here, and a line that failed halfway is
  // dropped.
  void FrameLine(int n, const std::vector<std::string_view>& w) {
    RecordedLine line;
    if (!Number(w[0], line.frame) || line.frame < 0 || line.frame > Recording::kMaxFrame)
      return Fail(n, std::string(w[0]), "a line must start with a frame number (or be end or hash)");
    // Equal frames are allowed, since several events can fall in one frame; their order in the
    // file is kept.
    if (!_out.lines.empty() && line.frame < _out.lines.back().frame)
      return Fail(n, std::string(w[0]), fmt::format("frame {} comes after frame {}: frames may not go back", line.frame,
                                                    _out.lines.back().frame));
    // A line with a frame number alone gets an empty event word and is reported as an unknown
    // event.
    const std::string what = w.size() > 1 ? std::string(w[1]) : "";
    bool ok = false;
    if (what == "down" || what == "move" || what == "up") ok = Pointer(w, line);
    else if (what == "key") ok = KeyLine(w, line);
    else if (what == "window") ok = Window(w, line);
    else if (what == "dt") ok = Step(w, line);
    else if (what == "visible") ok = Visibility(w, line);
    else if (what == "check") ok = Check(w, line);
    else return Fail(n, what, "unknown event \"" + what + "\" (down, move, up, key, window, dt, visible or check)");
    if (!ok) return Fail(n, what, "bad " + what + " line: \"" + Joined(w) + "\"");
    _out.lines.push_back(line);
  }

  static std::string Joined(const std::vector<std::string_view>& w) {
    std::string s;
    for (auto part : w) {
      if (!s.empty()) s += ' ';
      s.append(part);
    }
    // Cuts the quoted line to 80 bytes to keep the message readable.
    return s.size() > 80 ? s.substr(0, 80) + "..." : s;
  }

  static bool Pointer(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Pointer;
    // Up needs no test: FrameLine calls this only for down, move and up.
    line.pointer.phase = w[1] == "down" ? engine::PointerPhase::Down
                         : w[1] == "move" ? engine::PointerPhase::Move
                                          : engine::PointerPhase::Up;
    // For example, "12 down 0 540 960.5" puts pointer 0 down at (540, 960.5) in frame 12.
    return w.size() == 5 && Number(w[2], line.pointer.pointerId) && line.pointer.pointerId >= 0 &&
           Number(w[3], line.pointer.position.x) && Number(w[4], line.pointer.position.y);
  }

  static bool KeyLine(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Key;
    if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) return false;
    line.key = {engine::KeyFromName(w[2]), w[3] == "down"};
    // A key name that engine::KeyFromName does not know makes the whole line bad, so a misspelt
    // key cannot slip into a replay unnoticed.
    return line.key.key != engine::Key::Unknown;
  }

  static bool Window(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Window;
    // Sizes may be fractional, but each side must lie between 1 and 16384, both included.
    return w.size() == 4 && Number(w[2], line.width) && Number(w[3], line.height) && line.width >= 1 &&
           line.height >= 1 && line.width <= 16384 && line.height <= 16384;
  }

  static bool Visibility(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Visibility;
    line.visible = w.size() == 3 && w[2] == "1";
    return w.size() == 3 && (w[2] == "0" || w[2] == "1");
  }

  static bool Check(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Check;
    return w.size() == 3 && Hex(w[2], line.hash);
  }

  static bool Step(const std::vector<std::string_view>& w, RecordedLine& line) {
    line.kind = RecordKind::Step;
    // A step of 0 is valid; negative steps and those above 10 are not.
    return w.size() == 3 && Number(w[2], line.step) && line.step >= 0 && line.step <= 10;
  }

  Recording& _out;
  State _state = State::Header;
};

}  // namespace

// Searches from the back and returns null when there is no check line. The pointer leads into
// lines, so it is lost once that vector grows or the Recording goes away.
const RecordedLine* Recording::LastCheck() const {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->kind == RecordKind::Check) return &*it;
  return nullptr;
}

// Returns a Recording even on failure, holding whatever was read before the fault, so callers must
// look at error before using the rest.
Recording Recording::Parse(std::string_view text) {
  Recording recording;
  Reader(recording).Run(text);
  return recording;
}

// Writes boot right after seed, ahead of the prefs, because Reader no longer accepts it once a
// pref has been read.
std::string Recording::HeaderText(std::uint32_t seed, bool bootGame) {
  return fmt::format("{} {}\nseed {}\nboot {}\n", kMagic, kVersion, seed, bootGame ? "game" : "loading");
}

std::string Recording::PrefText(const RecordedPref& pref) {
  if (pref.isFloat) return fmt::format("pref {} float {}\n", pref.key, FloatText(pref.floatValue));
  return fmt::format("pref {} int {}\n", pref.key, pref.intValue);
}

// Reader wants exactly three words here, so the key and value must each be a single word without
// spaces.
std::string Recording::OptionText(const RecordedOption& option) {
  return fmt::format("option {} {}\n", option.key, option.value);
}

// Each form must match its handler in Reader word for word, with the frame first. Lines must also
// be written in frame order, or reading them back fails.
std::string Recording::LineText(const RecordedLine& line) {
  switch (line.kind) {
    case RecordKind::Pointer:
      return fmt::format("{} {} {} {} {}\n", line.frame, PhaseText(line.pointer.phase), line.pointer.pointerId,
                         FloatText(line.pointer.position.x), FloatText(line.pointer.position.y));
    case RecordKind::Key:
      return fmt::format("{} key {} {}\n", line.frame, engine::KeyName(line.key.key), line.key.down ? "down" : "up");
    case RecordKind::Window:
      return fmt::format("{} window {} {}\n", line.frame, FloatText(line.width), FloatText(line.height));
    case RecordKind::Step:
      return fmt::format("{} dt {}\n", line.frame, FloatText(line.step));
    case RecordKind::Visibility:
      return fmt::format("{} visible {}\n", line.frame, line.visible ? 1 : 0);
    case RecordKind::Check:
      return fmt::format("{} check {}\n", line.frame, HashText(line.hash));
  }
  return {};
}

// Without a hash only the end line is written, which Reader accepts. When there is one it has to
// come second.
std::string Recording::EndText(std::int64_t frames, std::optional<std::uint64_t> stateHash) {
  std::string text = fmt::format("end {}\n", frames);
  if (stateHash) text += fmt::format("hash {}\n", HashText(*stateHash));
  return text;
}

// Pads to the 16 digits Hex insists on: 255 becomes 00000000000000ff.
std::string Recording::HashText(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace automation
