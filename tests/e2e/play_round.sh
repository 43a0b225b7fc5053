#!/usr/bin/env bash
# One round in the real window under a virtual X server: Play, BetMax, QuickPick and Start are
# clicked where they stand, the screen after the round must show the twenty balls and the result
# badge, the save file the new credit, and two presses of Escape must end the game, leaving the
# window's place in window.ini.
#   play_round.sh KENO E2E_PROBE      (run under xvfb-run)
#
# Every step waits for what it checks, up to a deadline, never for a fixed time: on a loaded
# machine a frame may come late, and a click sent before the screen it aims at is lost.
set -euo pipefail
keno=$1
probe=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# The game, its sound library and its fonts write only into the test's own folders.
mkdir -p "$work/home" "$work/tmp" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

# The fastest draw keeps the round short; everything else starts as on a first launch.
mkdir "$work/save"
printf '[prefs]\nspeedpick=3\n' >"$work/start.ini"
cp "$work/start.ini" "$work/save/savedata.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }

# until_ok SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; false when
# the deadline passes first.
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    kill -0 "$pid" 2>/dev/null || fail "keno ended early"
    sleep 0.1
  done
}

"$keno" --save-dir "$work/save" --window 960x600 --mute &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Keno$' | head -1)
[ -n "$window" ] || fail "no window appeared"

mapfile -t controls < <("$probe" controls "$work/start.ini")
[ ${#controls[@]} -eq 4 ] || fail "expected four controls, got: ${controls[*]}"
spot() { local x y; read -r _ x y <<<"${controls[$1]}"; echo "$x $y"; }
click() {
  local name x y
  read -r name x y <<<"${controls[$1]}"
  echo "click $name at $x,$y"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
shot() { import -window "$window" "$work/$1.png" 2>/dev/null; }
changed() { "$probe" changed "$work/$1.png" "$work/$2.png" $3 >/dev/null; }
credit() { sed -n 's/^credit *= *//p' "$work/save/savedata.ini"; }
rounds_played() { grep -Eq '^(wins|losses) *= *[1-9]' "$work/save/savedata.ini"; }

# The start screen is drawn and holds still (a window shows black before its first picture).
drawn() { shot start && [ "$(identify -format '%k' "$work/start.png")" -gt 16 ]; }
until_ok 30 drawn || fail "the window shows no picture"
settled() {
  cp "$work/start.png" "$work/previous.png" && shot start &&
    ! changed previous start "$(spot 0)" && ! changed previous start "$(spot 3)"
}
until_ok 30 settled || fail "the start screen does not hold still"

# Play opens the game screen: the Play button and the Exit button (where Start will be) are gone.
click 0
game_screen() { shot now && changed start now "$(spot 0)" && changed start now "$(spot 3)"; }
until_ok 30 game_screen || fail "Play did not open the game screen"
import -window "$window" "$work/before.png"

# BetMax and QuickPick, then Start until it takes the bet: Start is refused while the pick still
# places its numbers (one a frame), and a Start during a round is refused too. Should the bet or
# the pick have been missed, both are pressed again: the bet stays at its maximum, a pick is made
# afresh.
start_credit=$(credit)
bet_taken() { [ "$(credit)" != "$start_credit" ]; }
deadline=$((SECONDS + 60))
until bet_taken; do
  [ "$SECONDS" -lt "$deadline" ] || fail "Start never took the bet (credit still $(credit))"
  click 1
  click 2
  for _ in 1 2 3 4; do
    click 3
    if until_ok 1 bet_taken; then break; fi
  done
done

# The round ends when the save file counts it; its balls and badge are then on the screen.
until_ok 90 rounds_played || fail "the round never ended (savedata.ini: $(tr '\n' ' ' <"$work/save/savedata.ini"))"
round_shown() { shot after && "$probe" check "$work/start.ini" "$work/before.png" "$work/after.png" >"$work/check.txt"; }
until_ok 30 round_shown || { cat "$work/check.txt"; fail "the screen after the round does not show the balls and the badge"; }
cat "$work/check.txt"

credit=$(credit)
echo "credit in savedata.ini: $credit"
# A bet of 10 one-cent credits came off the first 500 dollars; a win adds whole cents.
awk -v c="$credit" 'BEGIN { d = c * 100 - 49990; exit !(c != "" && d >= -1e-6 && \
  (d - int(d + 0.5)) ^ 2 < 1e-12) }' || fail "credit '$credit' is not the credit after the round"

# The first Escape leaves the room for the start screen (its Exit button is back); the second ends
# the game. A key goes through the X test extension to the window under the pointer, as a real
# key press does: an event sent to the window by name is sometimes refused by the server
# (BadWindow) while the window stands.
press_escape() { xdotool mousemove --window "$window" 480 300 key Escape; }
press_escape
start_screen() { shot now && ! changed start now "$(spot 3)"; }
until_ok 30 start_screen || fail "the first Escape did not go back to the start screen"
kill -0 "$pid" 2>/dev/null || fail "the first Escape ended the game instead of leaving the room"
press_escape
ended() { ! kill -0 "$pid" 2>/dev/null; }
deadline=$((SECONDS + 30))
until ended; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the second Escape did not end the game"
  sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "keno exited with status $status"

# The window is remembered for the next start, beside the save file and not in it.
place=$(tr '\n' ' ' <"$work/save/window.ini" 2>/dev/null || true)
[[ "$place" == *"width = 960 height = 600 "*"fullscreen = 0"* ]] ||
  fail "window.ini does not hold the window as it was left: '$place'"
! grep -q 'width' "$work/save/savedata.ini" || fail "the window's place went into savedata.ini"
echo "PASS"
