#include <cstdio>

#include "app/Runs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace app {

int RunHeadless(const Options& options) {
  engine::Log::SetEcho(false);
  engine::Random::Seed(options.seed);
  engine::Engine engine;
  engine::Input::Install(engine);
  engine.Scenes().Register(0, "Boot", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
  const int frames = 120;
  for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  std::printf("gravelmoor: headless run, %d frames, %.2f s of game time, %u live objects\n", frames,
              engine::Time::GameTime(), engine::Object::LiveCount());
  return 0;
}

}  // namespace app
