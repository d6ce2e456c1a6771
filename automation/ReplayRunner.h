#pragma once
// ReplayRunner: plays a recording back headless, frame for frame with the recorded time steps,
// window sizes and input, then prints "state hash: <hex>". Exit codes: 0 the replay ended in the
// recorded state (or the recording has no hash to compare), 1 it diverged or hit the time cap,
// 2 the recording is unreadable or the game did not start. Check lines are compared on the way:
// the first that differs ends the replay as diverged.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "automation/GameHost.h"
#include "automation/text/Recording.h"

namespace automation {

struct ReplayResult {
  int exitCode = 0;
  std::uint64_t stateHash = 0;
  std::int64_t frames = 0;
};

class ReplayRunner {
 public:
  ReplayRunner(GameHost& host, double maxSeconds, std::ostream& out, std::ostream& err);

  ReplayResult RunFile(const std::string& path);
  ReplayResult Run(const Recording& recording, const std::string& name);
  // Replays the first `end` frames into a fresh engine and hands it over, to go on from there;
  // null when the game could not start. `result` has the exit code, the frames and the hash.
  // The preferences are the recording's, in memory: a store open on a file is closed first.
  std::unique_ptr<engine::Engine> ReplayTo(const Recording& recording, std::int64_t end, ReplayResult& result);
  // Called after each replayed frame, while the engine is still there (tests, tools).
  void SetFrameObserver(std::function<void(engine::Engine&)> observer) { _observer = std::move(observer); }

 private:
  ReplayResult Error(const std::string& name, int line, const std::string& message);
  bool ApplyOptions(const Recording& recording);
  bool Matches(engine::Engine& engine, const RecordedLine& check);

  GameHost& _host;
  double _maxSeconds;
  std::ostream& _out;
  std::ostream& _err;
  std::function<void(engine::Engine&)> _observer;
  std::optional<RecordedOption> _refusedOption;  // and why, in its value

};

}  // namespace automation
