#!/usr/bin/env bash
# The reminders on a real session bus: a dbus-daemon of the test's own (its own config and
# socket, no service activation) with notify_server on it as the desktop's notification service
# and user service manager. The game starts twice in a window an hour apart (the clock set by
# GRAVELMOOR_CLOCK): the second start replaces the timer, written as unit files in the user's unit
# folder and enabled, so that a restart of the manager over the same folder (a reboot) loads it
# again with the second start's times; `--remind` then finds exactly four
# reminders, at 4, 12, 20 and 28 hours after it, posts each once with its title, text and icons,
# and a third start takes the shown one back; none is posted while the game runs. Without a
# notification server, a user service manager or a bus, nothing fails and one line says so.
#   reminders.sh GRAVELMOOR NOTIFY_SERVER WORK_DIR   (run under xvfb-run)
set -euo pipefail
bin=$1
server=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
save="$work/profile.db"
log="$work/bus.log"
hour=3600
t1=1800000000
t2=$((t1 + hour))

cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

bus_pid="" server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- bus log:"; cat "$log" 2>/dev/null || true; exit 1; }

dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=3 3>"$work/address" &
bus_pid=$!
# Both come up in moments; a loaded machine may take most of a minute.
for _ in $(seq 1200); do [ -s "$work/address" ] && break; sleep 0.05; done
[ -s "$work/address" ] || fail "the test's dbus-daemon gave no address"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
export XDG_CONFIG_HOME="$work/config"
units="$XDG_CONFIG_HOME/systemd/user"

start_server() {
  : >"$log"
  "$server" "$log" "$@" &
  server_pid=$!
  for _ in $(seq 1200); do grep -q '^ready$' "$log" && return 0; sleep 0.05; done
  fail "notify_server did not come up"
}
stop_server() { kill "$server_pid"; wait "$server_pid" || true; server_pid=""; }
count() { grep -c "^$1 " "$log" || true; }
utc() { date -u -d "@$1" '+%F %T UTC'; }

# A game start in the window at the given clock; its output goes to start-N.out.
start_game() {
  GRAVELMOOR_CLOCK=$1 "$bin" --prefs "$save" --screenshot "$work/start-$2.png" --at 0.5 >"$work/start-$2.out" 2>&1 ||
    fail "the game start $2 failed: $(cat "$work/start-$2.out")"
}
# --remind at the given clock; its output in remind.out.
remind() {
  GRAVELMOOR_CLOCK=$1 "$bin" --remind --prefs "$save" >"$work/remind.out" 2>&1 ||
    fail "--remind at $1 failed: $(cat "$work/remind.out")"
}
expect_out() { grep -qF -- "$2" "$1" || fail "no \"$2\" in $1: $(cat "$1")"; }

start_server --manager "$units"
start_game "$t1" 1
start_game "$t2" 2
[ "$(count StartUnit)" = 2 ] && [ "$(count EnableUnitFiles)" = 2 ] || fail "each start enables and starts the timer"
[ "$(count StopUnit)" = 2 ] || fail "each start stops the timer set before"
[ "$(count StartTransientUnit)" = 0 ] || fail "a transient timer was set beside the unit files"
timer=$(cat "$units"/gravelmoor-remind-*.timer)
for h in 4 12 20 28; do
  case "$timer" in *"OnCalendar=$(utc $((t2 + h * hour)))"*) ;; *) fail "no $h h time in: $timer" ;; esac
done
case "$timer" in *"OnCalendar=$(utc $((t1 + 4 * hour)))"*) fail "the first start's times are still set" ;; esac
case "$timer" in *"Persistent=true"*"WantedBy=timers.target"*) ;; *) fail "the timer is not kept over a restart: $timer" ;; esac
case "$(cat "$units"/gravelmoor-remind-*.service)" in
  *"ExecStart=\"$bin\" \"--remind\" \"--prefs\" \"$save\""*) ;;
  *) fail "the timer's service does not run the game's own binary with --remind: $(cat "$units"/*.service)" ;;
esac
# A restart of the desktop: the manager loads the enabled timer again, with the second start's times.
stop_server
start_server --manager "$units"
grep -q "^Restored gravelmoor-remind-[0-9a-f]*\.timer \"$(utc $((t2 + 4 * hour)))\"" "$log" ||
  fail "the restarted manager did not bring the timer back"

remind $((t1 + 4 * hour))
expect_out "$work/remind.out" "Reminders: none due (4 waiting)"
remind $((t2 + 4 * hour - 1))
expect_out "$work/remind.out" "Reminders: none due (4 waiting)"
[ "$(count Notify)" = 0 ] || fail "a reminder was posted before its time"
# While the game runs (it holds the save's lock) a reminder that comes due is not posted.
GRAVELMOOR_CLOCK=$((t2 + 4 * hour)) flock "$save.lock" "$bin" --remind --prefs "$save" >"$work/remind.out" 2>&1 ||
  fail "--remind beside a running game failed: $(cat "$work/remind.out")"
expect_out "$work/remind.out" "Reminders: the game is running; nothing posted"
[ "$(count Notify)" = 0 ] || fail "a reminder was posted while the game ran"

previous=0
for h in 4 12 20 28; do
  remind $((t2 + h * hour))
  [ "$(count Notify)" = "$(( (h + 4) / 8 ))" ] || fail "the $h h reminder was not posted once"
  note=$(grep '^Notify ' "$log" | tail -n 1)
  icon1="$(dirname "$save")/icons/icon_1.png"
  icon2="$(dirname "$save")/icons/icon_2.png"
  want="Notify \"Gravelmoor\", $previous, \"file://$icon1\", \"Your castle needs you!\", \"Come and defeat intruders\", [], "
  case "$note" in "$want"*) ;; *) fail "the $h h reminder reads: $note" ;; esac
  case "$note" in *"\"image-path\": <\"file://$icon2\">"*"\"x-gravelmoor-channel\": <\"Gravelmoor_ID\">"*) ;;
    *) fail "the $h h reminder has no large icon or channel: $note" ;; esac
  previous=1  # each later one takes over the one shown
  remind $((t2 + h * hour + 60))
  [ "$(count Notify)" = "$(( (h + 4) / 8 ))" ] || fail "the $h h reminder was posted twice"
done
for icon in "$icon1" "$icon2"; do
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
done
remind $((t2 + 40 * hour))
expect_out "$work/remind.out" "Reminders: none due (0 waiting)"

# The next start takes back the reminder still shown, once.
start_game $((t2 + 41 * hour)) 3
[ "$(count CloseNotification)" = 1 ] && grep -q '^CloseNotification 1$' "$log" || fail "the shown reminder was not taken back"

# A desktop without a notification server, then without a user service manager, then no bus.
stop_server
remind $((t2 + 45 * hour))
expect_out "$work/remind.out" "Reminders: no notification service on the session bus"
[ "$(grep -c 'Reminders: no' "$work/remind.out")" = 1 ] || fail "more than one line: $(cat "$work/remind.out")"
start_server
start_game $((t2 + 46 * hour)) 4
expect_out "$work/start-4.out" "Reminders: no user service manager on the session bus"
remind $((t2 + 50 * hour))  # the 4 h reminder of start 4, which waited for a server
[ "$(count Notify)" = 1 ] || fail "the reminder after start 4 was not posted"
stop_server
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" remind $((t2 + 100 * hour))
expect_out "$work/remind.out" "Reminders: no session bus at unix:path=$work/no-bus"
echo "the reminders: four after the second start, each posted once, taken back at the next start"
