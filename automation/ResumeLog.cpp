/*
 * Keeps the session being played as rows of text in the save database, next to a table saying
 * which level it is in. Begin opens a session, Append and SetLevel collect changes in memory, and
 * Commit writes them in one transaction. After a restart, Find offers the last unfinished session,
 * and Adopt makes it this run's own or Drop removes it. A session number of 0 means that this run
 * has none, and then pending changes cannot be committed.
 */
#include "automation/ResumeLog.h"

#include "engine/core/Log.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Transaction.h"

namespace automation {
namespace {

// Text is stored in pieces, one row per commit; the growing id is what lets Find join them in the
// order they were written.
constexpr const char* kCreateLog =
    "CREATE TABLE IF NOT EXISTS resume_log (id INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL, "
    "text TEXT NOT NULL)";
constexpr const char* kCreateSessions =
    "CREATE TABLE IF NOT EXISTS resume_session (session INTEGER PRIMARY KEY AUTOINCREMENT, level INTEGER NOT NULL)";

bool MakeTables(engine::Database& db) { return db.Execute(kCreateLog) && db.Execute(kCreateSessions); }

}  // namespace

// The tables are created if needed on every call, because the store may have been closed and
// opened on another file since the last one.
engine::Database* ResumeLog::Db() const {
  engine::Database* db = _database ? _database : engine::Prefs::Db();
  return db && MakeTables(*db) ? db : nullptr;
}

std::optional<SavedSession> ResumeLog::Find() {
  engine::Database* db = Db();
  if (!db) return std::nullopt;
  // Numbers grow with each new session, so the highest is the latest. Level 0 marks a session with
  // no level in play, and this run's own session is left out.
  engine::Statement latest =
      db->Prepare("SELECT session, level FROM resume_session WHERE level > 0 AND session != ?1 ORDER BY session DESC LIMIT 1");
  latest.Bind(1, _session);
  if (latest.Step() != engine::StepResult::Row) return std::nullopt;
  SavedSession saved;
  saved.session = latest.Int(0);
  saved.level = static_cast<int>(latest.Int(1));
  engine::Statement rows = db->Prepare("SELECT text FROM resume_log WHERE session = ?1 ORDER BY id");
  rows.Bind(1, saved.session);
  while (rows.Step() == engine::StepResult::Row) saved.text += rows.Text(0);
  return saved;
}

// Resets the members before looking for a database, so that without one the session number stays
// 0. With keep at 4, session 4 survives with its text and this run gets a new number; with keep at
// 0 nothing is spared, as SQLite numbers these rows from 1.
void ResumeLog::Begin(std::int64_t keep) {
  _pending.clear();
  _level = 0;
  _levelChanged = false;
  _session = 0;
  engine::Database* db = Db();
  if (!db) return;
  engine::Transaction transaction(*db);
  db->Execute("DELETE FROM resume_log WHERE session != ?1", keep);
  db->Execute("DELETE FROM resume_session WHERE session != ?1", keep);
  if (!db->Execute("INSERT INTO resume_session (level) VALUES (0)")) return;
  _session = db->LastInsertId();
  transaction.Commit();
}

void ResumeLog::Adopt(const SavedSession& saved, std::string_view keptText) {
  // Must come before _session changes: it removes the session that Begin made for this run. If
  // Begin(4) made session 5, then 5 goes and the run carries on as 4.
  Drop(_session);
  _session = saved.session;
  _level = saved.level;
  _levelChanged = false;
  _pending.clear();
  engine::Database* db = Db();
  if (!db) return;
  engine::Transaction transaction(*db);
  // The old pieces are replaced by one row holding the kept text, so input after the last check is
  // gone and new input follows on directly. The session's level row is untouched, hence no level
  // change is pending.
  db->Execute("DELETE FROM resume_log WHERE session = ?1", _session);
  db->Execute("INSERT INTO resume_log (session, text) VALUES (?1, ?2)", _session, keptText);
  transaction.Commit();
}

void ResumeLog::SetLevel(int level) {
  if (level == _level) return;
  _level = level;
  _levelChanged = true;
}

bool ResumeLog::Commit() {
  // Set even when the commit then fails, so CommitIfDue waits a full interval before it tries
  // again.
  _lastCommit = std::chrono::steady_clock::now();
  if (_pending.empty() && !_levelChanged) return true;
  engine::Database* db = Db();
  if (!db || _session == 0) return false;
  engine::Transaction transaction(*db);
  bool ok = _pending.empty() || db->Execute("INSERT INTO resume_log (session, text) VALUES (?1, ?2)", _session,
                                            std::string_view(_pending));
  // Goes in the same transaction as the text, so the stored level and input cannot get out of
  // step.
  if (ok && _levelChanged)
    ok = db->Execute("UPDATE resume_session SET level = ?1 WHERE session = ?2", _level, _session);
  if (!ok || !transaction.Commit()) {
    engine::Log::Warning("Resume log: could not save the level's input (" + db->ErrorText() + "); trying again");
    return false;
  }
  // Cleared only after a successful commit. A failure keeps the text and the level flag, and the
  // next commit carries them along with whatever was appended since.
  _pending.clear();
  _levelChanged = false;
  return true;
}

void ResumeLog::CommitIfDue() {
  if (std::chrono::steady_clock::now() - _lastCommit >= kCommitInterval) Commit();
}

// Removes the text and the level row together. A session of 0 is accepted and does nothing, which
// lets Adopt call this when the run has no session yet.
void ResumeLog::Drop(std::int64_t session) {
  engine::Database* db = Db();
  if (!db || session == 0) return;
  engine::Transaction transaction(*db);
  db->Execute("DELETE FROM resume_log WHERE session = ?1", session);
  db->Execute("DELETE FROM resume_session WHERE session = ?1", session);
  transaction.Commit();
}

}  // namespace automation
