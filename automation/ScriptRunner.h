#pragma once
// ScriptRunner: runs an automation script against the game in virtual time (1/60 s a frame).
// Prints "ok LINE: EXPR" or "FAIL LINE: EXPR (left = ..., right = ...)" per expect, the
// print and dump output, and last "N passed, N failed". Exit codes: 0 all held, 1 a check
// failed (an expect, an until that timed out, a click that could not happen, the time cap),
// 2 a script error, reported as "FILE:LINE: error: ..." with the word at fault.
//
// The whole script is checked before it runs, so a typo on the last line costs nothing. Every
// pointer command and `key` runs one frame, so the game has seen the touch before the next line;
// `click` runs two (press, release). Pointer commands are touch 1. `until` waits through paths
// that are not there yet (an object of a scene still loading); `print` shows them as none; for
// `expect` they are a script error. A run cannot hang: `until` has its timeout and the run a cap
// of game time (unscaled, so a time scale of 0 cannot stall it), and a repeat that never
// advances a frame stops after kMaxCommands commands.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/EngineContext.h"
#include "automation/GameHost.h"
#include "automation/ScriptView.h"
#include "automation/text/Command.h"
#include "engine/platform/Input.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace automation {

struct RunnerOptions {
  std::optional<std::uint32_t> seed;  // from the command line: wins over the script's `seed`
  double maxSeconds = 600;            // cap of game time for the whole run
  ScriptView* view = nullptr;         // a window that shows the run, or none
};

struct RunResult {
  int passed = 0;
  int failed = 0;
  int exitCode = 0;
};

class ScriptRunner {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;
  static constexpr std::uint32_t kDefaultSeed = 1;
  static constexpr std::int64_t kMaxCommands = 10000000;

  ScriptRunner(GameHost& host, RunnerOptions options, std::ostream& out, std::ostream& err);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  RunResult RunFile(const std::string& path);
  RunResult RunText(std::string_view text, const std::string& fileName);

 private:
  struct Failure {
    int line;
    std::string message;
  };

  bool Load(std::string_view text, std::vector<Command>& commands);
  void RunCommands(const std::vector<Command>& commands);
  // The index of the command after a repeat or an end: into the block, past it or back.
  std::size_t NextInBlock(const std::vector<Command>& commands, std::size_t at, std::vector<std::int64_t>& left);
  void Execute(const Command& command);
  void ScriptError(const Command& command, const std::string& message);
  void FileError(int line, const std::string& message);
  void Fail(const Command& command, const std::string& detail);
  bool NeedsGame(const Command& command);
  // The component the command names; null after a script error when there is none.
  engine::Component* Instance(const Command& command);

  void Seed(const Command& command);
  void Pref(const Command& command);
  void Boot(const Command& command);
  void Wait(double seconds);
  void Until(const Command& command);
  void Click(const Command& command);
  void Pointer(const Command& command);
  void PointerWorld(const Command& command);
  void Key(const Command& command);
  void Call(const Command& command);
  void Expect(const Command& command);
  void Print(const Command& command);
  void Dump(const Command& command);
  void Screenshot(const Command& command);

  // One frame; false, and the run stops, when it would pass the cap.
  bool Step();
  bool Advance(std::int64_t frames);
  void QueuePointer(engine::PointerPhase phase, float x, float y);
  void ShutDown();

  GameHost& _host;
  RunnerOptions _options;
  std::ostream& _out;
  std::ostream& _err;
  std::string _file;
  std::unique_ptr<engine::Engine> _engine;
  EngineContext _context;
  const Command* _current = nullptr;  // the command being run
  std::uint32_t _seed = kDefaultSeed;
  float _pointerX = 0, _pointerY = 0;
  bool _pointerDown = false;
  bool _stopped = false;     // a script error or the cap
  bool _scriptError = false;
  int _passed = 0;
  int _failed = 0;
};

}  // namespace automation
