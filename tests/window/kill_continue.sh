#!/usr/bin/env bash
# Plays level 2 in a window with real X pointer input (xdotool) at 2x: digs ditches while the
# guard shoots; kills the run (SIGKILL) once enemies have died; starts it again, takes
# "continue level 2" on the start screen, and checks that the run goes on in the state of the
# last check the killed run committed (same state hash, so the same kills, coins, energy and
# enemy positions).
#   kill_continue.sh GRAVELMOOR RESUME_LOG_PEEK WORK_DIR   (run under xvfb-run)
set -euo pipefail
bin=$1
peek=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
save="$work/profile.db"
# A failure shows what the game said: the runs' logs are gone with the build tree.
show_logs() {
  [ "$1" = 0 ] && return
  for log in "$work"/first.err "$work"/second.err; do
    [ -f "$log" ] && { echo "--- the last lines of $log:"; tail -n 25 "$log"; }
  done
}
trap 'show_logs $?' EXIT
printf 'pref set level 2\npref set freezeTutorialShownBefore 1\nboot\nframes 2\n' >"$work/level2.scn"
"$bin" --headless --script "$work/level2.scn" --prefs "$save" >/dev/null

wait_window() {
  window=""
  for _ in $(seq 600); do  # a loaded machine can take a while to open the window
    window=$(xdotool search --name '^Gravelmoor$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "the game window never appeared"; exit 1
}

# Until FILE has a line matching PATTERN; fails after SECONDS.
wait_log() {
  local file=$1 pattern=$2 seconds=$3
  local end=$((SECONDS + seconds))
  until grep -q "$pattern" "$file" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || { echo "no \"$pattern\" in $file after $seconds s"; exit 1; }
    sleep 0.2
  done
}
# The game scene has run its first frame once its ads' mailbox was read in an Update: a tap
# before that lands on the loading screen, which has no start button.
wait_scene_running() { wait_log "$1" 'Mediation SDK is initialized' 180; }

# The game's own real time at its last committed check, once a level is in play ("" before).
played() { "$peek" "$save" 2>/dev/null | awk '{ print $6 }' || true; }
# Until the committed session has run `seconds` of real time; every third second until a level is
# in play it re-taps `tap` if given. A loaded machine runs the level at a fraction of real time (a
# frame's step is capped at 0.1 s), so the wait lasts while the committed time moves, and fails
# only when it stands still for two minutes.
wait_played() {
  local seconds=$1 tap=${2:-} round=1 last="" moved=$SECONDS
  while :; do
    t=$(played)
    [ -n "$t" ] && awk -v t="$t" -v s="$seconds" 'BEGIN { exit !(t >= s) }' && return 0
    [ "$t" != "$last" ] && { last=$t; moved=$SECONDS; }
    [ $((SECONDS - moved)) -lt 120 ] || { echo "the level never ran for $seconds s (last committed: ${t:-none})"; exit 1; }
    [ -n "$tap" ] && [ -z "$t" ] && [ $((round % 6)) = 1 ] && xdotool mousemove --window "$window" $tap click 1
    round=$((round + 1))
    sleep 0.5
  done
}

# The default 540 x 960 window: start (again until the level is in play), 2x, the guard's first
# kills, then the ditch and five spots on the enemies' way; killed a moment later.
"$bin" --prefs "$save" >"$work/first.out" 2>"$work/first.err" &
game=$!
wait_window
wait_scene_running "$work/first.err"
wait_played 0 "270 895"
start=$(played)
xdotool mousemove --window "$window" 492 182 click 1
before=$(date +%s.%N)
wait_played "$(awk -v s="$start" 'BEGIN { print s + 9 }')"
# Wall seconds a second of the game's time took (at least 1): a slow machine's frames are long,
# and each press is held, and the presses spaced, over as many frames as on a fast one.
slow=$(awk -v a="$before" -v b="$(date +%s.%N)" 'BEGIN { r = (b - a) / 9; print (r > 1 ? r : 1) }')
xdotool mousemove --window "$window" 79 814 click 1
for spot in "270 480" "150 440" "390 440" "270 380" "270 330"; do
  sleep "$(awk -v r="$slow" 'BEGIN { print 0.4 * r }')"
  xdotool mousemove --window "$window" $spot mousedown 1
  sleep "$(awk -v r="$slow" 'BEGIN { print 0.3 * r }')"  # held across frames, as a finger digs
  xdotool mouseup 1
done
dug=$(played)
wait_played "$(awk -v s="$dug" 'BEGIN { print s + 1 }')"  # a ditch stays open a while: killed while they are
kill -KILL "$game"
wait "$game" 2>/dev/null || true

last=$("$peek" "$save") || { echo "the killed run left no level to continue: $last"; exit 1; }
echo "killed run's last committed check: $last"
read -r _ level _ frame hash _ <<<"$last"
[ "$level" = 2 ] || { echo "the saved level is $level, not 2"; exit 1; }

GRAVELMOOR_STATE_DUMP="$work/resumed.txt" "$bin" --prefs "$save" >"$work/second.out" 2>"$work/second.err" &
game=$!
wait_window
wait_scene_running "$work/second.err"
for _ in $(seq 60); do  # CONTINUE LEVEL 2, again until the start screen has taken it
  xdotool mousemove --window "$window" 270 795 click 1
  for _ in $(seq 10); do
    grep -q 'Resume:' "$work/second.err" && break 2
    sleep 0.2
  done
done
sleep 2
kill -TERM "$game"
wait "$game" || { echo "the continued run failed"; cat "$work/second.err"; exit 1; }

line=$(grep 'Resume:' "$work/second.err" || true)
echo "$line"
expected="Resume: level 2 goes on from frame $frame (state hash $hash)"
[ "$line" = "$expected" ] || { echo "expected: $expected"; exit 1; }
# What the checked state holds: enemies killed by then, and a ditch dug (an obstacle's area live).
kills=$(awk '/^_killedEnemyAmount$/ { getline; print; exit }' "$work/resumed.txt")
energy=$(awk 'f && /^energy$/ { getline; print; exit } /^Energy$/ { f = 1 }' "$work/resumed.txt")
coins=$(awk '/^UpgradeManager$/ { f = 1 } f && /^money$/ { getline; print; exit }' "$work/resumed.txt")
dug=$(awk '/^_canBeDigged$/ { getline; if ($1 == "false") n++ } END { print n + 0 }' "$work/resumed.txt")
echo "at the continued frame: kills $kills, coins $coins, energy $energy, ditches dug $dug"
[ "${kills:-0}" -gt 0 ] || { echo "no enemy had died before the kill"; exit 1; }
[ "$dug" -gt 0 ] || { echo "no ditch was dug before the kill"; exit 1; }
awk -v c="${coins:-0}" 'BEGIN { exit !(c > 0) }' || { echo "no coins were earned before the kill"; exit 1; }
