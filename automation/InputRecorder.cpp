/*
 * Records a session as lines of text for a replay. A hook at the input stage, the input callback
 * and the visibility subscription put stamped lines in _pending; EndFrame writes those whose frame
 * has run to _sink, with a state hash at set intervals. Attach connects the three sources and
 * closing disconnects them; they capture this, so the recorder must stay at its address while
 * recording. A file finishes with an end line, a bare sink with a check.
 */
#include "automation/InputRecorder.h"

#include <bit>
#include <iostream>

#include "automation/ScriptRunner.h"
#include "automation/StateHash.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace automation {

InputRecorder::~InputRecorder() {
  if (_recording) Close();
}

bool InputRecorder::Start(const std::string& path, std::uint32_t seed, bool bootGame) {
  // Ends the earlier recording while _file still belongs to it; Attach then finds _recording false
  // and leaves the newly opened file alone.
  if (_recording) Close();
  // Tested before the open, which truncates: without an engine, an existing file at that path
  // keeps its content.
  if (!engine::Engine::Exists()) {
    engine::Log::Error("Recording to \"{}\" needs a running engine; nothing is recorded", path);
    return false;
  }
  _file.open(path, std::ios::binary | std::ios::trunc);
  if (!_file) {
    engine::Log::Error("Cannot write the recording \"{}\"; nothing is recorded", path);
    return false;
  }
  _path = path;
  if (!Start([this](std::string_view text) { _file << text; }, seed, bootGame)) return false;
  engine::Log::Info("Recording input to \"{}\"", path);
  return true;
}

bool InputRecorder::Start(Sink sink, std::uint32_t seed, bool bootGame) {
  if (!Attach(std::move(sink))) return false;
  _sink(Recording::HeaderText(seed, bootGame));
  for (const RecordedOption& option : _options) _sink(Recording::OptionText(option));
  WritePrefs();
  return true;
}

bool InputRecorder::Continue(Sink sink) {
  if (!Attach(std::move(sink))) return false;
  _lastWindow = engine::Input::WindowSize();  // the replay left the session's size in place
  // With the current frame as the last check, Checkpoint writes nothing until another frame has
  // run.
  _lastCheck = engine::Time::FrameCount();
  _lastCheckTime = engine::Time::UnscaledTime();
  return true;
}

bool InputRecorder::Attach(Sink sink) {
  if (_recording) Close();
  if (!engine::Engine::Exists()) {
    engine::Log::Error("Recording input needs a running engine; nothing is recorded");
    return false;
  }
  _sink = std::move(sink);
  _engine = &engine::Engine::Current();
  // No window has this size, so the first frame records its own.
  _lastWindow = {-1, -1};
  _lastCheck = -1;
  _lastCheckTime = engine::Time::UnscaledTime();
  // The window size a frame ran with, seen at its input stage before anything reads it.
  _hook = _engine->AddHook(engine::Stage::Input, [this](float) {
    const glm::vec2 size = engine::Input::WindowSize();
    if (size == _lastWindow) return;
    _lastWindow = size;
    RecordedLine line;
    // The running frame is already counted, so one is taken off: at a count of 11 the line gets
    // 10, the number up to which EndFrame writes at the end of this same frame.
    line.frame = engine::Time::FrameCount() - 1;
    line.kind = RecordKind::Window;
    line.width = size.x;
    line.height = size.y;
    Add(line);
  });
  engine::Input::SetRecorder([this](const engine::PointerEvent* pointer, const engine::KeyEvent* key) {
    RecordedLine line;
    // Input that arrives at a count of 11 is stamped 11 and written by the next frame's EndFrame,
    // when the count is 12.
    line.frame = engine::Time::FrameCount();
    if (pointer) line.pointer = *pointer;
    if (key) {
      line.kind = RecordKind::Key;
      line.key = *key;
    }
    Add(line);
  });
  // Hiding the window pauses the game: when it happened is input like any other.
  _visibilityListener = engine::Platform::OnVisibilityChanged().Subscribe([this](bool visible) {
    RecordedLine line;
    line.frame = engine::Time::FrameCount();
    line.kind = RecordKind::Visibility;
    line.visible = visible;
    Add(line);
  });
  _recording = true;
  return true;
}

void InputRecorder::WritePrefs() {
  // The session starts from the player's saved state; the replay must start from the same.
  for (const std::string& key : engine::Prefs::Store().Keys()) {
    if (key.empty() || key.find_first_of(" \t\r\n") != std::string::npos) {
      engine::Log::Warning("The preference \"{}\" has a space in its key; the recording leaves it out", key);
      continue;
    }
    RecordedPref pref;
    pref.key = key;
    pref.isFloat = engine::Prefs::Store().TypeOf(key) == engine::PrefType::Float;
    if (pref.isFloat) {
      pref.floatValue = engine::Prefs::GetFloat(key);
    } else {
      pref.intValue = engine::Prefs::GetInt(key);
    }
    _sink(Recording::PrefText(pref));
  }
}

// A log that goes on (the resume log) ends at a check of the last frame, not at an end line.
std::optional<std::uint64_t> InputRecorder::CloseSink() {
  // Must come first: Checkpoint does nothing once _recording is false, and it needs the sink and
  // the engine that are cleared below.
  Checkpoint();
  std::optional<std::uint64_t> hash;
  // The engine may have been replaced since Attach, so the address is compared before _engine is
  // used.
  if (engine::Engine::Exists() && &engine::Engine::Current() == _engine) {
    _engine->RemoveHook(_hook);
    hash = StateHash::Compute(*_engine);
  }
  _recording = false;
  engine::Input::SetRecorder({});
  engine::Platform::OnVisibilityChanged().Unsubscribe(_visibilityListener);
  _pending.clear();
  _engine = nullptr;
  _sink = {};
  return hash;
}

void InputRecorder::Add(RecordedLine line) { _pending.push_back(line); }

void InputRecorder::EndFrame(float dt) {
  if (!_recording) return;
  const std::int64_t before = engine::Time::FrameCount() - 1;  // frames completed before this one
  // Frames of the usual length get no line. The bits are compared so that even the smallest
  // difference in dt is kept for the replay.
  if (std::bit_cast<std::uint32_t>(dt) != std::bit_cast<std::uint32_t>(ScriptRunner::kFrameStep)) {
    RecordedLine line;
    line.frame = before;
    line.kind = RecordKind::Step;
    line.step = dt;
    Add(line);
  }
  WriteUpTo(before);  // events queued during this frame are stamped after it: they wait
  // Flushing at each 60th frame limits what is lost if the process stops without closing the file.
  if (_file.is_open() && before % 60 == 0) _file.flush();
  // Sums of frame times carry rounding errors; the 1e-9 lets through an interval that falls short
  // by no more than that. An interval of 0 turns these checks off.
  if (_checkInterval > 0 && engine::Time::UnscaledTime() - _lastCheckTime >= _checkInterval - 1e-9) Checkpoint();
}

void InputRecorder::Checkpoint() {
  if (!_recording || !engine::Engine::Exists() || &engine::Engine::Current() != _engine) return;
  const std::int64_t frames = engine::Time::FrameCount();
  if (frames == _lastCheck) return;
  // Input comes before the check that covers it: at 120 frames, lines up to 119 are written, then
  // the check stamped 120.
  WriteUpTo(frames - 1);
  RecordedLine check;
  check.frame = frames;
  check.kind = RecordKind::Check;
  check.hash = StateHash::Compute(*_engine);
  _sink(Recording::LineText(check));
  _lastCheck = frames;
  _lastCheckTime = engine::Time::UnscaledTime();
}

void InputRecorder::WriteUpTo(std::int64_t frame) {
  std::vector<RecordedLine> later;
  for (const RecordedLine& line : _pending) {
    if (line.frame <= frame) {
      _sink(Recording::LineText(line));
    } else {
      later.push_back(line);
    }
  }
  _pending = std::move(later);
}

std::optional<std::uint64_t> InputRecorder::Close() { return Close(std::cout); }

std::optional<std::uint64_t> InputRecorder::Close(std::ostream& out) {
  if (!_recording) return std::nullopt;
  if (!_file.is_open()) return CloseSink();
  _recording = false;
  engine::Input::SetRecorder({});
  engine::Platform::OnVisibilityChanged().Unsubscribe(_visibilityListener);
  const std::int64_t frames = engine::Time::FrameCount();
  WriteUpTo(frames - 1);  // input after the last frame was never seen: dropped
  _pending.clear();
  std::optional<std::uint64_t> hash;
  if (engine::Engine::Exists() && &engine::Engine::Current() == _engine) {
    _engine->RemoveHook(_hook);
    hash = StateHash::Compute(*_engine);
    StateHash::WriteDescriptionIfAsked(*_engine);
    out << "state hash: " << Recording::HashText(*hash) << std::endl;
  }
  _file << Recording::EndText(frames, hash);
  _engine = nullptr;
  _sink = {};
  _file.close();
  // Tested after close, since data still buffered is written there and may fail only then.
  if (!_file) engine::Log::Error("The recording \"{}\" could not be written completely", _path);
  return hash;
}

}  // namespace automation
