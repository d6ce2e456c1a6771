/*
 * Checks how analytics events are filtered, stored and trimmed. Events go through the static
 * Analytics interface to a backend, which writes them to the open Prefs database or, without one,
 * keeps them in memory. The storage tests log events, close Prefs and then read the file back over
 * a separate connection. Backend and collection switch are static, so the fixture resets them
 * before and after each test.
 */
#include "services/Analytics.h"

#include <regex>

#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "services/LocalAnalytics.h"
#include "ServicesFixture.h"

namespace {

// One stored event. A NULL parameter or text is read as an empty string, while hasNumber keeps a
// NULL number apart from a stored 0.
struct Row {
  std::string session, time, name, parameter, text;
  std::int64_t number = 0;
  bool hasNumber = false;
};

std::vector<Row> ReadRows(const std::string& path) {
  engine::Database db;
  EXPECT_TRUE(db.Open(path));
  std::vector<Row> rows;
  engine::Statement query = db.Prepare(
      "SELECT session, time, name, ifnull(parameter, ''), ifnull(value_text, ''), value_int FROM analytics_events "
      "ORDER BY id");
  while (query.Step() == engine::StepResult::Row) {
    // Filled by position: the first five columns go into the five strings in their declared order,
    // so the query and the struct must change together.
    Row row{query.Text(0), query.Text(1), query.Text(2), query.Text(3), query.Text(4)};
    row.hasNumber = query.TypeOf(5) != engine::ColumnType::Null;
    if (row.hasNumber) row.number = query.Int(5);
    rows.push_back(row);
  }
  return rows;
}

class AnalyticsTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Analytics::SetBackend(nullptr);
    Analytics::SetCollectionEnabled(true);
  }
  void TearDown() override {
    // A failed assertion leaves a test body early with the save still open, so it is closed here
    // as well.
    engine::Prefs::Close();
    Analytics::SetBackend(nullptr);
    Analytics::SetCollectionEnabled(true);
    ServicesTest::TearDown();
  }
};

}  // namespace

TEST_F(AnalyticsTest, LevelAndNamedEventsBecomeRowsOfOneSessionWithTimeStamps) {
  const std::string path = (dir / "profile.db").string();
  ASSERT_TRUE(engine::Prefs::Open(path));
  Analytics::LogLevelStart(4);
  Analytics::LogLevelEnd(4);
  Analytics::LogLevelUp(5);
  Analytics::LogEvent("LevelEndInterstitial", "Level", 5);
  engine::Prefs::Close();

  const std::vector<Row> rows = ReadRows(path);
  // The rows are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    const char* name;
    const char* parameter;
    const char* text;
  } levelRows[] = {{"level_start", "level", "4"}, {"level_end", "level", "4"}, {"level_up", "level", "5"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].name, levelRows[i].name);
    EXPECT_EQ(rows[i].parameter, levelRows[i].parameter);
    EXPECT_EQ(rows[i].text, levelRows[i].text) << "the standard level parameter is text";
    EXPECT_FALSE(rows[i].hasNumber);
  }
  EXPECT_EQ(rows[3].name, "LevelEndInterstitial");
  EXPECT_EQ(rows[3].parameter, "Level");
  // A named event keeps its value as a number, unlike the level events above, whose level is text.
  EXPECT_TRUE(rows[3].hasNumber);
  EXPECT_EQ(rows[3].number, 5);

  const std::regex stamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  for (const Row& row : rows) {
    EXPECT_TRUE(std::regex_match(row.time, stamp)) << row.time;
    EXPECT_EQ(row.session, rows[0].session);
  }
  EXPECT_EQ(rows[0].session.size(), 16u);
}

// Three rows a level, for ever, grew the save without end; the oldest rows now make way.
TEST_F(AnalyticsTest, TheSaveKeepsOnlyTheNewestTenThousandEvents) {
  const std::string path = (dir / "profile.db").string();
  ASSERT_TRUE(engine::Prefs::Open(path));
  Analytics::LogLevelStart(1);  // makes the table
  engine::Database& db = *engine::Prefs::Db();
  // One transaction around the inserts spares a commit for each of the thousands of rows.
  ASSERT_TRUE(db.Begin());
  for (int i = 0; i < LocalAnalytics::kMostStoredRows + 5; ++i)
    ASSERT_TRUE(db.Execute("INSERT INTO analytics_events (session, time, name) VALUES ('old', 'then', ?1)",
                           "old" + std::to_string(i)));
  ASSERT_TRUE(db.Commit());
  Analytics::LogLevelStart(2);
  Analytics::LogLevelEnd(2);
  engine::Prefs::Close();
  const std::vector<Row> rows = ReadRows(path);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LocalAnalytics::kMostStoredRows));
  // With M as the limit, the table gets 1 + (M + 5) + 2 = M + 8 rows, so eight must go: the first
  // level start and old0 to old6. That leaves old7 at the front.
  EXPECT_EQ(rows.front().name, "old7") << "the oldest went first";
  // The last two rows are the events logged after the bulk insert; they share a session, and it is
  // not the "old" one.
  EXPECT_EQ(rows.back().session, rows[rows.size() - 2].session);
  EXPECT_NE(rows.back().session, "old") << "the newest is kept";
}

TEST_F(AnalyticsTest, EachRunHasItsOwnSession) {
  const std::string path = (dir / "profile.db").string();
  ASSERT_TRUE(engine::Prefs::Open(path));
  Analytics::LogLevelStart(1);
  // The session belongs to the backend, so a new backend on the same open save stands for a
  // restart.
  Analytics::SetBackend(std::make_unique<LocalAnalytics>());  // a new run
  Analytics::LogLevelStart(1);
  engine::Prefs::Close();
  const std::vector<Row> rows = ReadRows(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].session, rows[1].session);
}

TEST_F(AnalyticsTest, EventsAreDroppedWhileCollectionIsOff) {
  auto local = std::make_unique<LocalAnalytics>();
  // The reference is taken before ownership moves to Analytics, and holds until the backend is
  // replaced.
  LocalAnalytics& events = *local;
  Analytics::SetBackend(std::move(local));
  Analytics::SetCollectionEnabled(false);
  Analytics::LogEvent("Ditch", "Level", 2);
  Analytics::SetCollectionEnabled(true);
  Analytics::LogEvent("Freeze", "Level", 2);
  // The first event is lost for good, not kept back and delivered once collection is on again.
  ASSERT_EQ(events.Recent().size(), 1u);
  EXPECT_EQ(events.Recent()[0].event.name, "Freeze");
}

TEST_F(AnalyticsTest, WithoutSaveDatabaseEventsStayInMemoryAndSayWhyOnce) {
  auto local = std::make_unique<LocalAnalytics>();
  LocalAnalytics& events = *local;
  Analytics::SetBackend(std::move(local));
  // No save has been opened in this test, so both events take the memory path, but the explanation
  // is logged just for the first.
  Analytics::LogLevelStart(1);
  Analytics::LogLevelEnd(1);
  EXPECT_EQ(events.Recent().size(), 2u);
  EXPECT_EQ(engine::Log::Count("events are kept in memory only"), 1u);
}
