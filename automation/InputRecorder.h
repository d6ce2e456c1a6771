#pragma once
// InputRecorder: writes a window session to a recording file (automation/text/Recording.h) that
// `gravelmoor --headless --replay FILE` plays back frame for frame. The window loop makes three
// calls:
//   recorder.Start(path, seed);  // after engine::Input::Install and Random::Seed, before boot
//   recorder.EndFrame(dt);       // after each engine.Frame(dt)
//   recorder.Close();            // before the engine goes: writes the end, prints the state hash
// It writes the preferences as they are at Start, sees every event as it is queued
// (engine::Input::SetRecorder), the window size at each frame's input stage, and the window
// being hidden and shown again.
// It can also write into a sink (the save database's resume log, automation/ResumeLog.h), with
// a check line of the state hash every few seconds, and go on writing a session that a replay
// brought back (Continue).
#include <cstdint>
#include <fstream>
#include <functional>
#include <string_view>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "automation/text/Recording.h"

namespace engine {
class Engine;
}

namespace automation {

class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // False (and a log line) when there is no engine yet or the file cannot be written.
  bool Start(const std::string& path, std::uint32_t seed, bool bootGame = false);
  using Sink = std::function<void(std::string_view)>;
  bool Start(Sink sink, std::uint32_t seed, bool bootGame = false);
  // Goes on with a session whose start (and input up to now) the sink already holds.
  bool Continue(Sink sink);
  // Run options written after the header by the next Start (the host's RecordedOptions).
  void SetOptions(std::vector<RecordedOption> options) { _options = std::move(options); }
  // A check line every `seconds` of unscaled time (0: none).
  void SetCheckInterval(double seconds) { _checkInterval = seconds; }
  void EndFrame(float dt);
  // Writes the input of the frames run so far and a check line of the state as it is now.
  void Checkpoint();
  // Writes the end and the state hash, prints "state hash: <hex>" to `out` and returns the hash
  // (none when the engine is already gone).
  std::optional<std::uint64_t> Close(std::ostream& out);
  std::optional<std::uint64_t> Close();
  bool IsRecording() const { return _recording; }

 private:
  bool Attach(Sink sink);
  std::optional<std::uint64_t> CloseSink();
  void WritePrefs();
  void Add(RecordedLine line);
  void WriteUpTo(std::int64_t frame);

  std::ofstream _file;
  Sink _sink;
  double _checkInterval = 0;
  double _lastCheckTime = 0;
  std::int64_t _lastCheck = -1;
  std::string _path;
  std::vector<RecordedLine> _pending;
  std::vector<RecordedOption> _options;
  engine::Engine* _engine = nullptr;
  std::uint64_t _hook = 0;
  std::uint64_t _visibilityListener = 0;
  glm::vec2 _lastWindow{-1, -1};
  bool _recording = false;
};

}  // namespace automation
