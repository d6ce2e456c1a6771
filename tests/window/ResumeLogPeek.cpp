// Prints the saved level and the last committed check of a save's resume log, with the
// session's real time at that check (the sum of its frames' steps), reading the file as the game
// keeps writing it:
//   resume_log_peek PROFILE.db   ->   "level 2 check 1234 0123456789abcdef 21.5"   (exit 1 when none)
#include <cstdio>

#include "automation/ResumeLog.h"
#include "automation/ScriptRunner.h"
#include "automation/text/Recording.h"
#include "engine/storage/Database.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resume_log_peek PROFILE.db\n");
    return 2;
  }
  engine::Database db;
  if (!db.Open(argv[1])) return 1;
  automation::ResumeLog log(db);
  const auto saved = log.Find();
  const automation::Recording recording = saved ? automation::Recording::Parse(saved->text) : automation::Recording{};
  const automation::RecordedLine* check = saved ? recording.LastCheck() : nullptr;
  if (!check) {
    std::printf("no level to continue\n");
    return 1;
  }
  double seconds = check->frame * static_cast<double>(automation::ScriptRunner::kFrameStep);
  for (const automation::RecordedLine& line : recording.lines)
    if (line.kind == automation::RecordKind::Step && line.frame < check->frame)
      seconds += line.step - automation::ScriptRunner::kFrameStep;
  std::printf("level %d check %lld %s %.2f\n", saved->level, static_cast<long long>(check->frame),
              automation::Recording::HashText(check->hash).c_str(), seconds);
  return 0;
}
