/*
 * Wraps one SQLite connection. Open readies the path, opens the file and probes it; after that,
 * queries, Execute and the transaction calls all go through Prepare. Failures end in SetFileError,
 * directly or by way of SetError, which fills the error kind and both texts together.
 */
#include "engine/storage/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/storage/SaveFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

DbError Classify(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return DbError::None;
    case SQLITE_NOTADB: return DbError::NotADatabase;
    case SQLITE_CORRUPT: return DbError::Corrupt;
    case SQLITE_CANTOPEN: return DbError::CantOpen;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return DbError::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbError::Busy;
    case SQLITE_FULL: return DbError::Full;
    case SQLITE_IOERR: return DbError::Io;
    case SQLITE_CONSTRAINT: return DbError::Constraint;
    case SQLITE_ERROR:
    case SQLITE_SCHEMA: return DbError::Sql;
    case SQLITE_MISUSE:
    case SQLITE_RANGE: return DbError::Misuse;
    default: return DbError::Other;
  }
}

// Semicolons pass too, but an SQL comment counts as text.
bool OnlyWhitespace(const char* text) {
  for (; *text != '\0'; ++text)
    if (*text != ' ' && *text != '\n' && *text != '\t' && *text != '\r' && *text != ';') return false;
  return true;
}

}  // namespace

// Error texts quote the statement; long ones are cut so that a log line stays one line.
std::string Database::ShortSql(std::string_view sql) {
  constexpr std::size_t kMax = 80;
  std::string s(sql.substr(0, kMax));
  for (char& c : s)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  if (sql.size() > kMax) s += "...";
  return s;
}

Database::~Database() { Close(); }

bool Database::Open(const std::string& path) {
  Close();
  ClearError();
  _path = path;
  if (!PrepareFile(path)) return false;

  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // Stored before the check, because SQLite can hand back a handle even when opening fails.
  // SetError reads its message, and Close must release it.
  _handle = handle;
  if (rc != SQLITE_OK) {
    SetError(rc, "opening the file");
    Close();
    return false;
  }
  // Makes calls return the full code, which SetError compares with sqlite3_extended_errcode.
  sqlite3_extended_result_codes(_handle, 1);
  sqlite3_busy_timeout(_handle, kBusyTimeoutMs);

  // SQLite reads the file lazily; reading the schema here turns a file of random bytes into a
  // failed Open instead of a surprise at the first query.
  Statement probe = Prepare("SELECT count(*) FROM sqlite_schema");
  if (!probe || probe.Step() == StepResult::Error) {
    // Dropped before Close, since close_v2 keeps the connection until its last statement is
    // finalized. The error stays readable, as Close does not clear it.
    probe = Statement();
    Close();
    return false;
  }
  return true;
}

bool Database::PrepareFile(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (file.has_parent_path()) {
    std::string error;
    if (!SaveFiles::MakePrivateFolders(file.parent_path().string(), error)) {
      SetFileError(DbError::CantOpen, error);
      return false;
    }
  }
  // With the error_code overload, a missing file gives false instead of an exception.
  if (fs::is_directory(file, ec)) {
    SetFileError(DbError::CantOpen, "it is a folder, not a file");
    return false;
  }
  // SQLite would create the file with the umask's permissions; a save file is the player's own.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // O_EXCL creates the file or fails with EEXIST. An existing file is fine and keeps its
  // permissions.
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    // Copied at once, because later calls may change errno.
    const int err = errno;
    const bool denied = err == EACCES || err == EROFS || err == EPERM;
    SetFileError(denied ? DbError::ReadOnly : DbError::CantOpen, fmt::format("cannot create the file ({})", std::strerror(err)));
    return false;
  }
  return true;
}

void Database::Close() {
  if (_handle == nullptr) return;
  // close_v2 waits for statements still alive instead of failing.
  sqlite3_close_v2(_handle);
  _handle = nullptr;
}

bool Database::IsReadOnly() const { return _handle != nullptr && sqlite3_db_readonly(_handle, "main") == 1; }

Statement Database::Prepare(std::string_view sql) {
  if (_handle == nullptr) {
    SetError(SQLITE_MISUSE, fmt::format("preparing \"{}\" on a closed database", ShortSql(sql)));
    return {};
  }
  sqlite3_stmt* handle = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(_handle, sql.data(), static_cast<int>(sql.size()), &handle, &tail);
  if (rc != SQLITE_OK) {
    SetError(rc, fmt::format("preparing \"{}\"", ShortSql(sql)));
    sqlite3_finalize(handle);
    return {};
  }
  // sql need not end in a null character, so the tail is copied before it is scanned as a C
  // string.
  const std::string rest(tail, sql.data() + sql.size() - tail);
  // SQLite compiles only the first statement: "SELECT 1; SELECT 2" leaves " SELECT 2" and is
  // refused. Blank text gives a null handle with SQLITE_OK, so that is checked too.
  if (handle == nullptr || !OnlyWhitespace(rest.c_str())) {
    SetError(SQLITE_MISUSE, fmt::format("preparing \"{}\": give exactly one statement", ShortSql(sql)));
    sqlite3_finalize(handle);
    return {};
  }
  return Statement(*this, handle);
}

bool Database::Begin() { return Execute("BEGIN IMMEDIATE"); }

bool Database::Commit() { return Execute("COMMIT"); }

bool Database::Rollback() {
  // SQLite ends a transaction itself after some errors, and ROLLBACK would then fail; having
  // nothing to undo counts as success.
  if (!InTransaction()) return true;
  return Execute("ROLLBACK");
}

// Autocommit is off only between BEGIN and the end of the transaction.
bool Database::InTransaction() const { return _handle != nullptr && sqlite3_get_autocommit(_handle) == 0; }

// The name comparison is case-sensitive. A failed query also returns false, so Error() is needed
// to tell it from a missing table.
bool Database::HasTable(std::string_view name) {
  Statement s = Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  s.Bind(1, name);
  return s.Step() == StepResult::Row;
}

std::int64_t Database::LastInsertId() const { return _handle ? sqlite3_last_insert_rowid(_handle) : 0; }

int Database::Changes() const { return _handle ? sqlite3_changes(_handle) : 0; }

void Database::ClearError() {
  _error = DbError::None;
  _errorText.clear();
  _errorDetail.clear();
}

void Database::SetError(int code, std::string_view action) {
  // sqlite3_errmsg describes the connection's latest failure. If its code differs, as with the
  // misuse errors that Prepare raises itself, the general text for the code is used.
  const bool current = _handle != nullptr && sqlite3_extended_errcode(_handle) == code;
  const char* message = current ? sqlite3_errmsg(_handle) : sqlite3_errstr(code);
  SetFileError(Classify(code), fmt::format("{} (while {})", message, action));
}

void Database::SetFileError(DbError error, std::string detail) {
  _error = error;
  _errorDetail = std::move(detail);
  _errorText = fmt::format("{}: {}", _path, _errorDetail);
}

}  // namespace engine
