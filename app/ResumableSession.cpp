#include "app/ResumableSession.h"

#include "automation/LevelResume.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/panels/ResumeOffer.h"

namespace app {

void ResumableSession::Start(std::uint32_t seed, std::vector<automation::RecordedOption> options) {
  Close();
  if (!engine::Prefs::IsPersistent()) return;
  _saved = _log.Find();
  VellTemplate::ResumeOffer::Make(_saved ? _saved->level : 0);
  _log.Begin(_saved ? _saved->session : 0);
  _recorder.SetOptions(std::move(options));
  if (!_recorder.Start([this](std::string_view text) { _log.Append(text); }, seed)) return;
  Record();
}

void ResumableSession::Record() {
  _recorder.SetCheckInterval(kCheckSeconds);
  _visibilityListener = engine::Platform::OnVisibilityChanged().Subscribe([this](bool) { _visibilityChanged = true; });
  _active = true;
  _resumeAsked = false;
  _log.Commit();
}

void ResumableSession::EndFrame(float dt) {
  if (!_active) return;
  _recorder.EndFrame(dt);
  Answer();
  FollowLevel();
  if (_visibilityChanged) {
    // A phone hides the app before it may kill it: everything up to now is kept.
    _visibilityChanged = false;
    _recorder.Checkpoint();
    _log.Commit();
  }
  _log.CommitIfDue();
}

void ResumableSession::Answer() {
  switch (VellTemplate::ResumeOffer::TakeAnswer()) {
    case VellTemplate::ResumeOffer::Answer::Taken: _resumeAsked = _saved.has_value(); break;
    case VellTemplate::ResumeOffer::Answer::Declined:
      if (_saved) _log.Drop(_saved->session);
      _saved.reset();
      break;
    case VellTemplate::ResumeOffer::Answer::None: break;
  }
}

// A level is in play from its start to its end; then its session is offered no more (the text
// stays: the next level of this run goes on from it).
void ResumableSession::FollowLevel() {
  const VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance;
  const bool playing = level && level->IsGameStarted() && !level->IsGameEnded() && VellTemplate::GameManager::instance;
  const int number = playing ? VellTemplate::GameManager::instance->level : 0;
  if (number == _log.Level()) return;
  _recorder.Checkpoint();
  _log.SetLevel(number);
  _log.Commit();
}

std::unique_ptr<engine::Engine> ResumableSession::Resume(automation::GameHost& host) {
  const automation::SavedSession saved = *_saved;
  Close();
  _saved.reset();
  auto engine = automation::LevelResume::Resume(host, _log, saved);
  if (!engine) return nullptr;
  if (_recorder.Continue([this](std::string_view text) { _log.Append(text); })) Record();
  return engine;
}

void ResumableSession::Close() {
  if (!_active) return;
  _active = false;
  engine::Platform::OnVisibilityChanged().Unsubscribe(_visibilityListener);
  _recorder.Close();
  if (_log.Level() == 0) {
    _log.Drop(_log.Session());  // nothing to continue: the session goes
  } else {
    _log.Commit();
  }
}

}  // namespace app
