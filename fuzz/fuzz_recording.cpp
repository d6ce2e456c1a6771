// Fuzzes the recording reader: any bytes either give a located error or a recording whose frame
// numbers never go down, and every line it read is written back as text that reads back alike.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/text/Recording.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const automation::Recording recording = automation::Recording::Parse(text);
  if (recording.error) {
    Check(!recording.error->message.empty() && recording.error->line >= 0);
    return 0;
  }
  std::string written = automation::Recording::HeaderText(recording.seed, recording.bootGame);
  for (const automation::RecordedPref& pref : recording.prefs) written += automation::Recording::PrefText(pref);
  std::int64_t previous = 0;
  for (const automation::RecordedLine& line : recording.lines) {
    Check(line.frame >= previous && line.frame <= automation::Recording::kMaxFrame);
    previous = line.frame;
    written += automation::Recording::LineText(line);
  }
  if (recording.endFrame) written += automation::Recording::EndText(*recording.endFrame, recording.stateHash);
  const automation::Recording again = automation::Recording::Parse(written);
  Check(!again.error);
  Check(again.seed == recording.seed && again.bootGame == recording.bootGame);
  Check(again.prefs.size() == recording.prefs.size() && again.lines.size() == recording.lines.size());
  for (std::size_t i = 0; i < again.lines.size(); ++i)
    Check(automation::Recording::LineText(again.lines[i]) == automation::Recording::LineText(recording.lines[i]));
  Check(again.endFrame == recording.endFrame && again.stateHash == recording.stateHash);
  return 0;
}
