#pragma once
// Database: one SQLite file, opened for reading and writing. The save database is shared: the
// preference store keeps its table there, and other services (analytics queue, notification
// schedule) make their own tables through the same connection. Used from one thread at a time;
// a worker thread opens its own Database on the same file.
// Calls report success as a bool and never log: ErrorText() says what failed and where, and
// Error() tells a foreign or damaged file from one that is only out of reach.
#include <string>
#include <string_view>

#include "engine/storage/DbError.h"
#include "engine/storage/Statement.h"

struct sqlite3;

namespace engine {

class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Creates the parent folder (0700) and, when missing, the file itself with mode 0600; a symbolic
  // link at the path is not followed.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return _handle != nullptr; }
  const std::string& Path() const { return _path; }
  // SQLite falls back to reading only when the file itself is not writable.
  bool IsReadOnly() const;

  Statement Prepare(std::string_view sql);
  // Prepares, binds the arguments to ?1, ?2, ... and runs a statement that returns no rows.
  template <class... Args>
  bool Execute(std::string_view sql, const Args&... args) {
    Statement statement = Prepare(sql);
    [[maybe_unused]] int index = 0;
    (statement.Bind(++index, args), ...);
    return statement.Run();
  }

  // Write transactions take the write lock at Begin, so a commit cannot fail for a lock
  // that another connection took in between.
  bool Begin();
  bool Commit();
  bool Rollback();
  bool InTransaction() const;

  bool HasTable(std::string_view name);
  std::int64_t LastInsertId() const;
  int Changes() const;  // rows changed by the last statement

  DbError Error() const { return _error; }
  const std::string& ErrorText() const { return _errorText; }  // "<path>: <detail>"
  const std::string& ErrorDetail() const { return _errorDetail; }
  void ClearError();

 private:
  friend class Statement;  // reports its failures here

  static std::string ShortSql(std::string_view sql);
  void SetError(int code, std::string_view action);
  bool PrepareFile(const std::string& path);
  void SetFileError(DbError error, std::string detail);

  sqlite3* _handle = nullptr;
  std::string _path;
  DbError _error = DbError::None;
  std::string _errorText;
  std::string _errorDetail;
};

}  // namespace engine
