#pragma once
// DbError: what kind of failure a database call met, so that callers can tell a file that is
// not ours (move it aside) from one that is only out of reach for now (leave it alone).
namespace engine {

enum class DbError {
  None,
  NotADatabase,  // the bytes are not a SQLite file
  Corrupt,       // a SQLite file with damaged pages
  CantOpen,      // missing folder, no permission to create, a folder in the way
  ReadOnly,      // the file, its folder or its journal cannot be written
  Busy,          // another connection holds the lock past the timeout
  Full,          // the disk is full
  Io,            // the operating system failed a read, write or sync
  Constraint,    // a statement broke a table's rule (unique key, not null)
  Sql,           // SQL that does not fit the file: a syntax error, a missing table or column
  Misuse,        // a closed database, a bad parameter index, an unprepared statement
  Other,
};

const char* DbErrorName(DbError error);

}  // namespace engine
