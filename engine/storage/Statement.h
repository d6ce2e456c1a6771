#pragma once
// Statement: one prepared SQL statement of a Database. Values go in through Bind (1-based
// parameter indexes, as in the SQL `?1`), never through the SQL text. A statement that failed
// to prepare or bind stays invalid: its Step reports Error and the database's ErrorText says why.
// A statement must not outlive its Database.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace engine {

class Database;

enum class StepResult { Row, Done, Error };
enum class ColumnType { Integer, Real, Text, Blob, Null };

class Statement {
 public:
  Statement() = default;
  Statement(Database& db, sqlite3_stmt* handle);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool IsValid() const { return _handle != nullptr && !_failed; }
  explicit operator bool() const { return IsValid(); }

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  Statement& Bind(int index, std::span<const std::byte> blob);
  Statement& BindNull(int index);

  StepResult Step();
  // Steps to the end and resets, for statements that return no rows. True when it completed.
  bool Run();
  // Ready to run again with new bindings; earlier bindings are cleared.
  void Reset();

  int ColumnCount() const;
  ColumnType TypeOf(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::vector<std::byte> Blob(int column) const;

 private:
  void Fail(int code, const char* action);
  void Release();

  Database* _db = nullptr;
  sqlite3_stmt* _handle = nullptr;
  bool _failed = false;
};

}  // namespace engine
