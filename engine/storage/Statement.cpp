/*
 * Wraps a SQLite statement handle that the object owns and finalizes exactly once. Values are
 * bound, Step or Run executes, and the column getters read the current row. The first error sets
 * `_failed` and is passed to the database; from then on Step refuses to run until Reset, so a
 * chain of Bind calls needs only one check at the end.
 */
#include "engine/storage/Statement.h"

#include <sqlite3.h>

#include <utility>

#include <fmt/format.h>

#include "engine/storage/Database.h"

namespace engine {

Statement::Statement(Database& db, sqlite3_stmt* handle) : _db(&db), _handle(handle) {}

Statement::~Statement() { Release(); }

Statement::Statement(Statement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)),
      _handle(std::exchange(other._handle, nullptr)),
      _failed(std::exchange(other._failed, false)) {}

// The old handle is finalized before the new one is taken over, or it would leak. Without the self
// check, that would destroy the very handle being assigned.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Release();
    _db = std::exchange(other._db, nullptr);
    _handle = std::exchange(other._handle, nullptr);
    _failed = std::exchange(other._failed, false);
  }
  return *this;
}

void Statement::Release() {
  if (_handle != nullptr) sqlite3_finalize(_handle);
  _handle = nullptr;
}

// sqlite3_sql gives the text with its placeholders, so bound values do not end up in the message.
void Statement::Fail(int code, const char* action) {
  _failed = true;
  if (_db == nullptr) return;
  const char* sql = _handle ? sqlite3_sql(_handle) : "";
  _db->SetError(code, fmt::format("{} \"{}\"", action, Database::ShortSql(sql)));
}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (_handle == nullptr) return *this;
  if (int rc = sqlite3_bind_int64(_handle, index, value); rc != SQLITE_OK) Fail(rc, "binding an integer to");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (_handle == nullptr) return *this;
  if (int rc = sqlite3_bind_double(_handle, index, value); rc != SQLITE_OK) Fail(rc, "binding a number to");
  return *this;
}

// The length is passed along, so the view needs no terminating zero. SQLITE_TRANSIENT makes SQLite
// copy the text, so the caller's buffer may go away after the call.
Statement& Statement::Bind(int index, std::string_view text) {
  if (_handle == nullptr) return *this;
  const int rc = sqlite3_bind_text64(_handle, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(rc, "binding a text to");
  return *this;
}

Statement& Statement::Bind(int index, std::span<const std::byte> blob) {
  if (_handle == nullptr) return *this;
  // A zero-length blob with a null pointer would bind NULL; an empty blob stays a blob.
  static const std::byte empty{};
  const void* data = blob.empty() ? &empty : blob.data();
  if (int rc = sqlite3_bind_blob64(_handle, index, data, blob.size(), SQLITE_TRANSIENT); rc != SQLITE_OK)
    Fail(rc, "binding a blob to");
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (_handle == nullptr) return *this;
  if (int rc = sqlite3_bind_null(_handle, index); rc != SQLITE_OK) Fail(rc, "binding null to");
  return *this;
}

StepResult Statement::Step() {
  if (_handle == nullptr || _failed) return StepResult::Error;
  const int rc = sqlite3_step(_handle);
  if (rc == SQLITE_ROW) return StepResult::Row;
  if (rc == SQLITE_DONE) return StepResult::Done;
  Fail(rc, "running");
  return StepResult::Error;
}

// Rows are stepped over and dropped. The reset ends the execution but keeps the bindings and
// `_failed`, unlike Reset: after a failed Run the next one fails too until Reset is called.
bool Statement::Run() {
  StepResult result = Step();
  while (result == StepResult::Row) result = Step();
  if (_handle != nullptr) sqlite3_reset(_handle);
  return result == StepResult::Done;
}

// Makes a statement usable again after a failed bind or step; one without a handle stays invalid.
void Statement::Reset() {
  if (_handle == nullptr) return;
  sqlite3_reset(_handle);
  sqlite3_clear_bindings(_handle);
  _failed = false;
}

// Zero without a handle, so the range checks in the getters below also keep a null handle away
// from SQLite.
int Statement::ColumnCount() const { return _handle ? sqlite3_column_count(_handle) : 0; }

// Ask for the type before reading the column: once a getter has made SQLite convert the value, the
// type it reports is undefined.
ColumnType Statement::TypeOf(int column) const {
  if (column < 0 || column >= ColumnCount()) return ColumnType::Null;
  switch (sqlite3_column_type(_handle, column)) {
    case SQLITE_INTEGER: return ColumnType::Integer;
    case SQLITE_FLOAT: return ColumnType::Real;
    case SQLITE_TEXT: return ColumnType::Text;
    case SQLITE_BLOB: return ColumnType::Blob;
    default: return ColumnType::Null;
  }
}

// SQLite converts other types: the text "12" reads as 12 and NULL as 0, so only TypeOf tells NULL
// from a real zero.
std::int64_t Statement::Int(int column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return sqlite3_column_int64(_handle, column);
}

double Statement::Real(int column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return sqlite3_column_double(_handle, column);
}

std::string Statement::Text(int column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  // The text call comes before the byte count, because it may convert the value to UTF-8 and so
  // change its length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_handle, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_handle, column)));
}

// Copies the bytes, since SQLite's pointer lasts only until the next step or reset. NULL and an
// empty blob both give an empty vector.
std::vector<std::byte> Statement::Blob(int column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  const auto* data = static_cast<const std::byte*>(sqlite3_column_blob(_handle, column));
  const int size = sqlite3_column_bytes(_handle, column);
  if (data == nullptr || size <= 0) return {};
  return std::vector<std::byte>(data, data + size);
}

}  // namespace engine
