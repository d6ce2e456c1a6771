#pragma once
// CrashReportingInitializer: the crash-reporting start-up of the loading scene. On creation it
// installs the crash handlers (reports go beside the save file); when its first frame begins it
// runs the service's dependency check on its own and, on success, takes the service's default
// application instance and switches on fatal reports of uncaught exceptions.
#include "engine/core/Component.h"

class CrashReportingInitializer : public engine::Component {
 public:
  // Off in tests that must keep the process's own signal handlers.
  static inline bool installHandlers = true;

  void Awake() override;
  void Start() override;
};
