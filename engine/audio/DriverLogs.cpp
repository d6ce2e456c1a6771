#include "engine/audio/DriverLogs.h"

#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// The ALSA library's error handler and its setter, reached at run time: the game does not link
// ALSA, OpenAL Soft loads it, and a library loaded twice is the same library.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void SilenceAlsa() {
  // Kept loaded for good, so that the handler is still in place when OpenAL Soft loads ALSA.
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA here: nothing to silence
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}

}  // namespace

void DriverLogs::Quieten() {
  ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
  static const bool silenced = (SilenceAlsa(), true);
  (void)silenced;
}

}  // namespace engine
