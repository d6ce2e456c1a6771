#pragma once
// ResumeLog: the session being played, kept in the save database so that a level survives the
// app being closed or killed. The session is a recording (automation/text/Recording.h) from the
// window run's start: its seed, its preferences, every input with its frame and a check line of
// the state hash every few seconds. Text is appended as it comes and committed in one
// transaction at most a second apart (and at once on Commit). A second table says which level,
// if any, is being played; a session whose level ended is offered no more.
//
//   resume_log(id, session, text)      the session's text, in the order it was written
//   resume_session(session, level)     0: no level in play
//
// Works on the store's database at each call (Prefs::Db), so it survives the store being
// closed and opened again; with the preferences in memory only it keeps nothing.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Database;
}

namespace automation {

struct SavedSession {
  std::int64_t session = 0;
  int level = 0;     // the level that was being played
  std::string text;  // the recording as far as it was committed
};

class ResumeLog {
 public:
  ResumeLog() = default;
  // On this database in place of the store's (a tool that reads a save without opening it).
  explicit ResumeLog(engine::Database& database) : _database(&database) {}

  static constexpr std::chrono::milliseconds kCommitInterval{1000};

  // The latest session other than this run's own with a level in play; none when there is none
  // (or no database).
  std::optional<SavedSession> Find();
  // Starts this run's own session; every other session but `keep` goes.
  void Begin(std::int64_t keep = 0);
  // This run's session is the saved one, cut after its last check line: it goes on from there.
  void Adopt(const SavedSession& saved, std::string_view keptText);
  void Append(std::string_view text) { _pending += text; }
  // The level being played (0: none); committed with the next commit.
  void SetLevel(int level);
  int Level() const { return _level; }
  bool Commit();
  // Commits when the last commit is a second old or more.
  void CommitIfDue();
  void Drop(std::int64_t session);
  std::int64_t Session() const { return _session; }

 private:
  engine::Database* Db() const;

  engine::Database* _database = nullptr;
  std::int64_t _session = 0;
  int _level = 0;
  bool _levelChanged = false;
  std::string _pending;
  std::chrono::steady_clock::time_point _lastCommit = std::chrono::steady_clock::now();
};

}  // namespace automation
