#include "engine/storage/Transaction.h"

#include "engine/storage/Database.h"

namespace engine {

Transaction::Transaction(Database& db) : _db(db), _active(db.Begin()) {}

Transaction::~Transaction() {
  if (_active) _db.Rollback();
}

bool Transaction::Commit() {
  if (!_active) return false;
  if (!_db.Commit()) return false;  // still active: the destructor rolls it back
  _active = false;
  return true;
}

}  // namespace engine
