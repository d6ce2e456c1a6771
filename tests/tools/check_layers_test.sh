#!/usr/bin/env bash
# The layer check on a small tree of its own: it passes while every include goes down the
# layers, and fails, naming the file and line, on each kind of wrong include added to it.
#   check_layers_test.sh CHECK_SCRIPT WORK_DIR
set -euo pipefail
check=$1
work=$2
rm -rf "$work" && mkdir -p "$work"

write() { mkdir -p "$work/$(dirname "$1")" && printf '%s\n' "${@:2}" >"$work/$1"; }
write engine/core/Log.h '#pragma once'
write engine/physics/PhysicsWorld.cpp '#include "engine/core/Log.h"' '#include <btBulletCollisionCommon.h>'
write presentation/panels/Panel.h '#pragma once' '#include "engine/core/Log.h"'
write game/state/GameManager.h '#pragma once' '#include "presentation/panels/Panel.h"'
write services/SessionBusDesktop.cpp '#include <dbus/dbus.h>'
write scenes/GameScene.cpp '#include "game/state/GameManager.h"' '#include "tests/support/Stepping.h"'

expect_pass() {
  "$check" "$work" >"$work/out" 2>&1 || { echo "FAIL: the clean tree was refused:"; cat "$work/out"; exit 1; }
}
# Adds FILE with LINES, expects the check to fail with MESSAGE, then removes FILE again.
expect_refused() {
  local file=$1 message=$2
  write "$file" "${@:3}"
  if "$check" "$work" >"$work/out" 2>&1; then echo "FAIL: $file was let through"; exit 1; fi
  grep -qF -- "$message" "$work/out" || { echo "FAIL: no \"$message\" in:"; cat "$work/out"; exit 1; }
  rm "$work/$file"
  expect_pass
}

expect_pass
expect_refused presentation/panels/EndPanel.cpp \
  "presentation/panels/EndPanel.cpp:2: presentation/panels may not include game/state/GameManager.h (game)" \
  '#include "presentation/panels/Panel.h"' '#include "game/state/GameManager.h"'
expect_refused engine/core/Engine.cpp "engine/core/Engine.cpp:1: engine/core may not include presentation/panels/Panel.h" \
  '#include "presentation/panels/Panel.h"'
expect_refused game/state/Window.cpp "game/state/Window.cpp:1: third-party headers belong in engine .cpp files" \
  '#include <SDL.h>'
expect_refused engine/physics/Collider.h "engine/physics/Collider.h:2: third-party headers belong in engine .cpp files" \
  '#pragma once' '#include <btBulletCollisionCommon.h>'
expect_refused services/SessionBusDesktop.h "services/SessionBusDesktop.h:2: D-Bus headers belong in engine and services .cpp files" \
  '#pragma once' '#include <dbus/dbus.h>'
expect_refused app/Remind.cpp "app/Remind.cpp:1: D-Bus headers belong in engine and services .cpp files" '#include <dbus/dbus.h>'
expect_refused presentation/weather/Rain.cpp "presentation/weather/Rain.cpp: no layer holds this folder" '#pragma once'
echo "the layer check passes the clean tree and refuses each wrong include"
