/*
 * Turns a policy into its short name and back, with nullopt for an unknown name.
 */
#include "automation/BotPolicy.h"

namespace automation {

const char* BotPolicyName(BotPolicy policy) {
  switch (policy) {
    case BotPolicy::GuardsOnly: return "guards";
    case BotPolicy::Digger: return "digger";
    case BotPolicy::Full: return "full";
  }
  return "guards";
}

std::optional<BotPolicy> BotPolicyNamed(std::string_view name) {
  // A policy left out of this list cannot be found by its name.
  for (BotPolicy policy : {BotPolicy::GuardsOnly, BotPolicy::Digger, BotPolicy::Full})
    if (name == BotPolicyName(policy)) return policy;
  return std::nullopt;
}

}  // namespace automation
