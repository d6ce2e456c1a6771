/*
 * Maps an error kind to a short fixed phrase for messages. The strings are literals, so a caller
 * may keep the pointer and must not free it.
 */
#include "engine/storage/DbError.h"

namespace engine {

const char* DbErrorName(DbError error) {
  switch (error) {
    case DbError::None: return "none";
    case DbError::NotADatabase: return "not a database";
    case DbError::Corrupt: return "damaged database";
    case DbError::CantOpen: return "cannot open";
    case DbError::ReadOnly: return "read-only";
    case DbError::Busy: return "locked";
    case DbError::Full: return "disk full";
    case DbError::Io: return "input/output error";
    case DbError::Constraint: return "constraint failed";
    case DbError::Sql: return "SQL error";
    case DbError::Misuse: return "misuse";
    case DbError::Other: return "error";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "error";
}

}  // namespace engine
