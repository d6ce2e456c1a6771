/*
 * Turns a saved session's text back into a live engine. The text is parsed, its last check line
 * found, the session replayed headless up to that frame, and the resulting state hash compared
 * with the recorded one. On a match the replayed preferences go into the save file and the log
 * adopts the text up to the check; otherwise the log drops the session and the caller gets null.
 * The store is closed during the replay, so the order of steps around closing and opening it
 * matters throughout.
 */
#include "automation/LevelResume.h"

#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "automation/ReplayRunner.h"
#include "automation/StateHash.h"
#include "automation/text/Recording.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace automation {
namespace {

constexpr double kNoCap = 1e9;  // the session was played: its length is its own

// Carries preferences by value across the reopening of the store. Each entry remembers whether it
// is a float or an int, so that Put writes it back with the type it had.
struct PrefCopy {
  std::vector<RecordedPref> values;

  static PrefCopy Take() {
    PrefCopy copy;
    for (const std::string& key : engine::Prefs::Store().Keys()) {
      RecordedPref pref;
      pref.key = key;
      pref.isFloat = engine::Prefs::Store().TypeOf(key) == engine::PrefType::Float;
      if (pref.isFloat) pref.floatValue = engine::Prefs::GetFloat(key);
      else pref.intValue = engine::Prefs::GetInt(key);
      copy.values.push_back(pref);
    }
    return copy;
  }

  void Put() const {
    // Without this, a key that is in the save but not in the replayed session would stay beside
    // the copied ones.
    engine::Prefs::DeleteAll();
    for (const RecordedPref& pref : values) {
      if (pref.isFloat) engine::Prefs::SetFloat(pref.key, pref.floatValue);
      else engine::Prefs::SetInt(pref.key, pref.intValue);
    }
  }
};

}  // namespace

std::unique_ptr<engine::Engine> LevelResume::Refuse(ResumeLog& log, const SavedSession& saved, const std::string& why) {
  engine::Log::Warning(fmt::format("Resume: the saved game of level {} {}; the level starts fresh", saved.level, why));
  log.Drop(saved.session);
  return nullptr;
}

std::unique_ptr<engine::Engine> LevelResume::Resume(GameHost& host, ResumeLog& log, const SavedSession& saved) {
  // Every record ends its line: a log that does not was cut off in the middle of one.
  if (saved.text.empty() || saved.text.back() != '\n') return Refuse(log, saved, "is cut off in the middle of a record");
  const Recording recording = Recording::Parse(saved.text);
  if (recording.error)
    return Refuse(log, saved, fmt::format("is damaged at its line {} ({})", recording.error->line, recording.error->message));
  const RecordedLine* check = recording.LastCheck();
  if (!check) return Refuse(log, saved, "has no checked frame to go back to");
  const std::string checkText = Recording::LineText(*check);
  // Searches from the end because the same text could occur earlier; the offset found is where the
  // kept part of the log ends.
  const std::size_t checkAt = saved.text.rfind(checkText);
  if (checkAt == std::string::npos) return Refuse(log, saved, "has no checked frame to go back to");

  // Must be read before the replay, which closes the store; an empty path means the preferences
  // were in memory and there is no file to open again.
  const std::string path = engine::Prefs::IsPersistent() ? engine::Prefs::Store().Path() : std::string();
  std::ostringstream out, err;
  ReplayRunner replay(host, kNoCap, out, err);
  ReplayResult result;
  std::unique_ptr<engine::Engine> engine = replay.ReplayTo(recording, check->frame, result);
  // The exit code alone is not enough. For a check at frame 300 the replay loop stops once the
  // frame count is 300, so it never compares that line itself; the comparison happens here.
  const bool same = engine && result.exitCode == 0 && result.stateHash == check->hash;
  if (!same) {
    engine.reset();
    if (!path.empty()) engine::Prefs::Open(path);  // the save as it was: the replay kept to memory
    return Refuse(log, saved, fmt::format("does not replay to its recorded state at frame {}", check->frame));
  }
  // The save now holds the state of the checked frame, as the level goes on from there.
  const PrefCopy prefs = PrefCopy::Take();
  // The copy above has to come first, as opening the file brings the save's own values back. The
  // log may also reach its database through this store, so Adopt has to wait until it is open.
  if (!path.empty()) engine::Prefs::Open(path);
  prefs.Put();
  engine::Prefs::Save();
  log.Adopt(saved, std::string_view(saved.text).substr(0, checkAt + checkText.size()));
  StateHash::WriteDescriptionIfAsked(*engine);
  engine::Log::Info(fmt::format("Resume: level {} goes on from frame {} (state hash {})", saved.level, check->frame,
                                Recording::HashText(result.stateHash)));
  return engine;
}

}  // namespace automation
