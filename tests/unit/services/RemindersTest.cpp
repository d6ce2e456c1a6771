/*
 * Tests the reminders from the schedule in the save database to the notices on the desktop and the
 * systemd units that wake the game. The fixture opens a database in a scratch folder, sets the
 * clock by hand and installs a desktop that records what it is asked. StartAt plays a start of the
 * game, which writes a new schedule and arms a timer; RemindAt plays the later run that posts what
 * is due. The UserTimerRequest tests need no engine or database and check names, paths and quoting
 * of the units.
 */
#include "services/Reminders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gmock/gmock.h>

#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "services/PushNotificationObject.h"
#include "services/ReminderSchedule.h"
#include "services/UserTimerRequest.h"
#include "services/UserUnitFiles.h"
#include "tests/support/LogCount.h"
#include "ServicesFixture.h"

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kStart = 1800000000;  // 2027-01-15 08:00:00 UTC

// A desktop that keeps what it was asked, posting with ids 1, 2, ... (or refusing all).
struct RecordingDesktop final : ReminderDesktop {
  std::vector<ReminderNotice> posted;
  std::vector<PostedReminder> withdrawn;
  std::vector<UserTimerRequest> timers;
  bool refuse = false;
  // The id is the list's size after the push, so the first notice gets 1. A refusal returns before
  // recording, which makes `posted` a list of shown notices.
  std::optional<PostedReminder> Post(const ReminderNotice& notice) override {
    if (refuse) return std::nullopt;
    posted.push_back(notice);
    return PostedReminder{static_cast<std::uint32_t>(posted.size()), ":1.7"};
  }
  void Withdraw(const PostedReminder& p) override { withdrawn.push_back(p); }
  void ArmTimer(const UserTimerRequest& request) override { timers.push_back(request); }
};

class RemindersTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto owned = std::make_unique<RecordingDesktop>();
    // Kept before ownership moves to Reminders. The pointer is good until TearDown replaces the
    // desktop.
    desktop = owned.get();
    Reminders::SetDesktop(std::move(owned));
    ASSERT_TRUE(engine::Prefs::Open((dir / "profile.db").string()));
  }
  void TearDown() override {
    // The database file lies in the scratch folder, so it is closed before the base class deletes
    // that folder. The clock and the desktop are static and are reset for the next test.
    engine::Prefs::Close();
    Reminders::SetDesktop(nullptr);
    Reminders::SetClock(std::nullopt);
    ServicesTest::TearDown();
  }
  engine::Database& Db() { return *engine::Prefs::Db(); }
  // The clock is set first because the trigger computes the fire times from it.
  void StartAt(std::int64_t now) {
    Reminders::SetClock(now);
    PushNotificationObject().TriggerNotification();
  }
  // Returns whether a notice was posted. The icon paths are fixed strings, so no image is painted
  // and a test can compare them.
  bool RemindAt(std::int64_t now) {
    Reminders::SetClock(now);
    return Reminders::PostDue(Db(), [] { return ReminderIcons{"/icons/icon_1.png", "/icons/icon_2.png"}; });
  }
  // Reads the schedule back from the database, so it shows what was stored; rows that Load drops
  // are missing here.
  std::vector<std::int64_t> FireTimes() {
    std::vector<std::int64_t> times;
    for (const Reminder& r : ReminderSchedule::Load(Db())) times.push_back(r.fireAt);
    return times;
  }

  RecordingDesktop* desktop = nullptr;
};

}  // namespace

TEST_F(RemindersTest, EachStartReplacesTheScheduleWithFourRemindersAndTheTimer) {
  StartAt(kStart);
  StartAt(kStart + kHour);
  const std::int64_t second = kStart + kHour;
  // The times count from the second start, 09:00 UTC: 4, 12, 20 and 28 hours later give 13:00,
  // 21:00, then 05:00 and 13:00 the next day. The first start's rows must be gone.
  EXPECT_EQ(FireTimes(), (std::vector<std::int64_t>{second + 4 * kHour, second + 12 * kHour, second + 20 * kHour,
                                                    second + 28 * kHour}));
  ASSERT_EQ(desktop->timers.size(), 2u);
  EXPECT_EQ(desktop->timers.back().calendar,
            (std::vector<std::string>{"2027-01-15 13:00:00 UTC", "2027-01-15 21:00:00 UTC", "2027-01-16 05:00:00 UTC",
                                      "2027-01-16 13:00:00 UTC"}));
  EXPECT_EQ(desktop->timers.back().command,
            (std::vector<std::string>{PushNotificationObject::OwnExecutable(), "--remind", "--prefs",
                                      (dir / "profile.db").string()}));
  EXPECT_TRUE(desktop->withdrawn.empty());  // nothing was shown yet
}

TEST_F(RemindersTest, DueRemindersArePostedOnceAsOneNotificationAndTakenBackAtTheNextStart) {
  StartAt(kStart);
  // One second before the first fire time nothing is due yet; the boundary itself counts as due.
  EXPECT_FALSE(RemindAt(kStart + 4 * kHour - 1));
  // The machine slept through the first two: one notification for both.
  EXPECT_TRUE(RemindAt(kStart + 12 * kHour));
  // A minute later both reminders are still past their time, so it is the record of the posting
  // that keeps them from showing twice.
  EXPECT_FALSE(RemindAt(kStart + 12 * kHour + 60));
  ASSERT_EQ(desktop->posted.size(), 1u);
  const ReminderNotice& first = desktop->posted[0];
  EXPECT_EQ(first.title, "Your castle needs you!");
  EXPECT_EQ(first.text, "Come and defeat intruders");
  EXPECT_EQ(first.smallIconPath, "/icons/icon_1.png");
  EXPECT_EQ(first.largeIconPath, "/icons/icon_2.png");
  EXPECT_EQ(first.channel, "Gravelmoor_ID");
  EXPECT_FALSE(first.replaces);

  EXPECT_TRUE(RemindAt(kStart + 20 * kHour));
  ASSERT_EQ(desktop->posted.size(), 2u);
  EXPECT_EQ(desktop->posted[1].replaces, (PostedReminder{1, ":1.7"}));  // takes over the one shown

  StartAt(kStart + 21 * kHour);
  // The recording desktop gives a new id even to a replacement, so two different notices are on
  // record and the start has to withdraw both.
  EXPECT_EQ(desktop->withdrawn, (std::vector<PostedReminder>{{1, ":1.7"}, {2, ":1.7"}}));
  // The start at 21 h moved the first reminder to 25 h, so at 22 h nothing is due.
  EXPECT_FALSE(RemindAt(kStart + 22 * kHour));
}

TEST_F(RemindersTest, AReminderTheDesktopCouldNotShowWaitsForTheNextRun) {
  StartAt(kStart);
  desktop->refuse = true;
  // A refused post must not mark the reminder as shown, or the run an hour later would find
  // nothing to do.
  EXPECT_FALSE(RemindAt(kStart + 5 * kHour));
  desktop->refuse = false;
  EXPECT_TRUE(RemindAt(kStart + 6 * kHour));
  EXPECT_EQ(desktop->posted.size(), 1u);
}

TEST_F(RemindersTest, IconsArePaintedOnlyWhenSomethingIsPosted) {
  StartAt(kStart);
  int painted = 0;
  Reminders::SetClock(kStart + kHour);
  // One hour in, the first reminder is still three hours away. The lambda counts its calls, so any
  // painting would show in the counter.
  Reminders::PostDue(Db(), [&] { return ++painted, ReminderIcons{}; });
  EXPECT_EQ(painted, 0);
}

TEST_F(RemindersTest, DamagedScheduleRowsAreDroppedWithALineEach) {
  StartAt(kStart);
  const std::int64_t at = kStart + 4 * kHour;
  struct Case {
    const char* sql;
    const char* what;
  };
  // Four statements each damage a different one of the four scheduled rows and the fifth adds a
  // slot that doesn't exist, so no row is left to load. Moving a fire time by one second is
  // enough: it is still a whole number but no longer fits the schedule.
  const Case cases[] = {
      {"UPDATE reminders SET fire_at = 'soon' WHERE slot = 0", "not a whole number"},
      {"UPDATE reminders SET fire_at = fire_at + 1 WHERE slot = 1", "fire time"},
      {"UPDATE reminders SET notification_id = 5 WHERE slot = 2", "without its id and server"},
      {"UPDATE reminders SET notification_id = 0, server = ':1.2' WHERE slot = 3", "notification id 0"},
      {"INSERT INTO reminders (slot, scheduled_at, fire_at) VALUES (9, 0, 0)", "slot 9"},
  };
  for (const Case& c : cases) ASSERT_TRUE(Db().Execute(c.sql)) << c.sql;
  EXPECT_TRUE(ReminderSchedule::Load(Db()).empty());
  // Each phrase must turn up once, which ties every warning to its own kind of damage; the total
  // below rules out extra lines.
  for (const Case& c : cases) EXPECT_EQ(testsupport::Warnings(c.what), 1u) << c.what;
  EXPECT_EQ(testsupport::Warnings("dropped a damaged row"), 5u);
  // Clears the five warnings so that the next count starts from zero. The load above must have
  // removed the bad rows, or this run would report them again.
  engine::Log::Clear();
  EXPECT_FALSE(RemindAt(at));  // nothing left to post, nothing to say about it again
  EXPECT_EQ(testsupport::Warnings(), 0u);
  StartAt(kStart + kHour);
  EXPECT_EQ(FireTimes().size(), 4u);
}

TEST_F(RemindersTest, ATableOfAnotherShapeIsReplacedAtTheNextStart) {
  // This succeeds because the reminders table doesn't exist before the first start has written a
  // schedule.
  ASSERT_TRUE(Db().Execute("CREATE TABLE reminders (what TEXT)"));
  EXPECT_TRUE(ReminderSchedule::Load(Db()).empty());
  EXPECT_EQ(testsupport::Warnings("the schedule cannot be read"), 1u);
  StartAt(kStart);
  EXPECT_EQ(FireTimes().size(), 4u);
}

TEST_F(RemindersTest, WithoutASaveDatabaseNothingIsScheduled) {
  engine::Prefs::Close();
  StartAt(kStart);
  EXPECT_TRUE(desktop->timers.empty());
  EXPECT_EQ(engine::Log::Count("no save database in this run; no reminders scheduled"), 1u);
}

TEST(UserTimerRequestTest, RunsTheGivenBinaryOnTheSaveWithoutAShell) {
  std::string problem;
  // The space in the save path must stay inside one argument. The second time is four hours after
  // 08:00 on 2027-01-15, hence 12:00.
  const auto request = UserTimerRequest::For("/usr/games/gravelmoor", "/home/a b/profile.db", {0, 1800014400}, problem);
  ASSERT_TRUE(request) << problem;
  EXPECT_THAT(request->timerUnit, ::testing::MatchesRegex("gravelmoor-remind-[0-9a-f]{8}\\.timer"));
  // Cuts the five letters of \"timer\" and keeps the dot, so both units share one stem; systemd
  // pairs units by that name.
  EXPECT_EQ(request->serviceUnit, request->timerUnit.substr(0, request->timerUnit.size() - 5) + "service");
  EXPECT_EQ(request->calendar, (std::vector<std::string>{"1970-01-01 00:00:00 UTC", "2027-01-15 12:00:00 UTC"}));
  EXPECT_EQ(request->command,
            (std::vector<std::string>{"/usr/games/gravelmoor", "--remind", "--prefs", "/home/a b/profile.db"}));
}

TEST(UserTimerRequestTest, EachSaveHasATimerOfItsOwn) {
  std::string problem;
  const auto unit = [&](const char* save) { return UserTimerRequest::For("/g", save, {0}, problem)->timerUnit; };
  // The name depends on the save and has to be stable: a later start can then replace its own
  // timer, while another save's timer is left alone.
  EXPECT_EQ(unit("/home/a/profile.db"), unit("/home/a/profile.db"));
  EXPECT_NE(unit("/home/a/profile.db"), unit("/tmp/test/profile.db"));
}

TEST(UserTimerRequestTest, RefusesPathsTheServiceManagerWouldNotTakeLiterally) {
  // A '$' is refused wherever it stands, in the binary or in the save, because systemd expands
  // variables in a command line.
  const struct {
    const char* executable;
    const char* save;
    const char* problem;
  } cases[] = {
      {"gravelmoor", "/s/profile.db", "is not absolute"},
      {"/usr/games/gravelmoor", "/home/$USER/profile.db", "holds a '$'"},
      {"/opt/${HOME}/gravelmoor", "/s/profile.db", "holds a '$'"},
      {"/usr/games/gravelmoor", "/s/pro\nfile.db", "control character"},
      {"/usr/games/gravelmoor", "", "has no absolute path"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(UserTimerRequest::For(c.executable, c.save, {0}, problem)) << c.executable << " " << c.save;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(UserTimerRequestTest, ARelativeSaveIsMadeAbsolute) {
  std::string problem;
  const auto request = UserTimerRequest::For("/usr/games/gravelmoor", "profile.db", {0}, problem);
  ASSERT_TRUE(request);
  // The service doesn't run in the game's working directory, so a relative path would point
  // elsewhere by then.
  EXPECT_EQ(request->command.back(), (std::filesystem::current_path() / "profile.db").string());
}

// The timer as unit files: enabled with the timers, missed times fired when the session comes
// back, and a command whose every word the service manager reads back literally.
TEST(UserTimerRequestTest, UnitFilesKeepTheTimerOverARestartAndQuoteEveryWord) {
  std::string problem;
  // Without the C++ escapes the save is /home/a"b\c/100%/profile.db, which holds a quote, a
  // backslash and a percent sign in one path.
  const auto request = UserTimerRequest::For("/opt/my games/gravelmoor", "/home/a\"b\\c/100%/profile.db",
                                             {kStart + 4 * kHour, kStart + 12 * kHour}, problem);
  ASSERT_TRUE(request) << problem;
  const std::string timer = request->TimerFile();
  EXPECT_NE(timer.find("[Timer]\nOnCalendar=2027-01-15 12:00:00 UTC\nOnCalendar=2027-01-15 20:00:00 UTC\n"
                       "Persistent=true\nUnit=" + request->serviceUnit + "\n"),
            std::string::npos) << timer;
  EXPECT_NE(timer.find("[Install]\nWantedBy=timers.target\n"), std::string::npos) << timer;
  // Inside the quoted word the quote and the backslash each get a backslash, and % is doubled
  // because systemd reads a single one as the start of a specifier.
  EXPECT_NE(request->ServiceFile().find("\nType=oneshot\nExecStart=\"/opt/my games/gravelmoor\" \"--remind\" "
                                        "\"--prefs\" \"/home/a\\\"b\\\\c/100%%/profile.db\"\n"),
            std::string::npos) << request->ServiceFile();
}

TEST_F(RemindersTest, TheUnitFilesAreWrittenWholeAndReplacedByTheNextStart) {
  // None of these folders exist yet, so the first Write has to create the whole chain.
  const std::string folder = (dir / "config" / "systemd" / "user").string();
  std::string problem;
  // Binary and save are the same in both requests, so the unit names match and the second Write
  // lands on the first one's files; only the time differs.
  auto first = UserTimerRequest::For("/g/gravelmoor", (dir / "profile.db").string(), {kStart}, problem);
  auto second = UserTimerRequest::For("/g/gravelmoor", (dir / "profile.db").string(), {kStart + kHour}, problem);
  ASSERT_TRUE(first && second) << problem;
  ASSERT_TRUE(UserUnitFiles::Write(folder, *first, problem)) << problem;
  ASSERT_TRUE(UserUnitFiles::Write(folder, *second, problem)) << problem;
  const auto read = [&](const std::string& name) {
    std::ifstream in(std::filesystem::path(folder) / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(second->timerUnit), second->TimerFile());
  EXPECT_EQ(read(second->serviceUnit), second->ServiceFile());
  // Two files after two writes means that the second replaced the first, and no .part file may
  // stay behind from the writing.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_NE(entry.path().extension(), ".part");
  }
  EXPECT_EQ(files, 2u);
  // A folder that cannot be made says where.
  std::ofstream(dir / "file") << "x";
  // `file` is a regular file, so no folder can be made below it; the message has to name the path
  // that failed.
  EXPECT_FALSE(UserUnitFiles::Write((dir / "file" / "user").string(), *second, problem));
  EXPECT_NE(problem.find("file/user"), std::string::npos) << problem;
}
