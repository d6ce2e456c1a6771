#include "services/Social.h"

#include "engine/platform/Platform.h"
#include "services/LocalSocialService.h"

namespace {

std::unique_ptr<SocialService>& Slot() {
  // The platform's state is made first so that it is destroyed after the service, which
  // unsubscribes from it on the way out.
  static const bool platformFirst = engine::Platform::IsVisible() || true;
  (void)platformFirst;
  static std::unique_ptr<SocialService> service;
  return service;
}

}  // namespace

SocialService& Social::Service() {
  if (!Slot()) Slot() = std::make_unique<LocalSocialService>();
  return *Slot();
}

void Social::SetService(std::unique_ptr<SocialService> service) { Slot() = std::move(service); }
