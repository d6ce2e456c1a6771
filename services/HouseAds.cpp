/*
 * Simulates an ad network frame by frame: RequestLoad queues a request, Update answers it once its
 * delay has passed, and Show puts up a single card whose clock Update advances. The optional
 * `_showing` holds that one show, and CanClose, Earned, SecondsLeft and Progress are worked out
 * from its elapsed time when asked. Closing goes through Finish, which clears this state and
 * resumes the game before it reports back.
 */
#include "services/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "services/HouseAdCard.h"

namespace {

std::string_view LowerFormatName(HouseAds::Format format) {
  return format == HouseAds::Format::Rewarded ? "rewarded" : "interstitial";
}

engine::AudioSystem& Audio() { return engine::Engine::Current().Service<engine::AudioSystem>(); }

}  // namespace

std::string_view HouseAds::FormatName(Format format) {
  return format == Format::Rewarded ? "Rewarded" : "Interstitial";
}

void HouseAds::Awake() {
  // A duplicate removes itself before touching the shared pointer, so pending loads and the shown
  // card stay with the first instance.
  if (Instance && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
  engine::Engine::Current().Scenes().MarkPersistent(GetSceneObject());
}

// Only the engine's end takes the long-lived house away: nothing is left to resume.
void HouseAds::OnDestroy() {
  // A duplicate destroyed by Awake must leave the pointer to the surviving instance alone.
  if (Instance == this) Instance = nullptr;
}

// ---- Loads ----

void HouseAds::RequestLoad(std::string network, Format format, LoadAnswer answer) {
  ++_loadsRequested;
  // The due time is fixed here, so a later change of `latency` affects new requests only. Even
  // with latency 0 the answer waits for an Update and does not arrive inside this call.
  _pending.push_back({std::move(network), format, engine::Time::UnscaledTime() + std::max(latency, 0.0f), std::move(answer)});
}

void HouseAds::Update() {
  // Answers may ask for new loads: those wait for a later frame.
  std::vector<PendingLoad> due;
  const double now = engine::Time::UnscaledTime();
  // Loads still waiting move to the front and due ones to the back, both in request order. The due
  // ones leave `_pending` before any is answered, because an answer that calls RequestLoad grows
  // that vector.
  auto split = std::stable_partition(_pending.begin(), _pending.end(), [now](const PendingLoad& l) { return l.due > now; });
  std::move(split, _pending.end(), std::back_inserter(due));
  _pending.erase(split, _pending.end());
  for (PendingLoad& load : due) Answer(load);

  if (!_showing) return;
  _showing->elapsed += engine::Time::UnscaledDeltaTime();
  DrawCard();
}

void HouseAds::Answer(PendingLoad& load) {
  const bool failed = TakeFailure(_loadFailures, load.network, LowerFormatName(load.format));
  // A scripted failure skips the draw, so it uses up no random number.
  const bool filled = !failed && NextRandom() < fillRate;
  if (filled) ++_loadsFilled;
  else ++_loadsFailed;
  if (load.answer) load.answer(filled, filled ? std::string() : std::string(kNoFill));
}

// Uses up one failure of the first rule that matches. A rule for "primary" with count 2 fails two
// primary loads, lets mediation loads pass, and is then dropped.
bool HouseAds::TakeFailure(std::vector<FailureRule>& rules, std::string_view network, std::string_view format) {
  for (FailureRule& rule : rules) {
    if (rule.count <= 0) continue;
    if (!rule.network.empty() && rule.network != network) continue;
    if (!rule.format.empty() && rule.format != format) continue;
    --rule.count;
    // Erasing invalidates `rule` and the loop's iterators, so the return must follow at once.
    std::erase_if(rules, [](const FailureRule& r) { return r.count <= 0; });
    return true;
  }
  return false;
}

// SplitMix64: the house network's own draws, so that its fills never shift the game's randomness.
double HouseAds::NextRandom() {
  std::uint64_t z = (_random += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a fill rate
  // of 1 accepts every draw and 0 accepts none.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// ---- Shows ----

void HouseAds::Show(std::string network, Format format, ShowReport report) {
  const char* error = nullptr;
  // The busy test comes first, so a show refused for that reason uses up no scripted failure.
  if (_showing) error = kAlreadyShowing;
  else if (TakeFailure(_showFailures, network, "")) error = kCannotShow;
  if (error) {
    engine::Log::Info("House ads: the {} ad of the {} network could not be shown: {}", LowerFormatName(format), network, error);
    if (report.failed) report.failed(error);
    return;
  }
  _showing = Showing{std::move(network), format, std::move(report)};
  PauseGame();
  if (cardBuilder) {
    if (HouseAdCard* card = cardBuilder(format, _shows)) _showing->card = &card->GetSceneObject();
  }
  ++_shows;
  // Drawn at once, so the card does not wait for the next Update to get its countdown and button
  // state.
  DrawCard();
  engine::Log::Info("House ads: showing a {} ad of the {} network", LowerFormatName(format), _showing->network);
  if (_showing->report.opened) _showing->report.opened();
}

void HouseAds::DrawCard() {
  if (!_showing || !_showing->card) return;
  if (auto* card = _showing->card->GetComponent<HouseAdCard>()) card->Refresh(*this);
}

bool HouseAds::CanClose() const {
  if (!_showing) return false;
  return _showing->format == Format::Rewarded || _showing->elapsed >= interstitialCloseDelay;
}

bool HouseAds::Earned() const {
  return _showing && _showing->format == Format::Rewarded && _showing->elapsed >= rewardedDuration;
}

float HouseAds::SecondsLeft() const {
  if (!_showing) return 0;
  const double end = _showing->format == Format::Rewarded ? rewardedDuration : interstitialCloseDelay;
  return static_cast<float>(std::max(end - _showing->elapsed, 0.0));
}

float HouseAds::Progress() const {
  // A duration of 0 or less counts as complete while an ad shows, which also avoids a division by
  // zero.
  if (!_showing || rewardedDuration <= 0) return _showing ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(_showing->elapsed / rewardedDuration, 0.0, 1.0));
}

std::optional<HouseAds::Format> HouseAds::ShowingFormat() const {
  if (!_showing) return std::nullopt;
  return _showing->format;
}

void HouseAds::OnClick_CloseAd() {
  if (!CanClose()) return;
  // Earned is evaluated before Finish empties `_showing`; afterwards it would be false.
  Finish(Earned());
}

void HouseAds::Watch() {
  if (!_showing) return;
  const double end = _showing->format == Format::Rewarded ? rewardedDuration : interstitialCloseDelay;
  // The clock only moves forward, so an ad past its end keeps its time. The card stays up:
  // OnClick_CloseAd must still follow, and it then reports a rewarded ad as earned.
  _showing->elapsed = std::max(_showing->elapsed, end);
  DrawCard();
}

void HouseAds::Finish(bool earned) {
  // Needs a shown ad, as `_showing` is dereferenced unchecked. The state is moved out and cleared,
  // and the game resumed, before `closed` runs, so that callback can start another show: it is not
  // refused as busy, and PauseGame saves the restored values instead of 0.
  Showing shown = std::move(*_showing);
  _showing.reset();
  if (shown.card) engine::Destroy(shown.card.Get());
  ResumeGame();
  if (earned) ++_rewardsEarned;
  engine::Log::Info("House ads: the {} ad closed{}", LowerFormatName(shown.format),
                    shown.format == Format::Rewarded ? (earned ? ", watched to the end" : " early, no reward") : "");
  if (shown.report.closed) shown.report.closed(earned);
}

// The game stands still under the card, and keeps quiet.
void HouseAds::PauseGame() {
  // Both values are read before they are zeroed. A second call without ResumeGame between would
  // save 0 for both; Show prevents that by refusing a second ad.
  _timeScaleBefore = engine::Time::TimeScale();
  _volumeBefore = Audio().MasterVolume();
  engine::Time::SetTimeScale(0);
  Audio().SetMasterVolume(0);
}

void HouseAds::ResumeGame() {
  // Only what the card changed is put back: a pause the game set meanwhile stays.
  if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(_timeScaleBefore);
  // A game that was already muted saved 0, so it stays muted.
  if (Audio().MasterVolume() == 0) Audio().SetMasterVolume(_volumeBefore);
}

// ---- Scripts ----

void HouseAds::FailLoads(int count, std::string network, std::string format) {
  if (count > 0) _loadFailures.push_back({std::move(network), std::move(format), count});
}

void HouseAds::FailShows(int count, std::string network) {
  if (count > 0) _showFailures.push_back({std::move(network), "", count});
}

void HouseAds::SetFillRate(float rate) { fillRate = std::clamp(rate, 0.0f, 1.0f); }

void HouseAds::SetLatency(float seconds) { latency = std::max(seconds, 0.0f); }

void HouseAds::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, fillRate, latency, interstitialCloseDelay, rewardedDuration, _loadsRequested, _loadsFilled,
             _loadsFailed, _shows, _rewardsEarned)
      .Field("pendingLoads", static_cast<double>(_pending.size()))
      .Field("showing", _showing ? std::string(LowerFormatName(_showing->format)) : std::string())
      .Field("canClose", CanClose())
      .Field("earned", Earned())
      .Field("secondsLeft", static_cast<double>(SecondsLeft()));
}

bool HouseAds::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             .On(GM_METHOD(FailLoads), {.fallback = 1, .min = 0, .max = 1000000})
             .On(GM_METHOD(FailShows), {.fallback = 1, .min = 0, .max = 1000000})
             .On(GM_METHOD(SetFillRate), {.fallback = 1, .min = 0, .max = 1})
             .On(GM_METHOD(SetLatency), {.fallback = 0, .min = 0, .max = 3600})
             GM_METHODS(OnClick_CloseAd, Watch)
         || Component::Invoke(method, args);
}
