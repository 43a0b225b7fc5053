#!/usr/bin/env python3
"""Kills keno-sim with SIGKILL at random moments while it plays rounds, and checks after every
kill that savedata.ini holds exactly the values of one complete write.

Each run restarts the game on the file the previous kill left, so start-ups (the repairs and the
first-launch grant) are killed too. Every round is 10 spots at 1 credit of $1, so every amount is a
whole number of dollars and every check is exact:
  - the file parses, holds only the game's keys, each once, each a finite number;
  - before the first-launch write it holds a prefix of the preference repairs and nothing else;
  - wins + losses == ball10games (each settlement writes its count and ball10games together);
  - the keys of the won-round row are there exactly when wins > 0, those of the lost-round row
    exactly when losses > 0;
  - the round journal is there exactly when the last write was a Start: it names the round the
    seeds section counts, its marks, bet, denomination and cost;
  - credit - 500 - overall is 500 k, less the $1 bet of the round in the journal: k >= 0 is the
    top-ups and never falls from one kill to the next. A round that a kill cut short is finished
    by the next start, so no bet is ever lost to a kill;
  - every round started is settled once: the rounds the seeds section counts are the settled
    rounds, plus the one in the journal;
  - the file never goes back: settled rounds never fall from one kill to the next;
  - the player's records agree with the statistics written beside them: the recall holds the
    last min(20, rounds) rounds whole, the drawn counts add up to 20 a round, and the ten-spot
    figures count the rounds, their bets and wins.
"""

import argparse
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The game's keys, section by section in the file's order, as the loader lists them (the program
# given by --keys prints them): filled in by load_keys().
KEYS = {}
# The preferences the start-up repairs, in the order it writes them.
PREFS_REPAIRED = []
# The sections of the player's records, and the fields of one round of the recall.
RECORDS = set()
HISTORY_FIELDS = []
# The draw speeds, 1..DRAW_SPEEDS.
DRAW_SPEEDS = 0
# Whole numbers held exactly (seeds up to 2^64 - 1) and lists of them.
WHOLES = {"seeds", "journal"}
# The seeds each settled round reveals in the recall, whole numbers held exactly.
HISTORY_SEEDS = ["number", "seed", "playerseed"]
PLAYED_ROW = {("fakemoney", "overall"), ("stats", "ball10"), ("stats", "ball10games")}
WON_ROW = {("fakemoney", k) for k in ["credit", "wins", "bestwin", "bonuscredits", "bonuswins",
                                      "bonus4", "bonus8"]} | {
    ("stats", "ball10h%d" % k) for k in range(4, 11)}
LOST_ROW = {("fakemoney", k) for k in ["losses", "zerohits", "bonuslosses"]} | {
    ("stats", "ball10h0")}
STARTING_MONEY = 500
BET_DOLLARS = 1


class Inconsistent(Exception):
    pass


def load_keys(program):
    """Reads the keys from the loader's own list: lines "key SECTION KEY", "record SECTION KEY",
    "repaired SECTION KEY" and "drawspeeds N". Every key the checks below name must be in it."""
    global DRAW_SPEEDS
    lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    for line in lines.splitlines():
        kind, *words = line.split()
        if kind == "key":
            KEYS.setdefault(words[0], []).append(words[1])
        elif kind == "record":
            RECORDS.add(words[0])
        elif kind == "repaired":
            PREFS_REPAIRED.append(words[1])
        elif kind == "drawspeeds":
            DRAW_SPEEDS = int(words[0])
    HISTORY_FIELDS.extend(key[len("r1_"):] for key in KEYS.get("history", [])
                          if key.startswith("r1_"))
    named = PLAYED_ROW | WON_ROW | LOST_ROW | {
        ("prefs", "firstlaunch"), ("prefs", "denom"), ("prefs", "speedpick"),
        ("history", "newest"), ("spots", "rounds10"), ("spots", "wagered10"), ("spots", "won10")}
    unknown = sorted(key for key in named if key[1] not in KEYS.get(key[0], []))
    if unknown or not PREFS_REPAIRED or not RECORDS or DRAW_SPEEDS < 1:
        sys.exit("%s lists no such keys as %s (or no repairs, records or speeds)" % (
            program, unknown))


def parse_save_file(text):
    """The file as the game writes it: [section] lines and `key = number` lines."""
    values = {}
    section = None
    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.strip()
        if not line:
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            if section not in KEYS:
                raise Inconsistent("line %d: unknown section %r" % (number, line))
            continue
        key, equals, value = line.partition(" = ")
        if not equals or section is None:
            raise Inconsistent("line %d does not parse: %r" % (number, raw))
        if key not in KEYS[section]:
            raise Inconsistent("line %d: unknown key %r in [%s]" % (number, key, section))
        if (section, key) in values:
            raise Inconsistent("line %d: [%s] %s appears twice" % (number, section, key))
        try:
            if (section in WHOLES and key != "cost") or (
                    section == "history" and key.partition("_")[2] in HISTORY_SEEDS):
                parsed = [int(item) for item in value.split(",")]
                if any(item < 0 or item >= 1 << 64 for item in parsed):
                    raise ValueError
                parsed = parsed[0] if key != "marks" else parsed
            else:
                parsed = float(value)
        except ValueError:
            raise Inconsistent("line %d: %r is not a number" % (number, value)) from None
        if isinstance(parsed, float) and not math.isfinite(parsed):
            raise Inconsistent("line %d: %r is not finite" % (number, value))
        values[(section, key)] = parsed
    return values


def check_records(values, settled, get):
    """The records each settlement writes together with its statistics."""
    slots = {key[1].split("_")[0] for key in values if key[0] == "history" and "_" in key[1]}
    if len(slots) != min(20, settled):
        raise Inconsistent("the recall holds %d rounds after %r" % (len(slots), settled))
    if settled > 0 and get("history", "newest") != (settled - 1) % 20 + 1:
        raise Inconsistent("the newest round is in slot %r after %r" % (
            get("history", "newest"), settled))
    for slot in range(1, len(slots) + 1):
        missing = [f for f in HISTORY_FIELDS if ("history", "r%d_%s" % (slot, f)) not in values]
        if missing:
            raise Inconsistent("round %d of the recall lacks %s" % (slot, missing))
    drawn = sum(v for key, v in values.items() if key[0] == "numbers")
    if drawn != 20 * settled:
        raise Inconsistent("the drawn counts add up to %r after %r rounds" % (drawn, settled))
    if get("spots", "rounds10") != settled or get("spots", "wagered10") != settled * BET_DOLLARS or \
            get("spots", "won10") - get("spots", "wagered10") != get("stats", "ball10"):
        raise Inconsistent("the ten-spot figures disagree with %r rounds" % settled)


def check(values, last):
    """Raises Inconsistent unless `values` are those of one complete write. `last` is the
    (settled rounds, top-ups, dropped rounds) of the previous kill; returns the kind of the last
    write and the new triple. Dropped rounds stay 0: a kill loses no round."""
    present = {key for key in values if key[0] not in RECORDS}
    get = lambda section, key: values.get((section, key), 0.0)
    if ("prefs", "firstlaunch") not in values:
        repaired = [k for k in PREFS_REPAIRED if ("prefs", k) in values]
        if present != {("prefs", k) for k in PREFS_REPAIRED[:len(repaired)]}:
            raise Inconsistent("before the first launch the file holds %s" % sorted(present))
        if last != (0, 0, 0):
            raise Inconsistent("the first-launch marker disappeared")
        return "in the start-up repairs", last
    if get("prefs", "firstlaunch") != 1:
        raise Inconsistent("firstlaunch is %r" % get("prefs", "firstlaunch"))
    for key in PREFS_REPAIRED:
        if ("prefs", key) not in values:
            raise Inconsistent("prefs %s is missing after the first launch" % key)
    if get("prefs", "denom") not in (1, 100) or get("prefs", "speedpick") not in range(1, DRAW_SPEEDS + 1):
        raise Inconsistent("denom %r, speedpick %r" % (get("prefs", "denom"),
                                                       get("prefs", "speedpick")))

    wins, losses = get("fakemoney", "wins"), get("fakemoney", "losses")
    settled = get("stats", "ball10games")
    if wins + losses != settled:
        raise Inconsistent("wins %r + losses %r != ball10games %r" % (wins, losses, settled))
    journal = ("journal", "round") in values
    expected = {("prefs", k) for k in PREFS_REPAIRED + ["firstlaunch"]} | {("fakemoney", "credit")}
    if ("seeds", "round") in values:
        expected |= {("seeds", k) for k in KEYS["seeds"]}
    if journal:
        expected |= {("journal", k) for k in KEYS["journal"]}
    if settled > 0:
        expected |= PLAYED_ROW
    if wins > 0:
        expected |= WON_ROW
    if losses > 0:
        expected |= LOST_ROW
    if present != expected:
        raise Inconsistent("keys missing %s, keys extra %s" % (sorted(expected - present),
                                                                 sorted(present - expected)))
    if get("fakemoney", "overall") != get("stats", "ball10"):
        raise Inconsistent("overall %r != ball10 %r" % (get("fakemoney", "overall"),
                                                        get("stats", "ball10")))
    if sum(get("stats", "ball10h%d" % k) for k in range(4, 11)) != wins:
        raise Inconsistent("the hit counts of the wins do not add up to wins")
    if get("stats", "ball10h0") != get("fakemoney", "zerohits") or \
            get("fakemoney", "bonus4") + get("fakemoney", "bonus8") != \
            get("fakemoney", "bonuswins"):
        raise Inconsistent("zero-hit or bonus counts disagree")

    started = get("seeds", "round")
    if started != settled + (1 if journal else 0):
        raise Inconsistent("%r rounds started, %r settled, %s journal" % (
            started, settled, "a" if journal else "no"))
    if journal:
        if get("journal", "round") != started:
            raise Inconsistent("the journal is of round %r of %r" % (get("journal", "round"),
                                                                    started))
        if get("journal", "marks") != list(range(1, 11)) or get("journal", "bet") != BET_DOLLARS \
                or get("journal", "denom") != 100 or get("journal", "cost") != BET_DOLLARS:
            raise Inconsistent("the journal does not hold the round played")

    check_records(values, settled, get)
    # The round in the journal has its bet taken; the next start pays it back or finishes it.
    # Every other bet is in `overall`: no round is ever dropped by a kill.
    settled_before, topups_before, dropped = last
    gap = get("fakemoney", "credit") - STARTING_MONEY - get("fakemoney", "overall")
    in_play = BET_DOLLARS if journal else 0
    if (gap + in_play) % STARTING_MONEY != 0:
        raise Inconsistent("credit %r is not 500 + overall %r (+ top-ups%s)" % (
            get("fakemoney", "credit"), get("fakemoney", "overall"),
            ", - the bet of the round in the journal" if journal else ""))
    kind = "after a Start" if journal else "after a settlement or a preference"
    topups = (gap + in_play) // STARTING_MONEY
    if settled < settled_before or topups < topups_before:
        raise Inconsistent("the file went back: %r rounds and %r top-ups after %r" % (
            settled, topups, last))
    return kind, (settled, topups, dropped)


def play_command(keno_sim, save_dir, seed):
    """A player at $1 a credit and the fastest speed, 1 credit on ten fixed numbers, replayed."""
    return [keno_sim, "--rounds", "1000000000", "--marks", ",".join(str(k) for k in range(1, 11)),
            "--bet", str(BET_DOLLARS), "--denom", "100", "--speed", str(DRAW_SPEEDS),
            "--save-dir", save_dir, "--seed", str(seed)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("keno_sim")
    parser.add_argument("--keys", required=True,
                        help="the program that lists the save file's keys (keno_save_keys)")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-delay", type=float, default=0.15,
                        help="longest wait before a kill, seconds")
    args = parser.parse_args()
    load_keys(args.keys)
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    chance = random.Random(seed)

    work = tempfile.mkdtemp(prefix="keno-kill-")
    save_dir = os.path.join(work, "save")
    os.mkdir(save_dir)
    save_file = os.path.join(save_dir, "savedata.ini")
    kinds = {}
    finished = 0
    last, seen_file = (0, 0, 0), False
    fresh_installs = inside_write = dropped_total = settled_most = 0
    started = time.monotonic()
    try:
        for kill in range(1, args.kills + 1):
            # Now and then a fresh install, so that kills land in the start-up writes as well.
            if kill > 1 and chance.random() < 0.05 and os.path.exists(save_file):
                os.remove(save_file)
                last, seen_file = (0, 0, 0), False
                fresh_installs += 1
            game = subprocess.Popen(play_command(args.keno_sim, save_dir, chance.randrange(1 << 31)),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(chance.uniform(0, args.max_delay))
            game.send_signal(signal.SIGKILL)
            _, errors = game.communicate()
            if game.returncode != -signal.SIGKILL:
                finished += 1
                if game.returncode != 0:
                    sys.exit("run %d: keno-sim failed (%d): %s" % (kill, game.returncode,
                                                                    errors.decode()))
            if not os.path.exists(save_file):
                if seen_file:
                    sys.exit("after kill %d savedata.ini is gone" % kill)
                kinds["before any write"] = kinds.get("before any write", 0) + 1
                continue
            # The run removed what earlier kills left at its start; its own kill leaves at most
            # the one copy it was writing (and the lock file, which stays for the next run).
            leftovers = [name for name in os.listdir(save_dir)
                         if name not in ("savedata.ini", "savedata.lock")]
            if len(leftovers) > 1:
                sys.exit("after kill %d the folder holds %s" % (kill, leftovers))
            inside_write += len(leftovers)
            seen_file = True
            with open(save_file, "rb") as f:
                text = f.read().decode("utf-8", errors="replace")
            dropped_before = last[2]
            try:
                kind, last = check(parse_save_file(text), last)
            except Inconsistent as fault:
                sys.exit("after kill %d (harness seed %d): %s\n--- savedata.ini ---\n%s" % (
                    kill, seed, fault, text))
            kinds[kind] = kinds.get(kind, 0) + 1
            dropped_total += last[2] - dropped_before if kind == "after a Start" else 0
            settled_most = max(settled_most, last[0])
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print("%d kills in %.1f s (harness seed %d); %d fresh installs; %d runs ended by themselves" % (
        args.kills, time.monotonic() - started, seed, fresh_installs, finished))
    for kind, count in sorted(kinds.items()):
        print("  file as left %s: %d" % (kind, count))
    print("  kills inside a write (its unfinished copy left beside the file): %d" % inside_write)
    print("  rounds dropped by a kill after their Start, bet kept taken: %d" % dropped_total)
    if dropped_total != 0:
        sys.exit("a kill lost the bet of a round")
    print("  most rounds settled in one file: %d" % settled_most)
    if finished > args.kills // 10:
        sys.exit("too many runs ended before their kill")


if __name__ == "__main__":
    main()
