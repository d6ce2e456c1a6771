#pragma once
// AdsBuilder: the game scene's ad managers (the primary network's AdsManager, the second
// network's MediationAdsManager, the web bridge), the networks behind them, the house network's
// cards and the rewards they pay.
#include <string_view>

namespace engine {
class Scene;
}
class DataNode;

struct AdsOptions {
  // Offline: nothing ever fills. House: the game's own ads, filled and late as the scene data
  // says. Scripted: the house network, with nothing filled until a script says otherwise.
  enum class Network { Scripted, House, Offline };
  // Set by the app from --ads; a window run defaults to House.
  static inline Network network = Network::Scripted;
  // "offline" or "house" (the command line's choices).
  static bool Parse(std::string_view name, Network& out);
  // The network's name in a recording: "offline", "house" or "scripted"; and back.
  static std::string_view Name(Network network);
  static bool ParseRecorded(std::string_view name, Network& out);
};

// `data` is the scene data's "ads" node.
void BuildAds(engine::Scene& scene, const DataNode& data);
