/*
 * Exercises the SQLite wrapper on real files: opening, binding and reading values, transactions
 * and the error reports. Statements are prepared from an open database, bound, then stepped row by
 * row, while Execute does all of that in one call. A failure is returned to the caller, and its
 * kind and text are then read from the database object, so the checks on them directly follow the
 * failing call.
 */
#include "engine/storage/Database.h"
#include "engine/storage/Transaction.h"

#include <sys/stat.h>

#include "StorageTestSupport.h"

using storagetest::StorageTest;

using DatabaseTest = StorageTest;

TEST_F(DatabaseTest, OpenMakesTheFolderAndAPrivateFile) {
  engine::Database db;
  const std::string path = File("a/b/save.db");
  ASSERT_TRUE(db.Open(path)) << db.ErrorText();
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask keeps only the permission bits: the owner may read and write, group and others get
  // nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(db.Execute("CREATE TABLE t (x INTEGER)"));
  EXPECT_TRUE(db.HasTable("t"));
  EXPECT_FALSE(db.HasTable("u"));
}

TEST_F(DatabaseTest, BoundValuesRoundTripAndAreNeverReadAsSql) {
  engine::Database db;
  ASSERT_TRUE(db.Open(File("save.db")));
  ASSERT_TRUE(db.Execute("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB)"));
  // Pasted into the statement, this text would close the string and drop the table. Bound, it has
  // to come back unchanged.
  const std::string hostile = "x'); DROP TABLE t; --";
  const std::byte bytes[] = {std::byte{0}, std::byte{255}, std::byte{7}};
  engine::Statement insert = db.Prepare("INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
  // 2 to the power of 40 does not fit in 32 bits, so a narrowed integer would show. The blob holds
  // a zero byte, which would cut it short if it were handled as a C string.
  insert.Bind(1, std::int64_t{1} << 40).Bind(2, 2.5).Bind(3, hostile).Bind(4, std::span<const std::byte>(bytes));
  ASSERT_TRUE(insert.Run()) << db.ErrorText();
  // The arguments after the SQL are bound to ?1 and ?2 in order. The columns r and b are left out
  // and so read back as null.
  ASSERT_TRUE(db.Execute("INSERT INTO t (i, s) VALUES (?1, ?2)", 2, "two"));

  engine::Statement rows = db.Prepare("SELECT i, r, s, b FROM t ORDER BY rowid");
  ASSERT_EQ(rows.Step(), engine::StepResult::Row);
  EXPECT_EQ(rows.Int(0), std::int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(rows.Real(1), 2.5);
  EXPECT_EQ(rows.Text(2), hostile);
  EXPECT_EQ(rows.Blob(3), std::vector<std::byte>(std::begin(bytes), std::end(bytes)));
  ASSERT_EQ(rows.Step(), engine::StepResult::Row);
  EXPECT_EQ(rows.Text(2), "two");
  EXPECT_EQ(rows.TypeOf(1), engine::ColumnType::Null);
  EXPECT_EQ(rows.Step(), engine::StepResult::Done);
  EXPECT_TRUE(db.HasTable("t"));
}

TEST_F(DatabaseTest, RolledBackWorkIsGoneAndCommittedWorkStays) {
  const std::string path = File("save.db");
  {
    engine::Database db;
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.Execute("CREATE TABLE t (x INTEGER)"));
    ASSERT_TRUE(db.Begin());
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", 1));
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(db.Begin());
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", 2));
    ASSERT_TRUE(db.Rollback());
    EXPECT_FALSE(db.InTransaction());
    {
      // Leaving the block must roll back by itself, so the 4 is lost.
      engine::Transaction scoped(db);  // left without Commit
      ASSERT_TRUE(scoped.IsActive());
      ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", 4));
    }
    EXPECT_FALSE(db.InTransaction());
    {
      engine::Transaction scoped(db);
      ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", 10));
      ASSERT_TRUE(scoped.Commit());
    }
    ASSERT_TRUE(db.Begin());
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", 3));
  }  // closed with the transaction open: it must not survive
  engine::Database db;
  ASSERT_TRUE(db.Open(path));
  engine::Statement sum = db.Prepare("SELECT count(*), sum(x) FROM t");
  ASSERT_EQ(sum.Step(), engine::StepResult::Row);
  EXPECT_EQ(sum.Int(0), 2);
  // Only 1 and 10 were committed, two rows with the sum 11. The rolled back 2 and 4 and the
  // unfinished 3 would each change both the count and the sum.
  EXPECT_EQ(sum.Int(1), 11);
}

TEST_F(DatabaseTest, FailuresSayWhatAndWhere) {
  engine::Database db;
  const std::string path = File("save.db");
  ASSERT_TRUE(db.Open(path));

  // A statement that fails to prepare tests as false, and the reason is held by the database.
  EXPECT_FALSE(db.Prepare("SELECT * FROM missing"));
  EXPECT_EQ(db.Error(), engine::DbError::Sql);
  EXPECT_NE(db.ErrorText().find(path), std::string::npos);
  EXPECT_NE(db.ErrorText().find("no such table: missing"), std::string::npos) << db.ErrorText();

  // One call takes one statement. A second one is refused instead of being silently dropped.
  EXPECT_FALSE(db.Prepare("SELECT 1; SELECT 2"));
  EXPECT_EQ(db.Error(), engine::DbError::Misuse);

  ASSERT_TRUE(db.Execute("CREATE TABLE t (k TEXT PRIMARY KEY)"));
  ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?1)", "a"));
  EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (?1)", "a"));
  EXPECT_EQ(db.Error(), engine::DbError::Constraint);

  engine::Statement bad = db.Prepare("SELECT ?1");
  // The statement has a single parameter, so index 5 is out of range. Bind returns no verdict of
  // its own here; the statement turns invalid and Step reports the error.
  bad.Bind(5, 1);
  EXPECT_FALSE(bad.IsValid());
  EXPECT_EQ(bad.Step(), engine::StepResult::Error);
  EXPECT_EQ(db.Error(), engine::DbError::Misuse);

  db.Close();
  EXPECT_FALSE(db.Execute("SELECT 1"));
  EXPECT_EQ(db.Error(), engine::DbError::Misuse);
}

TEST_F(DatabaseTest, AStatementFailingAtRunIsQuotedOnOneLine) {
  engine::Database db;
  ASSERT_TRUE(db.Open(File("save.db")));
  ASSERT_TRUE(db.Execute("CREATE TABLE t (k TEXT PRIMARY KEY)"));
  // Two line breaks and more than 100 characters make the quoted text need both flattening and
  // shortening.
  const std::string insert = "INSERT INTO t\n  VALUES (?1)\n  -- " + std::string(100, 'x');
  ASSERT_TRUE(db.Execute(insert, "a"));
  EXPECT_FALSE(db.Execute(insert, "a"));
  EXPECT_EQ(db.Error(), engine::DbError::Constraint);
  EXPECT_EQ(db.ErrorText().find('\n'), std::string::npos) << db.ErrorText();
  // The line break becomes one space, which with the two of the indent makes three.
  EXPECT_NE(db.ErrorText().find("INSERT INTO t   VALUES"), std::string::npos) << db.ErrorText();
  // The closing quote comes after the dots, so the text was cut inside the quotes.
  EXPECT_NE(db.ErrorText().find("...\""), std::string::npos) << db.ErrorText();
}

TEST_F(DatabaseTest, OpenRefusesWhatIsNotADatabase) {
  // A SQLite file starts with a fixed header text, which a page of x does not have.
  storagetest::WriteBytes(File("noise.db"), std::string(4096, 'x'));
  std::filesystem::create_directory(dir / "folder.db");
  // A plain file where the third case needs a folder, so that folder cannot be made.
  storagetest::WriteBytes(File("plain"), "a file");
  struct Case {
    std::string path;
    engine::DbError error;
  } cases[] = {
      {File("noise.db"), engine::DbError::NotADatabase},
      {File("folder.db"), engine::DbError::CantOpen},
      {File("plain/inside.db"), engine::DbError::CantOpen},
  };
  for (const Case& c : cases) {
    engine::Database db;
    EXPECT_FALSE(db.Open(c.path)) << c.path;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.Error(), c.error) << db.ErrorText();
    // A match at position 0 means the message begins with the path.
    EXPECT_EQ(db.ErrorText().rfind(c.path, 0), 0u) << db.ErrorText();
  }
}
