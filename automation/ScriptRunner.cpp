/*
 * Runs a test script against the game in fixed time steps and counts its expectations. The whole
 * text is parsed and its blocks matched before anything runs; then RunCommands walks the command
 * list, Execute dispatches each command, and those that let time pass go through Step. Two kinds
 * of trouble are kept apart: Fail counts a failed check and by itself lets the script go on, while
 * ScriptError stops the run and gives exit code 2. The engine exists from the boot command until
 * ShutDown, and commands that need it are refused before that.
 */
#include "automation/ScriptRunner.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "automation/FieldReader.h"
#include "automation/GameBridge.h"
#include "automation/TextFile.h"
#include "automation/text/CommandParser.h"
#include "automation/text/Script.h"
#include "automation/text/ValueText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace automation {
namespace {

constexpr int kTouchPointer = 1;  // touches count from 1; the mouse is 0
// Game time is a sum of many small steps, so comparisons with a limit allow for this much
// rounding; without it a wait could run one frame too many.
constexpr double kTimeSlack = 1e-6;

// Gives "(1, 2)" for two arguments and "()" for none, for the message about a method that does not
// fit.
std::string ArgumentsText(const std::vector<engine::Value>& args) {
  std::string text;
  for (const auto& a : args) text += (text.empty() ? "" : ", ") + ValueText(a);
  return "(" + text + ")";
}

// A script error names the word at fault.
std::string At(const std::string& message, const std::string& word) { return message + " (at \"" + word + "\")"; }

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host, RunnerOptions options, std::ostream& out, std::ostream& err)
    : _host(host), _options(options), _out(out), _err(err) {}

ScriptRunner::~ScriptRunner() { ShutDown(); }

RunResult ScriptRunner::RunFile(const std::string& path) {
  _file = path;
  std::string error;
  const auto text = TextFile::Read(path, Script::kMaxSize, "script", error);
  if (!text) {
    FileError(0, error);
    return {0, 0, 2};
  }
  return RunText(*text, path);
}

// Resets the counts, flags and seed, so one runner can run several scripts one after another. The
// engine needs no reset here, as the end of each run shuts it down.
RunResult ScriptRunner::RunText(std::string_view text, const std::string& fileName) {
  _file = fileName;
  _seed = kDefaultSeed;
  _passed = _failed = 0;
  _stopped = _scriptError = _pointerDown = false;
  std::vector<Command> commands;
  if (!Load(text, commands)) return {0, 0, 2};
  RunCommands(commands);
  ShutDown();
  // A script error outranks the counts: the code is 2 and no summary line is printed, even if some
  // expectations had passed.
  if (_scriptError) return {_passed, _failed, 2};
  _out << _passed << " passed, " << _failed << " failed" << std::endl;
  return {_passed, _failed, _failed > 0 ? 1 : 0};
}

// Stops at the first error, so a mistake on the last line is reported before the first command has
// had any effect. Unmatched blocks are refused here because NextInBlock jumps by each block's
// partner without checking it.
bool ScriptRunner::Load(std::string_view text, std::vector<Command>& commands) {
  const Script script = Script::Parse(text);
  if (script.error) {
    const std::string word = script.error->word.empty() ? "" : " at \"" + script.error->word + "\"";
    FileError(script.error->line, script.error->message + word);
    return false;
  }
  if (script.lines.empty()) {
    FileError(0, "the script has no commands (an empty file?)");
    return false;
  }
  for (const ScriptLine& line : script.lines) {
    CommandResult parsed = CommandParser::Parse(line);
    if (parsed.error) {
      FileError(parsed.error->line, parsed.error->message);
      return false;
    }
    commands.push_back(std::move(parsed.command));
  }
  if (auto unmatched = CommandParser::MatchBlocks(commands)) {
    FileError(unmatched->line, unmatched->message);
    return false;
  }
  return true;
}

void ScriptRunner::RunCommands(const std::vector<Command>& commands) {
  // Indexed by the position of the repeat command, so nested blocks have separate counters.
  std::vector<std::int64_t> left(commands.size());  // runs still to come of each repeat's block
  std::int64_t executed = 0;
  std::size_t at = 0;
  while (at < commands.size() && !_stopped) {
    const Command& c = commands[at];
    // Repeat and end count as commands too, so even an empty block with a huge count comes to a
    // stop. This limit is needed beside the cap on game time, which cannot trigger while no frame
    // runs.
    if (++executed > kMaxCommands) {
      Fail(c, fmt::format("{} (stopped after {} commands: a repeat that never lets time pass?)", c.text, kMaxCommands));
      return;
    }
    if (c.kind == CommandKind::Repeat || c.kind == CommandKind::End) {
      at = NextInBlock(commands, at, left);
      continue;
    }
    Execute(c);
    ++at;
  }
}

// Returns the index of the command to run next. For a repeat of 3 at index 2 with its end at index
// 5, left[2] starts at 3; the end lowers it to 2 and then 1, going back to index 3 each time, and
// at 0 moves on to 6, so the body runs three times. A count of 0 jumps straight to 6. An inner
// repeat is reached again on each outer pass, which refills its counter.
std::size_t ScriptRunner::NextInBlock(const std::vector<Command>& commands, std::size_t at,
                                      std::vector<std::int64_t>& left) {
  const Command& c = commands[at];
  if (c.kind == CommandKind::Repeat) {
    left[at] = c.count;
    return c.count > 0 ? at + 1 : c.partner + 1;
  }
  return --left[c.partner] > 0 ? c.partner + 1 : at + 1;
}

void ScriptRunner::FileError(int line, const std::string& message) {
  if (line > 0) {
    _err << _file << ":" << line << ": error: " << message << std::endl;
  } else {
    _err << _file << ": error: " << message << std::endl;
  }
}

// For scripts that cannot be carried out as written. RunCommands sees _stopped and does not start
// another command.
void ScriptRunner::ScriptError(const Command& command, const std::string& message) {
  FileError(command.line, message);
  _scriptError = true;
  _stopped = true;
}

// Counts the failure but does not end the script; callers that must end it, such as Step, set
// _stopped themselves.
void ScriptRunner::Fail(const Command& command, const std::string& detail) {
  ++_failed;
  _out << "FAIL " << command.line << ": " << detail << std::endl;
}

// Reports the error itself, so a caller just returns on false.
bool ScriptRunner::NeedsGame(const Command& command) {
  if (_engine) return true;
  ScriptError(command, fmt::format("\"{}\" needs the game: boot first", command.text));
  return false;
}

void ScriptRunner::Execute(const Command& c) {
  // Remembered for Step, which takes no command but has to name one when it stops the run.
  _current = &c;
  // The commands in this first switch work without an engine. Everything that reaches the second
  // one may use _engine freely, so a new command that touches the engine belongs there.
  switch (c.kind) {
    case CommandKind::Seed: return Seed(c);
    case CommandKind::PrefSet:
    case CommandKind::PrefSetFloat:
    case CommandKind::PrefClear: return Pref(c);
    case CommandKind::Boot: return Boot(c);
    case CommandKind::Expect: return Expect(c);
    case CommandKind::Print: return Print(c);
    default: break;
  }
  if (!NeedsGame(c)) return;
  switch (c.kind) {
    case CommandKind::Frames: Advance(c.count); return;
    case CommandKind::Wait: return Wait(c.number);
    case CommandKind::Until: return Until(c);
    case CommandKind::Click: return Click(c);
    case CommandKind::Press:
    case CommandKind::Move:
    case CommandKind::Release: return Pointer(c);
    case CommandKind::PressWorld:
    case CommandKind::MoveWorld: return PointerWorld(c);
    case CommandKind::Key: return Key(c);
    case CommandKind::Call: return Call(c);
    case CommandKind::Dump: return Dump(c);
    case CommandKind::Screenshot: return Screenshot(c);
    default: return;
  }
}

// Refused after boot because the generator is seeded there and a later value would have no effect.
void ScriptRunner::Seed(const Command& c) {
  if (_engine) return ScriptError(c, "seed must come before boot");
  _seed = static_cast<std::uint32_t>(c.count);
}

void ScriptRunner::Pref(const Command& c) {
  if (c.kind == CommandKind::PrefClear) {
    engine::Prefs::DeleteAll();
  } else if (c.kind == CommandKind::PrefSet) {
    engine::Prefs::SetInt(c.name, static_cast<int>(c.number));
  } else {
    engine::Prefs::SetFloat(c.name, static_cast<float>(c.number));
  }
  // Saved after every change, without waiting for a frame or for the end of the run.
  engine::Prefs::Save();
}

// Input, the random seed, the evaluation context and the view are all set up before the host boots
// the game, so that its first code already runs with them. After a failed boot the engine remains
// until ShutDown clears it away.
void ScriptRunner::Boot(const Command& c) {
  if (_engine) return ScriptError(c, "the game is already booted");
  engine::Log::Clear();
  _engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*_engine);
  // A seed given in the run options wins over the script's seed command, which in turn replaces
  // the default.
  engine::Random::Seed(_options.seed.value_or(_seed));
  _context.SetEngine(_engine.get());
  if (_options.view) _options.view->Attach(*_engine);
  if (!_host.Boot(*_engine, c.bootGame) || !_engine->Scenes().ActiveScene())
    ScriptError(c, fmt::format("\"{}\": the game could not start (the log says why)", c.text));
}

// Runs a single frame. False means that the failure is already reported and the run is over, so
// callers return without adding a message of their own.
bool ScriptRunner::Step() {
  // Looks ahead to the end of the coming frame: with a cap of 10 s, a frame that would end at 10 s
  // still runs and the one after it does not.
  if (engine::Time::UnscaledTime() + kFrameStep > _options.maxSeconds + kTimeSlack) {
    Fail(*_current, fmt::format("{} (stopped at the cap of {} s of game time, --max-seconds)", _current->text,
                                ValueText(_options.maxSeconds)));
    _stopped = true;
    return false;
  }
  _engine->Frame(kFrameStep);
  if (_options.view && !_options.view->FrameDone()) {
    Fail(*_current, _current->text + " (stopped: the window was closed)");
    _stopped = true;
    return false;
  }
  return true;
}

bool ScriptRunner::Advance(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i)
    if (!Step()) return false;
  return true;
}

// Waits in whole frames, rounding up. If a frame lasted 0.25 s, waiting 0.6 s would run three of
// them, and a wait of 0 runs none.
void ScriptRunner::Wait(double seconds) {
  const double until = engine::Time::UnscaledTime() + seconds;
  while (engine::Time::UnscaledTime() + kTimeSlack < until)
    if (!Step()) return;
}

// The condition is tested before any frame runs, so one that already holds costs no time. A
// missing value counts as not yet true and the wait goes on, whereas an evaluation error ends the
// script.
void ScriptRunner::Until(const Command& c) {
  const double deadline = engine::Time::UnscaledTime() + c.number;
  while (true) {
    const Evaluation e = Evaluator::Evaluate(c.expression, _context);
    if (e.status == LookupStatus::Error) return ScriptError(c, At(e.message, e.word));
    if (e.status == LookupStatus::Ok && e.holds) return;
    // Comes after the test of the condition, so one that becomes true on the very last frame still
    // passes.
    if (engine::Time::UnscaledTime() + kTimeSlack >= deadline) {
      // "(left = 3, right = 5)" or "(why it is missing)", after the timeout.
      const std::string last = e.status == LookupStatus::Ok ? Evaluator::Describe(c.expression, e) : "(" + e.message + ")";
      // Dropping the first character removes the opening bracket, which joins both parts: "(timed
      // out after 2 s; left = 3, right = 5)".
      return Fail(c, fmt::format("{} (timed out after {} s; {}", c.expression.source, ValueText(c.number),
                                 last.substr(1)));
    }
    if (!Step()) return;
  }
}

// Remembers the last position so that a release, which has no coordinates, can happen where the
// pointer was left. A move changes the position but not whether the pointer is down.
void ScriptRunner::QueuePointer(engine::PointerPhase phase, float x, float y) {
  engine::Input::QueuePointer({phase, kTouchPointer, {x, y}});
  _pointerX = x;
  _pointerY = y;
  if (phase != engine::PointerPhase::Move) _pointerDown = phase == engine::PointerPhase::Down;
}

void ScriptRunner::Click(const Command& c) {
  const ClickTarget target = GameBridge::FindClickTarget(*_engine, c.name);
  if (!target.ok) return Fail(c, "click " + c.name + " (" + target.reason + ")");
  QueuePointer(engine::PointerPhase::Down, target.screen.x, target.screen.y);
  // Gives the press a frame of its own, so the game sees the down and the up in separate frames.
  // The release uses the position found before the press, even if the target has moved since.
  if (!Step()) return;
  QueuePointer(engine::PointerPhase::Up, target.screen.x, target.screen.y);
  Step();
}

void ScriptRunner::Pointer(const Command& c) {
  if (c.kind == CommandKind::Release) {
    if (!_pointerDown) return ScriptError(c, "release without a press before it");
    QueuePointer(engine::PointerPhase::Up, _pointerX, _pointerY);
  } else {
    // The script gives canvas coordinates while input is queued in screen coordinates. The
    // conversion is made anew for each command, so it follows the canvas as it is at that moment.
    const glm::vec2 screen = GameBridge::CanvasToScreen(*_engine, {c.x, c.y});
    QueuePointer(c.kind == CommandKind::Press ? engine::PointerPhase::Down : engine::PointerPhase::Move, screen.x,
                 screen.y);
  }
  Step();
}

void ScriptRunner::PointerWorld(const Command& c) {
  // The script's two numbers are the world's x and z, on the plane at height 0. With an instance
  // named, its position replaces all three coordinates.
  glm::vec3 world(c.x, 0, c.y);
  if (c.atInstance) {
    engine::Component* component = Instance(c);
    if (!component) return;
    world = component->GetTransform().Position();
  }
  glm::vec2 screen;
  std::string reason;
  if (!GameBridge::WorldToScreen(world, screen, reason))
    return ScriptError(c, fmt::format("\"{}\": {}", c.text, reason));
  QueuePointer(c.kind == CommandKind::PressWorld ? engine::PointerPhase::Down : engine::PointerPhase::Move, screen.x,
               screen.y);
  Step();
}

void ScriptRunner::Key(const Command& c) {
  const engine::Key key = engine::KeyFromName(c.name);
  engine::Input::QueueKey(key, true);
  // The key is held for one frame. No frame is run for the release, so the game notices it when a
  // later command lets time pass.
  if (!Step()) return;
  engine::Input::QueueKey(key, false);  // seen by the next frame
}

// Reports a script error when nothing is found, so callers only have to return on null.
engine::Component* ScriptRunner::Instance(const Command& c) {
  Lookup why;
  engine::Component* component = _context.FindInstance(c.instance.className, c.instance.index, why);
  if (!component) ScriptError(c, At(why.message, c.instance.source));
  return component;
}

void ScriptRunner::Call(const Command& c) {
  engine::Component* component = Instance(c);
  if (!component) return;
  // Invoke returning false means that no method fits the name and arguments; that is a mistake in
  // the script, not a failed check. The call itself lets no time pass.
  if (!component->Invoke(c.instance.member, c.args))
    ScriptError(c, fmt::format("{} has no method \"{}\" that takes {}", c.instance.className, c.instance.member,
                               ArgumentsText(c.args)));
}

void ScriptRunner::Expect(const Command& c) {
  const Evaluation e = Evaluator::Evaluate(c.expression, _context);
  // Stricter than until and print: a missing value is an error here too, so a misspelt name cannot
  // pass for an ordinary failed expectation.
  if (e.status != LookupStatus::Ok) return ScriptError(c, At(e.message, e.word));
  if (e.holds) {
    ++_passed;
    _out << "ok " << c.line << ": " << c.expression.source << std::endl;
    return;
  }
  Fail(c, c.expression.source + " " + Evaluator::Describe(c.expression, e));
}

void ScriptRunner::Print(const Command& c) {
  const Evaluation e = Evaluator::Evaluate(c.expression, _context);
  if (e.status == LookupStatus::Error) return ScriptError(c, At(e.message, e.word));
  _out << "print " << c.line << ": " << c.expression.source << " = ";
  // A missing value is printed with its reason and the script goes on. A comparison shows its
  // outcome and both sides, a plain expression just its value.
  if (e.status == LookupStatus::Missing) {
    _out << "none (" << e.message << ")" << std::endl;
  } else if (c.expression.compare) {
    _out << (e.holds ? "true" : "false") << " " << Evaluator::Describe(c.expression, e) << std::endl;
  } else {
    _out << ValueText(e.left) << std::endl;
  }
}

void ScriptRunner::Dump(const Command& c) {
  _out << FieldReader::DumpJson(*_engine, c.name) << std::endl;
}

void ScriptRunner::Screenshot(const Command& c) {
  // Without a window the command is skipped and counts as neither passed nor failed, so the same
  // script can run with or without one.
  if (!_options.view) {
    _out << "skip " << c.line << ": " << c.text << " (no window: the run is headless)" << std::endl;
    return;
  }
  std::string error;
  if (!_options.view->Screenshot(c.name, error)) return Fail(c, c.text + " (" + error + ")");
  _out << "wrote " << c.line << ": " << c.name << std::endl;
}

// The view is detached while the engine still exists, and the context lets go of its pointer
// before the engine is destroyed. A second call does no harm, which matters because RunText and
// the destructor both make one.
void ScriptRunner::ShutDown() {
  if (_options.view && _engine) _options.view->Detach();
  _context.SetEngine(nullptr);
  _engine.reset();
}

}  // namespace automation
