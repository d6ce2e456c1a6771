#pragma once
// DriverLogs: keeps the sound drivers' own chatter off the terminal. OpenAL Soft prints its errors
// itself, and the ALSA library it loads prints a screenful when a machine has no sound card; the
// audio system says what matters in one line of the log instead. Settings the user made
// (ALSOFT_LOGLEVEL) are kept.
namespace engine {

class DriverLogs {
 public:
  // Before the first device is opened; safe to call again.
  static void Quieten();
};

}  // namespace engine
