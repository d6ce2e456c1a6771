#pragma once
// BotPolicy: the three ways a balance bot plays. Guards only buys guard upgrades and takes the
// new guards, and touches the field only where the first level's lesson makes it; the digger
// also buys energy and digs where enemies converge; the full player also draws sandbags and
// razor wire, freezes crowds and shatters them, and buys power-ups when the crowd alert pulses.
#include <optional>
#include <string_view>

namespace automation {

enum class BotPolicy { GuardsOnly, Digger, Full };

const char* BotPolicyName(BotPolicy policy);  // "guards", "digger", "full"
std::optional<BotPolicy> BotPolicyNamed(std::string_view name);

}  // namespace automation
