#include "services/SocialInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/Social.h"

// The callbacks are static: the SDK keeps them after the loading scene (and this component) is gone.
void SocialInitializer::Awake() {
  SocialService& sdk = Social::Service();
  if (sdk.IsInitialized()) sdk.ActivateApp();
  else sdk.Init(InitCallback, OnGameVisibilityChanged);
}

void SocialInitializer::InitCallback() {
  SocialService& sdk = Social::Service();
  if (sdk.IsInitialized()) sdk.ActivateApp();
  else engine::Log::Warning("Failed to initialize the social SDK");
}

void SocialInitializer::OnGameVisibilityChanged(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }
