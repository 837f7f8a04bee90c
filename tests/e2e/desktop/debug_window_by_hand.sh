#!/usr/bin/env bash
# Plays the settings window's hidden debug window in a real X window, as a player would: mouse clicks and
# typing through xdotool under a virtual display. Opens the settings, taps the version label twice, types
# the password, opens "Change Timescale", replaces the value by typing and checks the game's log; then
# Ctrl-C ends the game, which must quit cleanly. Exits 77 (skipped) when no X server can start.
set -u
exe=$1 content=$2 work=$3

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: Xvfb or xdotool is not installed (scripts/setup installs them)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
if [ -z "$display" ]; then
  echo "skipped: no free X display number"
  exit 77
fi
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
if [ ! -e "/tmp/.X11-unix/X${display#:}" ]; then
  echo "skipped: the X server does not start: $(cat "$work/xvfb.log")"
  exit 77
fi

export DISPLAY=$display
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
"$exe" --scene DebugWindow --content "$content" --screen 312x672 --seed 5 --data-dir "$work/data" \
  >"$work/game.log" 2>&1 &
game=$!

fail() {
  echo "FAILED: $*"
  echo "---- game log"
  cat "$work/game.log"
  exit 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mirafen$' | head -n 1)
[ -n "$window" ] || fail "no Mirafen window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 1

# Positions in the 312x672 window, read off the settings window's layout.
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.6
}
click 156 336                          # the screen's Settings button
xdotool mousemove --window "$window" 156 551
sleep 0.1
xdotool click --repeat 2 --delay 120 1 # two quick taps on the version label open the debug window
sleep 0.6
click 156 328                          # the password field takes the keyboard
xdotool type --delay 60 mirafen
xdotool key Return
sleep 0.3
click 209 386                          # OK
click 156 309                          # "Change Timescale"
click 156 328                          # its value field, which shows the current scale
xdotool key BackSpace
xdotool type --delay 60 2.5
sleep 0.3
click 209 386                          # OK

for _ in $(seq 50); do
  grep -q "SettingsDebugWindow : time scale 2.5" "$work/game.log" && break
  sleep 0.1
done
grep -q "SettingsDebugWindow : time scale 2.5" "$work/game.log" || fail "the time scale did not change to 2.5"

kill -INT "$game"
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game did not quit after Ctrl-C"
wait "$game"
code=$?
game=""
[ "$code" -eq 0 ] || fail "the game quit with exit code $code after Ctrl-C"
grep -q "Stopped by Ctrl-C: quitting" "$work/game.log" || fail "no quit line after Ctrl-C"
echo "The debug window took the password and the typed time scale; Ctrl-C quit cleanly"
