#include "app/GameSetup.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSimulator.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameManager.h"
#include "game/state/LoadingSceneManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "services/Reminders.h"

namespace app {
namespace {

// Systems that share a frame stage run in the order they were made; made here, in one order,
// a recorded window session and its headless replay step them alike (sound time before a
// click starts a sound, animation before particles).
void MakeSystems(engine::Engine& engine) {
  engine.Service<engine::AudioSystem>();
  engine.Service<engine::ui::UiSystem>();
  engine.Service<engine::PhysicsWorld>();
  engine.Service<engine::TweenRunner>();
  engine.Service<engine::NavigationWorld>();
  engine.Service<engine::AnimationSystem>();
  engine.Service<engine::ParticleSimulator>();
}

constexpr const char* kAdsOption = "ads";

// The network --ads asked for, if it did: a replay names it when the recording's differs.
std::optional<AdsOptions::Network> askedNetwork;

}  // namespace

void ApplyGameOptions(const Options& options) {
  VellTemplate::GameManager::sceneLevel = options.level;
  LoadingSceneManager::languageOverride = options.language;
  // A player sees the game's own ads, and so does the replay of a played session; scripts and
  // headless runs decide every fill.
  const bool played = (!options.headless && !options.scriptPath) || options.replayPath;
  AdsOptions::network = played ? AdsOptions::Network::House : AdsOptions::Network::Scripted;
  askedNetwork.reset();
  if (options.ads && AdsOptions::Parse(*options.ads, AdsOptions::network)) askedNetwork = AdsOptions::network;
  ApplyReminderClock();
}

void ApplyReminderClock() {
  const char* text = std::getenv("GRAVELMOOR_CLOCK");
  if (text == nullptr || *text == '\0') return Reminders::SetClock(std::nullopt);
  const std::string_view value(text);
  long long seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (ec == std::errc() && end == value.data() + value.size() && seconds >= 0) return Reminders::SetClock(seconds);
  engine::Log::Warning("GRAVELMOOR_CLOCK=\"{}\" is not seconds since the epoch; the reminders use the system's clock",
                       value);
  Reminders::SetClock(std::nullopt);
}

bool GameSetup::Boot(engine::Engine& engine, bool straightIntoGame) {
  MakeSystems(engine);
  engine::SceneManager& scenes = engine.Scenes();
  scenes.Register(kLoadingSceneIndex, "Loading", [](engine::Scene& scene) { BuildLoadingScene(scene); });
  scenes.Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
  return scenes.LoadSceneNow(straightIntoGame ? kGameSceneIndex : kLoadingSceneIndex);
}

std::vector<automation::RecordedOption> GameSetup::RecordedOptions() const {
  return {{kAdsOption, std::string(AdsOptions::Name(AdsOptions::network))}};
}

bool GameSetup::ApplyRecordedOption(const automation::RecordedOption& option, std::string& problem) {
  if (option.key != kAdsOption) return automation::GameHost::ApplyRecordedOption(option, problem);
  AdsOptions::Network network{};
  if (!AdsOptions::ParseRecorded(option.value, network)) {
    problem = fmt::format("the recording names the ad network \"{}\", which this game does not have "
                          "(it has offline, house and scripted)",
                          option.value);
    return false;
  }
  if (askedNetwork && *askedNetwork != network)
    engine::Log::Warning("The recording ran with the {} ad network and replays with it; --ads {} is not used",
                         option.value, AdsOptions::Name(*askedNetwork));
  AdsOptions::network = network;
  return true;
}

}  // namespace app
