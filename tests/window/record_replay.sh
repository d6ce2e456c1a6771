#!/usr/bin/env bash
# Plays a short window session with real X pointer input (xdotool) while recording it, then
# replays the recording headless: both runs must end in the same state hash.
#   record_replay.sh GRAVELMOOR WORK_DIR   (run under xvfb-run)
set -euo pipefail
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work"

GRAVELMOOR_STATE_DUMP="$work/window.txt" "$bin" --record "$work/session.rec" --prefs "$work/prefs.db" --screenshot "$work/end.png" --at 7 \
  >"$work/window.out" 2>"$work/window.err" &
game=$!

window=""
for _ in $(seq 600); do  # a loaded machine can take a while to open the window
  window=$(xdotool search --name '^Gravelmoor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game window never appeared"; cat "$work/window.err"; exit 1; }

# Past the loading scene: press the start button, then touch and drag on the battlefield. The game
# scene has run its first frame once its ads' mailbox was read in an Update; a tap before that
# lands on the loading screen.
for _ in $(seq 900); do
  grep -q 'Mediation SDK is initialized' "$work/window.err" && break
  sleep 0.2
done
grep -q 'Mediation SDK is initialized' "$work/window.err" || { echo "the game scene never ran"; cat "$work/window.err"; exit 1; }
xdotool mousemove --window "$window" 270 895 click 1
sleep 0.5
xdotool mousemove --window "$window" 260 420 mousedown 1 mousemove --window "$window" 300 460 mouseup 1
wait "$game" || { echo "the window run failed"; cat "$work/window.err"; exit 1; }

recorded=$(grep -o 'state hash: [0-9a-f]*' "$work/window.out" || true)
[ -n "$recorded" ] || { echo "the window run printed no state hash"; cat "$work/window.out"; exit 1; }
pointers=$(grep -cE '^[0-9]+ (down|up|move) ' "$work/session.rec" || true)
grep -qx 'option ads house' "$work/session.rec" || { echo "the recording does not name the ad network it ran with"; exit 1; }
GRAVELMOOR_STATE_DUMP="$work/replay.txt" "$bin" --headless --replay "$work/session.rec" >"$work/replay.out" 2>"$work/replay.err" || true
replayed=$(grep -o 'state hash: [0-9a-f]*' "$work/replay.out" || true)
echo "window: $recorded; replay: $replayed; pointer events recorded: $pointers"
[ "$pointers" -gt 0 ] || { echo "no pointer event reached the recording"; exit 1; }
if [ "$recorded" != "$replayed" ]; then
  echo "the replay ended in another state; what differs (window < > replay):"
  diff "$work/window.txt" "$work/replay.txt" | head -n 40 || true
  cat "$work/replay.out" "$work/replay.err"
  exit 1
fi
