#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <optional>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"
#include "engine/storage/Transaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// "GMPF" in the SQLite header marks a file as this game's save; pragmas take no parameters,
// so the number is spelled out in the statement below as well.
constexpr std::int64_t kApplicationId = 0x474D5046;
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1196249158";
constexpr const char* kSetSchemaVersion = "PRAGMA user_version = 1";
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL)";
// Rollback journal rather than WAL: at rest the save is one self-contained file (easy to copy
// or move aside), and its writes are few and small, so WAL's faster commits buy nothing.
constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
constexpr const char* kSynchronous = "PRAGMA synchronous = FULL";

// Floats are stored as their bit pattern: SQLite turns a NaN into NULL, and the bits bring
// back every float exactly, non-finite ones included.
constexpr std::int64_t kKindInt = 0;
constexpr std::int64_t kKindFloat = 1;

const char* TypeName(std::size_t index) { return index == 0 ? "an int" : "a float"; }

// Judged from the file's first bytes before SQLite opens it: SQLite would play back or delete
// a journal lying beside a foreign file, and that file should go aside exactly as it was.
std::optional<std::string> HeaderProblem(const std::string& path) {
  constexpr std::size_t kHeaderSize = 100;
  constexpr std::size_t kApplicationIdOffset = 68;
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, kHeaderSize> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  if (got == 0) return in.eof() ? std::optional<std::string>("the file is empty") : std::nullopt;
  if (got < kHeaderSize || std::memcmp(header.data(), "SQLite format 3", 16) != 0) return "not a SQLite database";
  std::uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) id = (id << 8) | header[kApplicationIdOffset + i];
  if (id != kApplicationId) return fmt::format("a SQLite database with application id {:#x}", id);
  return std::nullopt;
}

bool SameBits(const std::variant<std::int32_t, float>& a, const std::variant<std::int32_t, float>& b) {
  if (a.index() != b.index()) return false;
  if (a.index() == 0) return std::get<0>(a) == std::get<0>(b);
  return std::bit_cast<std::uint32_t>(std::get<1>(a)) == std::bit_cast<std::uint32_t>(std::get<1>(b));
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  _db.reset();
  if (_lockFd >= 0) ::close(_lockFd);
}

bool PreferenceStore::Open(const std::string& path, MissingFolder missingFolder) {
  Close();
  if (path.empty()) {
    Log::Warning("[Prefs] No preference file was named; preferences stay in memory for this run.");
    return false;
  }
  if (std::optional<std::string> problem = PathProblem(path, missingFolder)) {
    Log::Error("[Prefs] Cannot use {} ({}); left it untouched, and preferences stay in memory for this run.", path,
               *problem);
    return false;
  }
  if (!TakeLock(path)) return false;
  _path = path;
  std::error_code ec;
  if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return Attach(path, false);
  return StartFresh(path);
}

// Only a plain file, or nothing in a folder that exists (or may be made), can become the save:
// SQLite would write through a link wherever it points, and renaming a device aside replaces it.
std::optional<std::string> PreferenceStore::PathProblem(const std::string& path, MissingFolder missingFolder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular: return std::nullopt;
    case fs::file_type::symlink: return "it is a symbolic link; a save must be a plain file";
    case fs::file_type::directory: return "it is a folder, not a file";
    case fs::file_type::not_found: break;
    default: return "it is a device, pipe or socket, not a file";
  }
  const fs::path folder = fs::path(path).parent_path();
  if (folder.empty() || fs::is_directory(folder, ec)) return std::nullopt;
  std::string error = fmt::format("there is no folder {}", folder.string());
  if (missingFolder == MissingFolder::Make && SaveFiles::MakePrivateFolders(folder.string(), error)) return std::nullopt;
  return error;
}

// An advisory lock on "<path>.lock", held while the store is open and dropped by the system
// when the process ends, however it ends.
bool PreferenceStore::TakeLock(const std::string& path) {
  const std::string lockPath = path + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // a folder we cannot write in; the open below says what is wrong
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    _heldElsewhere = true;
    Log::Error(
        "[Prefs] {} is in use: the game is already running with this profile; preferences stay in "
        "memory for this run.",
        path);
    return false;
  }
  _lockFd = fd;
  return true;
}

void PreferenceStore::Close() {
  _db.reset();
  if (_lockFd >= 0) ::close(_lockFd);
  _lockFd = -1;
  _heldElsewhere = false;
  _path.clear();
  _values.clear();
  _pending.clear();
  _clearPending = false;
  _lastSaveError.clear();
}

bool PreferenceStore::Attach(const std::string& path, bool fresh) {
  auto db = std::make_unique<Database>();
  ValueMap loaded;
  Inspection found = Inspect(*db, path, loaded);
  if (found.verdict == Verdict::Ours && !(db->Execute(kJournalMode) && db->Execute(kSynchronous)))
    found = {Verdict::OutOfReach, db->ErrorDetail()};
  if (found.verdict == Verdict::Ours) {
    _db = std::move(db);
    _values = std::move(loaded);
    return true;
  }
  db.reset();
  if (found.verdict == Verdict::Foreign && !fresh) return ReplaceForeign(path, found.reason);
  if (found.verdict == Verdict::Damaged && !fresh) return ReplaceDamaged(path, found.reason, std::move(loaded));
  // Whatever could be read is still served from memory; the file itself is left as it was.
  _values = std::move(loaded);
  Log::Error("[Prefs] Cannot use {} ({}); left it untouched, and preferences stay in memory for this run.", path,
             found.reason);
  return false;
}

bool PreferenceStore::ReplaceForeign(const std::string& path, const std::string& reason) {
  std::string aside;
  std::string error;
  if (!SaveFiles::MoveAside(path, aside, error)) {
    Log::Error(
        "[Prefs] {} is not a preference file of this game ({}) and cannot be moved aside ({}); "
        "left it untouched, and preferences stay in memory for this run.",
        path, reason, error);
    return false;
  }
  Log::Error("[Prefs] {} is not a preference file of this game ({}); moved it to {} and started with defaults.", path,
             reason, aside);
  return StartFresh(path);
}

bool PreferenceStore::ReplaceDamaged(const std::string& path, const std::string& reason, ValueMap held) {
  std::string aside;
  std::string error;
  if (!SaveFiles::MoveAside(path, aside, error)) {
    _values = std::move(held);
    Log::Error(
        "[Prefs] {} is damaged ({}) and cannot be moved aside ({}); left it untouched, and "
        "preferences stay in memory for this run.",
        path, reason, error);
    return false;
  }
  Log::Error("[Prefs] {} is damaged ({}); moved it to {} and kept the {} values that could still be read.", path,
             reason, aside, held.size());
  if (!StartFresh(path)) {
    _values = std::move(held);
    return false;
  }
  _values = std::move(held);
  for (const auto& [key, value] : _values) _pending.insert_or_assign(key, true);
  return Save();
}

// A write that fails on a damaged file would fail the same way at every later save: the file
// goes aside and what the game holds now is written into a fresh one.
bool PreferenceStore::SaveIntoFreshFile(const std::string& error) {
  const std::string path = _path;
  ValueMap held = std::move(_values);
  _db.reset();
  _pending.clear();
  _clearPending = false;
  std::string aside;
  std::string moveError;
  if (!SaveFiles::MoveAside(path, aside, moveError)) {
    _values = std::move(held);
    for (const auto& [key, value] : _values) _pending.insert_or_assign(key, true);
    Log::Error(
        "[Prefs] {} is damaged ({}) and cannot be moved aside ({}); preferences stay in memory "
        "for this run.",
        path, error, moveError);
    return false;
  }
  Log::Error("[Prefs] {} is damaged ({}); moved it to {} and saved the game's values in a fresh file.", path, error,
             aside);
  const bool attached = StartFresh(path);
  _values = std::move(held);
  for (const auto& [key, value] : _values) _pending.insert_or_assign(key, true);
  return attached && Save();
}

bool PreferenceStore::StartFresh(const std::string& path) {
  std::string error;
  if (!CreateFile(path, error)) {
    Log::Error("[Prefs] Cannot create {} ({}); preferences stay in memory for this run.", path, error);
    return false;
  }
  return Attach(path, true);
}

PreferenceStore::Inspection PreferenceStore::Inspect(Database& db, const std::string& path, ValueMap& loaded) {
  const auto fromError = [&db] {
    const bool foreign = db.Error() == DbError::NotADatabase || db.Error() == DbError::Corrupt;
    return Inspection{foreign ? Verdict::Foreign : Verdict::OutOfReach, db.ErrorDetail()};
  };
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    if (std::optional<std::string> problem = HeaderProblem(path)) return {Verdict::Foreign, *problem};
  }
  if (!db.Open(path)) return fromError();
  Statement id = db.Prepare("PRAGMA application_id");
  if (id.Step() != StepResult::Row) return fromError();
  if (id.Int(0) != kApplicationId)
    return {Verdict::Foreign, fmt::format("a SQLite database with application id {:#x}", id.Int(0))};
  id = Statement();
  if (std::optional<std::string> damage = Damage(db)) {
    LoadRows(db, loaded);  // whatever can still be read is kept
    return {Verdict::Damaged, *damage};
  }
  Inspection rows = LoadRows(db, loaded);
  if (rows.verdict == Verdict::Ours && db.IsReadOnly()) return {Verdict::OutOfReach, "the file is read-only"};
  return rows;
}

// SQLite's quick check: every page and index entry in order, without comparing index contents
// to the table (cheap for a file of a few pages).
std::optional<std::string> PreferenceStore::Damage(Database& db) {
  Statement check = db.Prepare("PRAGMA quick_check(1)");
  const StepResult step = check.Step();
  if (step == StepResult::Row && check.Text(0) == "ok") return std::nullopt;
  if (step == StepResult::Row) return check.Text(0);
  const bool damaged = db.Error() == DbError::Corrupt || db.Error() == DbError::NotADatabase;
  return damaged ? std::optional<std::string>(db.ErrorDetail()) : std::nullopt;
}

PreferenceStore::Inspection PreferenceStore::LoadRows(Database& db, ValueMap& loaded) {
  Statement rows = db.Prepare("SELECT key, kind, value FROM prefs");
  if (!rows) {
    if (db.Error() == DbError::Sql) return {Verdict::Foreign, "this game's application id, but no preference table"};
    return {Verdict::OutOfReach, db.ErrorDetail()};
  }
  for (StepResult step = rows.Step(); step != StepResult::Done; step = rows.Step()) {
    if (step == StepResult::Error) {
      const bool foreign = db.Error() == DbError::Corrupt || db.Error() == DbError::NotADatabase;
      return {foreign ? Verdict::Foreign : Verdict::OutOfReach, db.ErrorDetail()};
    }
    const std::string key = rows.Text(0);
    const bool typed = rows.TypeOf(0) == ColumnType::Text && rows.TypeOf(1) == ColumnType::Integer &&
                       rows.TypeOf(2) == ColumnType::Integer;
    const std::int64_t kind = rows.Int(1);
    const std::int64_t value = rows.Int(2);
    if (typed && kind == kKindInt && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
      loaded[key] = static_cast<std::int32_t>(value);
    } else if (typed && kind == kKindFloat && value >= 0 && value <= std::numeric_limits<std::uint32_t>::max()) {
      loaded[key] = std::bit_cast<float>(static_cast<std::uint32_t>(value));
    } else {
      // Left in the file: Save only rewrites keys the game sets or deletes.
      Log::Warning("[Prefs] {}: skipped the unreadable entry \"{}\" (kept in the file).", db.Path(), key);
    }
  }
  return {};
}

bool PreferenceStore::CreateFile(const std::string& path, std::string& error) {
  // Made under a temporary name and renamed into place, so that a run killed while creating
  // it never leaves a half-made save under the real name.
  const std::string temp = path + ".new";
  std::error_code ec;
  fs::remove(temp, ec);
  SaveFiles::RemoveJournals(temp);
  Database db;
  const bool made = db.Open(temp) && db.Execute(kJournalMode) && db.Begin() && db.Execute(kCreateTable) &&
                    db.Execute(kSetApplicationId) && db.Execute(kSetSchemaVersion) && db.Commit();
  if (!made) error = db.ErrorDetail();
  db.Close();
  if (made) {
    // Journals of a save that no longer exists would be played back into the new one.
    SaveFiles::RemoveJournals(path);
    if (SaveFiles::Replace(temp, path, error)) return true;
  }
  fs::remove(temp, ec);
  SaveFiles::RemoveJournals(temp);
  return false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  Log::Warning("[Prefs] \"{}\" holds a float; GetInt returns the default {}.", key, defaultValue);
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const auto* value = std::get_if<float>(&it->second)) return *value;
  Log::Warning("[Prefs] \"{}\" holds an int; GetFloat returns the default {}.", key, defaultValue);
  return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, static_cast<std::int32_t>(value)); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    it = _values.emplace(std::string(key), value).first;
  } else if (SameBits(it->second, value)) {
    return;
  } else {
    if (it->second.index() != value.index())
      Log::Warning("[Prefs] \"{}\" held {} and now holds {}.", key, TypeName(it->second.index()),
                   TypeName(value.index()));
    it->second = value;
  }
  _pending.insert_or_assign(it->first, true);
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

PrefType PreferenceStore::TypeOf(std::string_view key) const {
  const auto it = _values.find(key);
  if (it == _values.end()) return PrefType::None;
  return it->second.index() == 0 ? PrefType::Int : PrefType::Float;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it == _values.end()) return;
  _pending.insert_or_assign(it->first, false);
  _values.erase(it);
}

void PreferenceStore::DeleteAll() {
  _values.clear();
  _pending.clear();
  _clearPending = true;
}

bool PreferenceStore::Save() {
  if (_db == nullptr) return false;
  if (!HasUnsavedChanges()) return true;
  std::string error;
  if (!WritePending(error)) {
    if (_db->Error() == DbError::Corrupt || _db->Error() == DbError::NotADatabase) return SaveIntoFreshFile(error);
    ReportSaveFailure(error);
    return false;
  }
  _pending.clear();
  _clearPending = false;
  _lastSaveError.clear();
  return true;
}

bool PreferenceStore::WritePending(std::string& error) {
  Database& db = *_db;
  const auto fail = [&] {
    error = db.ErrorDetail();
    return false;
  };
  Transaction transaction(db);
  if (!transaction.IsActive()) return fail();
  if (_clearPending && !db.Execute("DELETE FROM prefs")) return fail();
  Statement put = db.Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  Statement drop = db.Prepare("DELETE FROM prefs WHERE key = ?1");
  for (const auto& [key, present] : _pending) {
    if (!present) {
      if (!drop.Bind(1, key).Run()) return fail();
      continue;
    }
    const Value& value = _values.find(key)->second;
    const bool isInt = value.index() == 0;
    const std::int64_t stored = isInt ? static_cast<std::int64_t>(std::get<0>(value))
                                      : static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(std::get<1>(value)));
    if (!put.Bind(1, key).Bind(2, isInt ? kKindInt : kKindFloat).Bind(3, stored).Run()) return fail();
  }
  if (!transaction.Commit()) return fail();
  return true;
}

void PreferenceStore::ReportSaveFailure(const std::string& error) {
  // A failing disk fails every Save the same way; one line per distinct failure is enough.
  if (error == _lastSaveError) return;
  _lastSaveError = error;
  Log::Error("[Prefs] Could not save to {} ({}); the changes stay in memory and the next Save tries again.", _path,
             error);
}

}  // namespace engine
