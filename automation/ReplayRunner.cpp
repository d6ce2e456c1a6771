/*
 * Feeds a parsed recording into a fresh engine, one frame at a time, and reports whether it
 * reached the recorded state. RunFile reads and parses, Run picks the end frame and prints the
 * verdict, and ReplayTo does the replay for Run and for callers that want to keep the engine.
 * ReplayTo sets up preferences, run options, input and seed before the game boots, since booting
 * may depend on them. Exit codes travel in ReplayResult: 1 for a divergence or the time cap, 2 for
 * a recording or game that could not be used.
 */
#include "automation/ReplayRunner.h"

#include <memory>
#include <ostream>

#include <fmt/format.h>

#include "automation/ScriptRunner.h"
#include "automation/StateHash.h"
#include "automation/TextFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace automation {
namespace {

// Queues one recorded line for the coming frame. The step is handed back through the reference
// because it is an argument of Frame, not an engine setting.
void Apply(const RecordedLine& line, float& step) {  // a check line is not input: the runner compares it
  switch (line.kind) {
    case RecordKind::Pointer: engine::Input::QueuePointer(line.pointer); break;
    case RecordKind::Key: engine::Input::QueueKey(line.key.key, line.key.down); break;
    case RecordKind::Window: engine::Input::SetWindowSize({line.width, line.height}); break;
    case RecordKind::Step: step = line.step; break;
    case RecordKind::Visibility: engine::Platform::SetVisible(line.visible); break;
    case RecordKind::Check: break;
  }
}

}  // namespace

ReplayRunner::ReplayRunner(GameHost& host, double maxSeconds, std::ostream& out, std::ostream& err)
    : _host(host), _maxSeconds(maxSeconds), _out(out), _err(err) {}

// A line of 0 means the message concerns the whole recording, so the number is left out: "name:
// error: ..." instead of "name:12: error: ...".
ReplayResult ReplayRunner::Error(const std::string& name, int line, const std::string& message) {
  _err << name;
  if (line > 0) _err << ":" << line;
  _err << ": error: " << message << std::endl;
  return {2, 0, 0};
}

ReplayResult ReplayRunner::RunFile(const std::string& path) {
  std::string error;
  const auto text = TextFile::Read(path, Recording::kMaxSize, "recording", error);
  if (!text) return Error(path, 0, error);
  const Recording recording = Recording::Parse(*text);
  if (recording.error) {
    const std::string word = recording.error->word.empty() ? "" : " (at \"" + recording.error->word + "\")";
    return Error(path, recording.error->line, recording.error->message + word);
  }
  return Run(recording, path);
}

ReplayResult ReplayRunner::Run(const Recording& recording, const std::string& name) {
  // Frames count from 0, so a last line at frame 41 needs 42 frames for frame 41 itself to run. An
  // end line, when there is one, overrides this.
  std::int64_t end = recording.lines.empty() ? 0 : recording.lines.back().frame + 1;
  if (recording.endFrame) {
    end = *recording.endFrame;
  } else {
    _err << name << ": warning: the recording has no end line (cut short?); replaying up to its last input"
         << std::endl;
  }
  ReplayResult result;
  auto engine = ReplayTo(recording, end, result);
  // A refused option also yields a null engine, so it is tested first to give the exact line and
  // reason instead of the general message.
  if (!engine && _refusedOption) return Error(name, _refusedOption->line, _refusedOption->value);
  if (!engine) return Error(name, 0, "the game could not start (the log says why)");
  StateHash::WriteDescriptionIfAsked(*engine);
  _out << "replayed " << result.frames << " frames" << std::endl;
  _out << "state hash: " << Recording::HashText(result.stateHash) << std::endl;
  // The final hash is compared only if the replay got exactly as far as the recording did. With no
  // end line the optional is empty, the frame counts compare unequal and no verdict is printed.
  if (result.exitCode == 0 && recording.stateHash && result.frames == recording.endFrame) {
    if (*recording.stateHash == result.stateHash) {
      _out << "the replay ended in the recorded state" << std::endl;
    } else {
      _out << "replay diverged: the recording ended with state hash " << Recording::HashText(*recording.stateHash)
           << std::endl;
      result.exitCode = 1;
    }
  }
  return result;
}


std::unique_ptr<engine::Engine> ReplayRunner::ReplayTo(const Recording& recording, std::int64_t end,
                                                       ReplayResult& result) {
  // The session's saved state, in memory only: a replay never writes the player's file. A store
  // open on a file is closed first (saved as it stands), or the recorded values would reach it.
  if (engine::Prefs::IsPersistent()) engine::Prefs::Close();
  engine::Prefs::DeleteAll();
  for (const RecordedPref& pref : recording.prefs) {
    if (pref.isFloat) {
      engine::Prefs::SetFloat(pref.key, pref.floatValue);
    } else {
      engine::Prefs::SetInt(pref.key, pref.intValue);
    }
  }
  engine::Log::Clear();
  // Options have to be in place before the engine is made and the game boots. The refusal is left
  // in _refusedOption for Run to report.
  if (!ApplyOptions(recording)) {
    result.exitCode = 2;
    return nullptr;
  }
  engine::Platform::SetVisible(true);  // a session starts with its window shown
  auto engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);
  engine::Random::Seed(recording.seed);
  // A boot that reports success but leaves no active scene counts as a failed start too.
  if (!_host.Boot(*engine, recording.bootGame) || !engine->Scenes().ActiveScene()) {
    result.exitCode = 2;
    return nullptr;
  }
  std::size_t next = 0;
  while (engine::Time::FrameCount() < end) {
    const std::int64_t frame = engine::Time::FrameCount();
    // Reset for every frame: a recorded step holds for its own frame, and a frame without one gets
    // the script runner's fixed step.
    float step = ScriptRunner::kFrameStep;
    // The lines are taken in the order they are stored, and next carries over between frames so
    // that none is applied twice. Lines for frame 7 are applied before the engine runs frame 7.
    for (; next < recording.lines.size() && recording.lines[next].frame <= frame; ++next) {
      const RecordedLine& line = recording.lines[next];
      // The hash is taken before this frame runs, so it describes the state after the frames
      // already played. Lowering end to this frame and setting the exit code ends the replay
      // without running it.
      if (line.kind == RecordKind::Check && line.frame == frame && !Matches(*engine, line)) {
        result.exitCode = 1;
        end = frame;
        break;
      }
      Apply(line, step);
    }
    if (result.exitCode != 0) break;
    // Tests the time at which the coming frame would end. With a cap of 2 s and steps of 0.5 s the
    // fourth frame, ending at 2.0, still runs and a fifth is refused; the small slack keeps
    // rounding in the summed time from costing the last frame.
    if (engine::Time::UnscaledTime() + step > _maxSeconds + 1e-6) {
      _out << fmt::format("replay stopped at the cap of {} s of game time (--max-seconds), frame {} of {}",
                          _maxSeconds, frame, end)
           << std::endl;
      result.exitCode = 1;
      break;
    }
    engine->Frame(step);
    if (_observer) _observer(*engine);
  }
  // Reached after a divergence or the cap as well, so a non-null engine does not mean success:
  // callers have to look at the exit code.
  result.frames = engine::Time::FrameCount();
  result.stateHash = StateHash::Compute(*engine);
  return engine;
}

// The session's run options before it boots; the first one the game refuses ends the replay.
bool ReplayRunner::ApplyOptions(const Recording& recording) {
  // Clears the refusal of an earlier replay, since the same runner can be used again.
  _refusedOption.reset();
  for (const RecordedOption& option : recording.options) {
    std::string problem;
    if (_host.ApplyRecordedOption(option, problem)) continue;
    _refusedOption = RecordedOption{option.key, problem, option.line};
    return false;
  }
  return true;
}

// Prints both hashes on a mismatch, but leaves the exit code and the end of the replay to the
// caller.
bool ReplayRunner::Matches(engine::Engine& engine, const RecordedLine& check) {
  const std::uint64_t hash = StateHash::Compute(engine);
  if (hash == check.hash) return true;
  _out << "replay diverged at frame " << check.frame << ": the recording says state hash "
       << Recording::HashText(check.hash) << ", the replay has " << Recording::HashText(hash) << std::endl;
  return false;
}

}  // namespace automation
