#pragma once
// UserUnitFiles: the reminders' timer and service as unit files in the user's unit folder
// ($XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user), where the user's service
// manager finds them again after a restart. Each file is written beside and renamed over, so
// that the manager never reads half a file.
#include <optional>
#include <string>

#include "services/UserTimerRequest.h"

class UserUnitFiles {
 public:
  // The folder from the environment; none when neither variable holds an absolute path.
  static std::optional<std::string> Folder();
  // Writes both files of `request` into `folder` (made if missing). False, with `problem`
  // set, when one could not be written.
  static bool Write(const std::string& folder, const UserTimerRequest& request, std::string& problem);
};
