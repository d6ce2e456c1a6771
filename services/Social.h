#pragma once
// Social: the installed social service of the run (a LocalSocialService unless one is set).
// Game loop only.
#include <memory>

#include "services/SocialService.h"

class Social {
 public:
  static SocialService& Service();
  // Null goes back to a fresh local service.
  static void SetService(std::unique_ptr<SocialService> service);
};
