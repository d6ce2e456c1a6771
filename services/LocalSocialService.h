#pragma once
// LocalSocialService: the social SDK on the desktop. Init succeeds at once; the window being
// hidden or minimised and shown again stands for the SDK hiding and showing the game. Headless
// runs have no window, so the visibility callback only runs when a test changes the visibility.
#include <cstdint>

#include "services/SocialService.h"

class LocalSocialService final : public SocialService {
 public:
  LocalSocialService();
  ~LocalSocialService() override;

  bool IsInitialized() const override { return _initialized; }
  void Init(InitDone onInitComplete, VisibilityChanged onVisibilityChanged) override;
  void ActivateApp() override;

  int Activations() const { return _activations; }
  // Tests: the next Init fails (the SDK stays uninitialized).
  void FailNextInit() { _failNextInit = true; }

 private:
  void StopListening();

  std::uint64_t _listener = 0;  // the visibility subscription, 0 when none
  bool _initialized = false;
  bool _failNextInit = false;
  int _activations = 0;
};
