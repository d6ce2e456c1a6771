#pragma once
// AdSettings: the build's settings of the primary ad network, in one place. Unit ids have the
// network's form: an 11-character application-publisher prefix, a 16-digit publisher number, a
// slash and a 10-digit unit number (38 characters). These are the test units of the local build.
#include <string_view>

namespace AdSettings {

inline constexpr std::string_view kBannerAdUnitId = "gm-ads-pub-4810392756104418/7301958264";
inline constexpr std::string_view kRewardedAdUnitId = "gm-ads-pub-4810392756104418/2956017348";
inline constexpr std::string_view kInterstitialAdUnitId = "gm-ads-pub-4810392756104418/6184270593";
// The one keyword of interstitial and banner requests.
inline constexpr std::string_view kRequestKeyword = "castle-defense";
// The request configuration of every load: child-directed treatment, general audiences.
inline constexpr bool kTagForChildDirectedTreatment = true;
inline constexpr std::string_view kMaxAdContentRating = "G";

}  // namespace AdSettings

// The second (mediation) network's settings: its SDK key (86 letters, digits and underscores)
// and its two ad units (16 lower-case hexadecimal digits each), served by the house network.
namespace MediationAdSettings {

inline constexpr std::string_view kSdkKey =
    "gm_house_mediation_4fK2pQ9xR7vL3mN8sT1wY6zB5cD0eH4jA9uV2iO7kE3rW8tX1yZ6qS5dF0gJ4hL9nP2";
inline constexpr std::string_view kInterstitialAdUnitId = "3f9a1c7e5b2d8064";
inline constexpr std::string_view kRewardedAdUnitId = "b84e0d2c6a1f9357";

}  // namespace MediationAdSettings
