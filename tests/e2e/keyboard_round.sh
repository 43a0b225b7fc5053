#!/usr/bin/env bash
# One round in the real window by keyboard alone, under a virtual X server: Tab and Shift+Tab to
# Play, Enter; 0 for Bet Max; Tab to the board and the arrows and Enter to mark five numbers; S to
# start. The round must end with the very credit that the same seed gives the same round touched
# (keno-sim with taps on the same controls); the seed is one whose round wins, so that the marks
# count.
#   keyboard_round.sh KENO KENO_SIM E2E_PROBE      (run under xvfb-run)
set -euo pipefail
keno=$1
sim=$2
probe=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/home" "$work/tmp" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

seed=1
mkdir "$work/save" "$work/touched"
printf '[prefs]\nspeedpick=3\n' >"$work/start.ini"
cp "$work/start.ini" "$work/save/savedata.ini"
cp "$work/start.ini" "$work/touched/savedata.ini"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The same round touched, headless.
cat >"$work/touched.keno-script" <<'SCRIPT'
tap Play
frames 1
tap BetMax
frames 1
tap Normal1
frames 1
tap Normal2
frames 1
tap Normal3
frames 1
tap Normal13
frames 1
tap Normal14
frames 1
tap StartRoll
until-idle
print credit
SCRIPT
expected=$("$sim" --seed "$seed" --save-dir "$work/touched" --script "$work/touched.keno-script" |
  sed -n 's/^credit = //p')
[ -n "$expected" ] || fail "keno-sim gave no credit"

until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    kill -0 "$pid" 2>/dev/null || fail "keno ended early"
    sleep 0.1
  done
}

"$keno" --seed "$seed" --save-dir "$work/save" --window 960x600 --mute &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Keno$' | head -1)
[ -n "$window" ] || fail "no window appeared"

mapfile -t controls < <("$probe" controls "$work/start.ini")
[ ${#controls[@]} -eq 4 ] || fail "expected four controls, got: ${controls[*]}"
spot() { local x y; read -r _ x y <<<"${controls[$1]}"; echo "$x $y"; }
shot() { import -window "$window" "$work/$1.png" 2>/dev/null; }
changed() { "$probe" changed "$work/$1.png" "$work/$2.png" $3 >/dev/null; }
credit() { sed -n 's/^credit *= *//p' "$work/save/savedata.ini"; }
rounds_played() { grep -Eq '^(wins|losses) *= *[1-9]' "$work/save/savedata.ini"; }
# Keys go through the X test extension to the window under the pointer, as real presses do.
keys() { echo "keys $*"; xdotool mousemove --window "$window" 480 300 key --delay 60 "$@"; }

drawn() { shot start && [ "$(identify -format '%k' "$work/start.png")" -gt 16 ]; }
until_ok 30 drawn || fail "the window shows no picture"
settled() {
  cp "$work/start.png" "$work/previous.png" && shot start &&
    ! changed previous start "$(spot 0)" && ! changed previous start "$(spot 3)"
}
until_ok 30 settled || fail "the start screen does not hold still"

# The ring starts on the first denomination; three steps back from there is Play.
keys Tab shift+Tab shift+Tab shift+Tab Return
game_screen() { shot now && changed start now "$(spot 0)" && changed start now "$(spot 3)"; }
until_ok 30 game_screen || fail "Enter on Play did not open the game screen"

# On the game screen the ring stands on Quick Pick; seven stops on is the board's first cell.
start_credit=$(credit)
keys 0 Tab Tab Tab Tab Tab Tab Tab Return Right Return Right Return Down Return Right Return s
bet_taken() { [ "$(credit)" != "$start_credit" ]; }
until_ok 10 bet_taken || fail "S never took the bet (credit still $(credit))"
until_ok 90 rounds_played || fail "the round never ended"
credit=$(credit)
echo "credit by keyboard: $credit; touched: $expected"
awk -v a="$credit" -v b="$expected" 'BEGIN { exit !(a + 0 == b + 0) }' ||
  fail "the keyboard round ended with $credit, the touched one with $expected"
grep -Eq '^(wins|losses) *= *1$' "$work/save/savedata.ini" || fail "more than one round was played"
echo "PASS"
