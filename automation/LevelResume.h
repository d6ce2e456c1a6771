#pragma once
// LevelResume: brings back a session that the resume log kept (a level that was being played
// when the app was closed or killed). It replays the session headless up to its last check line
// and compares the state hash there; the engine it hands back goes on from that frame, and the
// log goes on from it too. A log that is cut off, unreadable or replays to another state is
// dropped with one log line, and the save's preferences are left as they were.
#include <memory>
#include <string>

#include "automation/GameHost.h"
#include "automation/ResumeLog.h"

namespace engine {
class Engine;
}

namespace automation {

class LevelResume {
 public:
  // The engine at the session's last checked frame, the preferences as they were then (written
  // back to the file at `prefsPath` when the store was open on one); null when it cannot resume.
  static std::unique_ptr<engine::Engine> Resume(GameHost& host, ResumeLog& log, const SavedSession& saved);

 private:
  static std::unique_ptr<engine::Engine> Refuse(ResumeLog& log, const SavedSession& saved, const std::string& why);
};

}  // namespace automation
