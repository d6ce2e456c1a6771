#pragma once
// PushNotificationObject: the game's reminders. When its first frame begins it takes back every
// reminder shown before, throws the old schedule away and schedules four, 4, 12, 20 and 28 hours
// from now, in the save database, and arms the user's timer that posts them while the game is
// closed (`gravelmoor --remind`). Without a save database (preferences in memory) nothing is
// scheduled. A component without fields; the loading scene carries it, so once per launch.
#include <string>

#include "engine/core/Component.h"

class PushNotificationObject : public engine::Component {
 public:
  void Start() override;
  void TriggerNotification();

  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

  // The running binary's absolute path, which the timer starts.
  static std::string OwnExecutable();
};
