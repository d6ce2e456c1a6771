#pragma once
// ResumableSession: the window run's resume log. From the game's start it records the session
// into the save database (automation::ResumeLog), with a check of the state hash every few
// seconds, commits it every second and when the window is hidden or the run ends, and follows
// the level being played. A level left unfinished at the last close is offered on the start
// screen; taking it replays the saved session and the run goes on in its engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "automation/GameHost.h"
#include "automation/InputRecorder.h"
#include "automation/ResumeLog.h"

namespace engine {
class Engine;
}

namespace app {

class ResumableSession {
 public:
  static constexpr double kCheckSeconds = 1;  // a check line each second of play: a resume loses at most that

  // Before the game boots, on the engine it boots in: finds a level to offer and starts this
  // run's own log, headed by the run's options. Nothing is kept when the preferences are in
  // memory only.
  void Start(std::uint32_t seed, std::vector<automation::RecordedOption> options);
  // After each frame: the level's state, the player's answer to the offer, the commits.
  void EndFrame(float dt);
  // The player chose to continue: the current engine must be gone before Resume.
  bool ResumeAsked() const { return _resumeAsked; }
  // The saved session's engine at its last check, recording on; null after one log line when the
  // log does not bring it back (then Start again on a fresh engine).
  std::unique_ptr<engine::Engine> Resume(automation::GameHost& host);
  void Close();

 private:
  void FollowLevel();
  void Answer();
  void Record();

  automation::ResumeLog _log;
  automation::InputRecorder _recorder;
  std::optional<automation::SavedSession> _saved;
  std::uint64_t _visibilityListener = 0;
  bool _visibilityChanged = false;
  bool _resumeAsked = false;
  bool _active = false;
};

}  // namespace app
