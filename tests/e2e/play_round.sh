#!/usr/bin/env bash
# One round in the real window under a virtual X server: Play, BetMax, QuickPick and Start are
# clicked where they stand, the screen after the round must show the twenty balls and the result
# badge, the save file the new credit, and two presses of Escape must end the game.
#   play_round.sh KENO E2E_PROBE      (run under xvfb-run)
set -euo pipefail
keno=$1
probe=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# The fastest draw keeps the round short; everything else starts as on a first launch.
printf '[prefs]\nspeedpick=3\n' >"$work/start.ini"
cp "$work/start.ini" "$work/savedata.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$keno" --save-dir "$work" --window 960x600 --mute &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Keno$' | head -1)
[ -n "$window" ] || fail "no window appeared"
sleep 0.5

mapfile -t controls < <("$probe" controls "$work/start.ini")
[ ${#controls[@]} -eq 4 ] || fail "expected four controls, got: ${controls[*]}"
click() {
  local name x y
  read -r name x y <<<"$1"
  echo "click $name at $x,$y"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

click "${controls[0]}"   # Play
sleep 0.7
click "${controls[1]}"   # BetMax
sleep 0.3
click "${controls[2]}"   # QuickPick
sleep 2.5
import -window "$window" "$work/before.png"
click "${controls[3]}"   # Start
# Three eggs and twenty balls at the fastest speed take about six seconds.
sleep 9
import -window "$window" "$work/after.png"
"$probe" check "$work/start.ini" "$work/before.png" "$work/after.png" ||
  fail "the screen after the round does not show the balls and the badge"

credit=$(sed -n 's/^credit *= *//p' "$work/savedata.ini")
echo "credit in savedata.ini: $credit"
# A bet of 10 one-cent credits came off the first 500 dollars; a win adds whole cents.
awk -v c="$credit" 'BEGIN { d = c * 100 - 49990; exit !(c != "" && d >= -1e-6 && \
  (d - int(d + 0.5)) ^ 2 < 1e-12) }' || fail "credit '$credit' is not the credit after the round"

xdotool key --window "$window" Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the first Escape ended the game instead of leaving the room"
xdotool key --window "$window" Escape
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the second Escape did not end the game"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "keno exited with status $status"
echo "PASS"
