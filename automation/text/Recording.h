#pragma once
// Recording: a played session as text, enough to play it again frame for frame.
//
//   gravelmoor-recording 1          format and version
//   seed 42                         the run's random seed
//   boot loading                    or "boot game": where the session started
//   option ads house                a run option that decides what the session plays
//   pref level int 3                the preferences when it started (also "float")
//   0 window 540 960                window size in pixels
//   0 down 1 270.5 480              pointer down / move / up: pointer id, window pixels
//   12 key Space down               a key went down / up
//   20 visible 0                    the window was hidden (0) or shown again (1)
//   30 dt 0.0333333351              this frame's time step, when it is not 1/60 s
//   300 check 0123456789abcdef      state hash after frame 300, for a replay to check itself
//   end 3600                        frames the session ran
//   hash 0123456789abcdef           state hash at the end
//
// The number that starts a line is the count of frames completed before it applies: an event
// stamped N was queued after frame N and is seen by frame N + 1, whose time step is "N dt".
// Numbers never decrease from line to line. Floats are written with 9 significant digits,
// which reads back to the same float. `#` lines and blank lines are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/text/Script.h"
#include "engine/platform/Input.h"

namespace automation {

enum class RecordKind { Pointer, Key, Window, Step, Visibility, Check };

struct RecordedPref {
  std::string key;
  bool isFloat = false;
  int intValue = 0;
  float floatValue = 0;
};

// A run option the session played with (the ad network): the replay must play with the same.
struct RecordedOption {
  std::string key;
  std::string value;
  int line = 0;  // where the recording names it (0: not read from a file)
};

struct RecordedLine {
  std::int64_t frame = 0;
  RecordKind kind = RecordKind::Pointer;
  engine::PointerEvent pointer{engine::PointerPhase::Down, 0, {0, 0}};
  engine::KeyEvent key{engine::Key::Unknown, false};
  float width = 0, height = 0;  // Window
  float step = 0;               // Step
  bool visible = true;          // Visibility
  std::uint64_t hash = 0;       // Check: the state hash after `frame` frames
};

class Recording {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::string_view kMagic = "gravelmoor-recording";
  static constexpr std::size_t kMaxSize = 256u * 1024 * 1024;
  static constexpr std::int64_t kMaxFrame = 1000000000;

  static Recording Parse(std::string_view text);

  static std::string HeaderText(std::uint32_t seed, bool bootGame);
  static std::string PrefText(const RecordedPref& pref);
  static std::string OptionText(const RecordedOption& option);
  static std::string LineText(const RecordedLine& line);
  // The end line, and the hash line when there is a hash.
  static std::string EndText(std::int64_t frames, std::optional<std::uint64_t> stateHash);
  static std::string HashText(std::uint64_t hash);  // 16 hex digits

  std::uint32_t seed = 1;
  bool bootGame = false;
  std::vector<RecordedOption> options;
  std::vector<RecordedPref> prefs;
  std::vector<RecordedLine> lines;
  std::optional<std::int64_t> endFrame;  // absent: the session was cut short
  std::optional<std::uint64_t> stateHash;
  std::optional<TextError> error;

  // The last check line, if any.
  const RecordedLine* LastCheck() const;
};

}  // namespace automation
