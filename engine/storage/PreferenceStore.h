#pragma once
// PreferenceStore: integers and floats by text key, kept in one table of the save database.
// Reads come from memory; writes change memory and reach the file only at Save(), all in one
// transaction, so a run killed at any moment leaves the file with the old values or the new
// ones. A key holds one type: reading it as the other type gives the default and a warning.
// A file that is not ours (not SQLite, another program's database) is renamed aside with a time
// stamp and the store starts empty; a file of ours damaged inside (found by a quick integrity
// check at open, or by a write that fails) goes aside the same way, and the values that could
// be read or that the game holds are written into a fresh one. A path out of reach (read-only,
// a device, a folder, a symbolic link, a missing folder not to be made) is left untouched and the
// store keeps its values in memory only. An open store holds a lock beside the file, so that a
// second copy of the game never writes the same save.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/Database.h"

namespace engine {

enum class PrefType { None, Int, Float };

class PreferenceStore {
 public:
  PreferenceStore();  // in memory only, until Open
  ~PreferenceStore();  // unsaved changes are dropped, as in a crash
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  enum class MissingFolder { Refuse, Make };
  // Loads the file's values in place of the current ones. True when the store is backed by
  // the file; false when it runs in memory only (the log line says why). A missing folder is
  // made only when asked for (the player's own profile), never for a path someone typed.
  bool Open(const std::string& path, MissingFolder missingFolder = MissingFolder::Refuse);
  // The last Open found the file locked by another running copy of the game.
  bool HeldElsewhere() const { return _heldElsewhere; }
  // Drops the file and every value, unsaved ones too.
  void Close();
  bool IsPersistent() const { return _db != nullptr; }
  const std::string& Path() const { return _path; }
  // The save database, for services that keep their own tables in it; null in memory only.
  Database* Db() { return _db.get(); }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  PrefType TypeOf(std::string_view key) const;
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last Save in one transaction. True when the file now holds
  // exactly the values in memory; false in memory only or when the write failed (then the
  // changes stay pending for the next Save).
  bool Save();
  bool HasUnsavedChanges() const { return _clearPending || !_pending.empty(); }

 private:
  using Value = std::variant<std::int32_t, float>;
  using ValueMap = std::map<std::string, Value, std::less<>>;
  enum class Verdict { Ours, Foreign, Damaged, OutOfReach };
  struct Inspection {
    Verdict verdict = Verdict::Ours;
    std::string reason;
  };

  void Set(std::string_view key, Value value);
  bool Attach(const std::string& path, bool fresh);
  std::optional<std::string> PathProblem(const std::string& path, MissingFolder missingFolder);
  bool TakeLock(const std::string& path);
  bool ReplaceForeign(const std::string& path, const std::string& reason);
  bool ReplaceDamaged(const std::string& path, const std::string& reason, ValueMap held);
  bool SaveIntoFreshFile(const std::string& error);
  bool StartFresh(const std::string& path);
  Inspection Inspect(Database& db, const std::string& path, ValueMap& loaded);
  Inspection LoadRows(Database& db, ValueMap& loaded);
  static std::optional<std::string> Damage(Database& db);
  bool CreateFile(const std::string& path, std::string& error);
  bool WritePending(std::string& error);
  void ReportSaveFailure(const std::string& error);

  std::unique_ptr<Database> _db;
  std::string _path;
  int _lockFd = -1;
  bool _heldElsewhere = false;
  ValueMap _values;
  std::map<std::string, bool, std::less<>> _pending;  // key -> still present (else deleted)
  bool _clearPending = false;
  std::string _lastSaveError;
};

}  // namespace engine
