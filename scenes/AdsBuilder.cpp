/*
 * Sets up the ad side of the game scene: the HouseAds object, the function that draws its cards,
 * the network factories, the rewards and three manager components. BuildAds installs the static
 * hooks before it adds the managers, so they are in place when those components come to life.
 * BuildCard runs later, with a format and a running number, and uses CreativeFor to pick what the
 * card advertises. The chosen network is read from AdsOptions::network, which has to be set before
 * BuildAds is called.
 */
#include "scenes/AdsBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AdRewards.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "scenes/DataNode.h"
#include "scenes/HudFactory.h"
#include "services/AdsManager.h"
#include "services/HouseAdCard.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAds.h"
#include "services/LocalMediationNetwork.h"
#include "services/MediationAdsManager.h"
#include "services/OfflineAdNetwork.h"
#include "services/WebGLAdsManager.h"

namespace {

using engine::SceneObject;
using Network = AdsOptions::Network;

constexpr int kCardSortOrder = 1000;  // over the HUD and every popup
constexpr glm::vec4 kBackdrop{0.06f, 0.08f, 0.14f, 1};
constexpr glm::vec4 kGold{1.00f, 0.82f, 0.25f, 1};
constexpr glm::vec4 kSoft{0.80f, 0.84f, 0.92f, 1};

// What one card shows: a kind line, a title, a line of text and a picture.
struct Creative {
  // The three texts are localization keys, not finished text: the kind is looked up by its label,
  // the title and body by CreativeFor. A body may hold {0} for a number.
  const char* kind;
  const char* title;
  const char* body;
  HudIcon icon;
};
constexpr std::array<Creative, 6> kCreatives{{
    {"POWER-UP", "LAVA ROCK", "ROLL A BURNING ROCK THROUGH THE HORDE", HudIcon::LavaRock},
    {"OBSTACLE", "FREEZE", "STOP EVERY ENEMY, THEN TAP TO SHATTER THEM", HudIcon::Freeze},
    {"NEXT ENEMY", "", "ARRIVES AFTER LEVEL {0}", HudIcon::EnemiesIcon},  // filled from the level
    {"POWER-UP", "METEOR RAIN", "CALL DOWN A RAIN OF METEORS", HudIcon::MeteorRain},
    {"OBSTACLE", "DITCH", "DIG A DITCH AND WATCH THEM FALL IN", HudIcon::Ditch},
    {"POWER-UP", "AIRCRAFT", "AN AIR STRIKE SWEEPS THE WHOLE FIELD", HudIcon::Aircraft},
}};

std::string WithNumber(std::string text, int number) {
  // Only the first {0} is replaced, and a text without one comes back unchanged. With 7, "ARRIVES
  // AFTER LEVEL {0}" becomes "ARRIVES AFTER LEVEL 7".
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

// The next enemy kind the player has not met, or the next creative when every kind is out.
const Creative& CreativeFor(int sequence, std::string& title, std::string& body) {
  // The running number wraps round the six creatives: 8 gives index 2, the enemy card.
  const Creative* creative = &kCreatives[static_cast<std::size_t>(sequence) % kCreatives.size()];
  if (creative->icon == HudIcon::EnemiesIcon) {
    // Without a GameManager the search starts from level 1.
    const int level = VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1;
    int arrives = 0;
    // A null key means there is no enemy left to announce; otherwise arrives holds the level
    // number for the body.
    if (const char* enemy = VellTemplate::LevelManager::UpcomingEnemyKey(level, &arrives)) {
      title = TeskLocalization::Get(enemy);
      body = WithNumber(TeskLocalization::Get(creative->body), arrives);
      return *creative;
    }
    // From index 2 this moves on to index 3, METEOR RAIN, whose title and body come straight from
    // the table.
    creative = &kCreatives[static_cast<std::size_t>(sequence + 1) % kCreatives.size()];
  }
  title = TeskLocalization::Get(creative->title);
  body = TeskLocalization::Get(creative->body);
  return *creative;
}

// The card of one house ad, drawn over everything; it survives the scene load that follows an
// interstitial on restart.
HouseAdCard* BuildCard(HouseAds::Format format, int sequence) {
  // Looked up on each call, because the card belongs in the scene that is active when the ad is
  // shown, which need not be the one BuildAds was given.
  engine::Scene& scene = *engine::Engine::Current().Scenes().ActiveScene();
  HudFactory f(scene);
  SceneObject* root = f.Fill("HouseAdCard", nullptr);
  root->AddComponent<engine::ui::Canvas>()->sortOrder = kCardSortOrder;
  f.Fill("HouseAdCard.backdrop", root)->AddComponent<engine::ui::Image>()->color = kBackdrop;  // takes every tap
  f.Picture("HouseAdCard.badge", root, HudIcon::AdBadge, Anchor::TopLeft, {110, -110}, {130, 74});

  std::string title, body;
  // The texts come back through title and body, because those of the enemy card depend on the
  // level. Only the kind and the icon are read from the creative itself.
  const Creative& creative = CreativeFor(sequence, title, body);
  SceneObject* card = f.Node("HouseAdCard.card", root, Anchor::Center, {0, 60}, {920, 1240});
  f.Paint(card, HudIcon::Card)->raycastTarget = false;
  f.KeyLabel(f.Node("HouseAdCard.kind", card, Anchor::Top, {0, -90}, {820, 90}), creative.kind, 48, true, kSoft);
  f.Picture("HouseAdCard.picture", card, creative.icon, Anchor::Center, {0, 170}, {460, 460})->raycastTarget = false;
  f.Label(f.Node("HouseAdCard.title", card, Anchor::Center, {0, -160}, {840, 130}), title, 92, true, kGold);
  f.Label(f.Node("HouseAdCard.body", card, Anchor::Center, {0, -330}, {800, 180}), body, 54, false);

  auto* view = root->AddComponent<HouseAdCard>();
  engine::ui::Button* close = f.Button("OnClick_CloseAd", root, HudIcon::Close, Anchor::TopRight, {-110, -110}, {120, 120});
  // Without a HouseAds object the close button is drawn but bound to nothing.
  if (HouseAds::Instance) HudFactory::Bind(close, HouseAds::Instance, &HouseAds::OnClick_CloseAd);
  view->closeButton = &close->GetSceneObject();
  // A rewarded card gets a progress bar with its countdown above it and the two reward texts. The
  // other format has only a countdown in the corner.
  if (format == HouseAds::Format::Rewarded) {
    SceneObject* bar = f.Node("HouseAdCard.progress", root, Anchor::Bottom, {0, 260}, {820, 44});
    view->progressBar = f.Bar(bar, "HouseAdCard.progressFill", HudIcon::EnergyFill, {820, 44});
    view->countdownText = f.Label(f.Node("HouseAdCard.countdown", root, Anchor::Bottom, {0, 360}, {900, 100}), "", 60, true, kGold);
    view->rewardCountdownFormat = TeskLocalization::Get("REWARD IN {0}");
    view->rewardEarnedText = TeskLocalization::Get("REWARD EARNED!");
  } else {
    // The seconds before the close button, where it will be.
    view->countdownText = f.Label(f.Node("HouseAdCard.countdown", root, Anchor::TopRight, {-110, -110}, {120, 120}), "", 64, true, kSoft);
  }
  // Marks the root, under which every part of the card hangs.
  engine::Engine::Current().Scenes().MarkPersistent(*root);
  return view;
}

void EnsureHouseAds(engine::Scene& scene, const DataNode& data) {
  // An existing HouseAds keeps its values, and the scene data is not read again.
  if (HouseAds::Instance) return;
  auto* house = scene.CreateObject("HouseAds")->AddComponent<HouseAds>();
  house->interstitialCloseDelay = data["interstitialCloseDelay"].FloatIn(0, 60, house->interstitialCloseDelay);
  house->rewardedDuration = data["rewardedDuration"].FloatIn(0, 120, house->rewardedDuration);
  // Read into locals because the Scripted network puts 0 in place of both, while the close delay
  // and the rewarded duration come from the data in every mode.
  const float fillRate = data["fillRate"].FloatIn(0, 1, house->fillRate);
  const float latency = data["latency"].FloatIn(0, 60, house->latency);
  // Scripted: nothing fills and every answer is at once until a script asks for more.
  const bool scripted = AdsOptions::network == Network::Scripted;
  house->fillRate = scripted ? 0 : fillRate;
  house->latency = scripted ? 0 : latency;
}

// Only the factories are set here; a network is made when a factory is called. House and Scripted
// share the lower branch, as they differ only in the fill rate and latency set by EnsureHouseAds.
// The mediation manager gets the same kind of network as the primary one, wrapped in a
// LocalMediationNetwork that takes ownership of it.
void ChooseNetworks() {
  if (AdsOptions::network == Network::Offline) {
    AdsManager::networkFactory = [] { return std::make_unique<OfflineAdNetwork>(); };
    MediationAdsManager::networkFactory = [] {
      return std::make_unique<LocalMediationNetwork>(std::make_unique<OfflineAdNetwork>());
    };
    return;
  }
  AdsManager::networkFactory = [] { return std::make_unique<HouseAdNetwork>("primary"); };
  MediationAdsManager::networkFactory = [] {
    return std::make_unique<LocalMediationNetwork>(std::make_unique<HouseAdNetwork>("mediation"));
  };
}

}  // namespace

bool AdsOptions::Parse(std::string_view name, Network& out) {
  // An unknown name returns false and leaves out untouched. "scripted" counts as unknown here, so
  // the command line cannot ask for it.
  if (name == "offline") out = Network::Offline;
  else if (name == "house") out = Network::House;
  else return false;
  return true;
}

std::string_view AdsOptions::Name(Network network) {
  // There is no default case, so a compiler can warn when a new network has no name. The return
  // after the switch serves values outside the enum.
  switch (network) {
    case Network::Offline: return "offline";
    case Network::House: return "house";
    case Network::Scripted: return "scripted";
  }
  return "house";
}

bool AdsOptions::ParseRecorded(std::string_view name, Network& out) {
  // Accepts "scripted" on top of the names Parse knows, so every result of Name can be read back.
  if (name == Name(Network::Scripted)) {
    out = Network::Scripted;
    return true;
  }
  return Parse(name, out);
}

void BuildAds(engine::Scene& scene, const DataNode& data) {
  // Comes first, so that HouseAds::Instance can be set before networks or managers need it.
  EnsureHouseAds(scene, data["house"]);
  HouseAds::cardBuilder = BuildCard;
  ChooseNetworks();
  AdRewards::Install();
  scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
  scene.CreateObject("MediationAdsManager")->AddComponent<MediationAdsManager>();
  scene.CreateObject("WebGLAdsManager")->AddComponent<WebGLAdsManager>();
}
