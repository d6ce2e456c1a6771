#pragma once
// Transaction: a write transaction for one scope. Commit() makes it stick; leaving the scope
// without it (an early return, a failed statement) rolls everything back.
namespace engine {

class Database;

class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the transaction could not begin (the database's ErrorText says why).
  bool IsActive() const { return _active; }
  bool Commit();

 private:
  Database& _db;
  bool _active = false;
};

}  // namespace engine
