#pragma once
// HouseAds: the game's own ad network, served on this machine. Its ads are full-screen cards
// about the game itself (a feature, a power-up, the next enemy kind) drawn with the UI toolkit
// by `cardBuilder`. One long-lived instance serves every HouseAdNetwork (the primary network's
// and the mediation network's), so that a shown interstitial outlives the scene it was shown in.
//
// Loads answer after `latency` seconds, filled at the `fillRate`; scripts can also make the next
// loads or shows of one network fail. A card on screen pauses the game (time scale and master
// volume 0, restored as it closes): an interstitial can be closed after `interstitialCloseDelay`
// seconds, a rewarded ad at any time, and it earns its reward only when it ran `rewardedDuration`
// seconds; its reward is reported as it closes, so the game answers the reward in plain sight.
// Every time here is unscaled time: the card runs while the game under it stands still.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class HouseAdCard;

class HouseAds : public engine::Component {
 public:
  enum class Format { Rewarded, Interstitial };
  static std::string_view FormatName(Format format);

  // What a shown card reports back to its network.
  struct ShowReport {
    std::function<void()> opened;
    std::function<void(bool earned)> closed;      // earned: the rewarded ad ran to its end
    std::function<void(std::string error)> failed;
  };
  using LoadAnswer = std::function<void(bool filled, std::string error)>;
  // Builds the card for show number `sequence` (from 0), a root object that survives scene
  // loads; empty: no card is drawn (the show still runs and scripts close it).
  using CardBuilder = std::function<HouseAdCard*(Format format, int sequence)>;

  static constexpr const char* kNoFill = "No fill.";
  static constexpr const char* kCannotShow = "The ad could not be displayed.";
  static constexpr const char* kAlreadyShowing = "Another ad is on the screen.";

  static inline HouseAds* Instance = nullptr;
  static inline CardBuilder cardBuilder;

  float fillRate = 1;                 // 0 to 1
  float latency = 0.5f;               // seconds before a load answers
  float interstitialCloseDelay = 3;   // seconds before an interstitial can be closed
  float rewardedDuration = 5;         // seconds a rewarded ad must run to earn its reward

  // The networks' side. `network` names the asking network ("primary", "mediation").
  void RequestLoad(std::string network, Format format, LoadAnswer answer);
  // False (and `report.failed` called at once) when the ad cannot be shown now.
  void Show(std::string network, Format format, ShowReport report);
  bool IsShowing() const { return _showing.has_value(); }

  // The card's close button; also for scripts. Does nothing while the card cannot be closed.
  void OnClick_CloseAd();
  // Scripts: the shown ad runs to its end at once.
  void Watch();
  // Scripts: the next `count` loads of `network` ("" for any) in `format` ("rewarded",
  // "interstitial", "" for either) fail; the next `count` shows of `network` fail.
  void FailLoads(int count, std::string network, std::string format);
  void FailShows(int count, std::string network);
  void SetFillRate(float rate);
  void SetLatency(float seconds);

  // The shown card's state, as its card draws it.
  bool CanClose() const;
  bool Earned() const;
  float SecondsLeft() const;   // to the reward, or to the close button of an interstitial
  float Progress() const;      // 0 to 1 through the rewarded ad
  std::optional<Format> ShowingFormat() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  struct PendingLoad {
    std::string network;
    Format format;
    double due;
    LoadAnswer answer;
  };
  struct FailureRule {
    std::string network, format;  // empty: any
    int count;
  };
  struct Showing {
    std::string network;
    Format format;
    ShowReport report;
    double elapsed = 0;
    engine::Ref<engine::SceneObject> card{};
  };

  void Answer(PendingLoad& load);
  bool TakeFailure(std::vector<FailureRule>& rules, std::string_view network, std::string_view format);
  double NextRandom();
  void PauseGame();
  void ResumeGame();
  void Finish(bool earned);
  void DrawCard();

  std::vector<PendingLoad> _pending;
  std::vector<FailureRule> _loadFailures;
  std::vector<FailureRule> _showFailures;
  std::optional<Showing> _showing;
  float _timeScaleBefore = 1;
  float _volumeBefore = 1;
  std::uint64_t _random = 0x9e3779b97f4a7c15ull;
  int _loadsRequested = 0, _loadsFilled = 0, _loadsFailed = 0;
  int _shows = 0, _rewardsEarned = 0;
};
