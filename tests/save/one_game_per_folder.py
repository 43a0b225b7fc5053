#!/usr/bin/env python3
"""One game at a time on a save folder, through the real programs.

While one keno-sim plays rounds on a folder, a second keno-sim (rounds or script) and a second keno
on the same folder are refused (status 2 and 1, with a message) and leave the folder untouched,
even an unfinished temporary file there; the first plays on and its file counts every round. A
game killed with SIGKILL leaves no lock behind. And keno with no per-user folder plays with saving
off, says so, and writes nothing into the folder it was started from.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROUNDS = 4000
IN_USE = "another game is running on the save folder"


def fail(message):
    sys.exit("FAIL: " + message)


def wait_for(path, process, seconds=60):
    """Waits until the game has written `path`: it holds its folder's lock from before then."""
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        if process.poll() is not None:
            fail("the first game ended before it wrote %s: %s" % (path, process.stderr.read()))
        if time.monotonic() > deadline:
            fail("%s never appeared" % path)
        time.sleep(0.01)


def run(command, env=None, cwd=None):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, env=env, cwd=cwd,
                          stdin=subprocess.DEVNULL)


def expect_refused(name, command, status):
    result = run(command)
    if result.returncode != status or IN_USE not in result.stderr:
        fail("%s on a held folder: status %d, expected %d; stderr: %s" % (
            name, result.returncode, status, result.stderr))


def saved_value(save_file, key):
    with open(save_file) as f:
        found = re.search(r"^%s\s*=\s*(\S+)" % key, f.read(), re.MULTILINE)
    return int(float(found.group(1))) if found else 0


def second_game_is_refused(keno_sim, keno, work):
    folder = os.path.join(work, "shared")
    save_file = os.path.join(folder, "savedata.ini")
    first = subprocess.Popen([keno_sim, "--rounds", str(ROUNDS), "--spots", "5", "--seed", "3",
                              "--json", "--save-dir", folder],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    wait_for(save_file, first)
    unfinished = os.path.join(folder, ".savedata.ini.Zq81xw")
    with open(unfinished, "w") as f:
        f.write("[fakemoney]\ncredit = 1\n")

    expect_refused("keno-sim --rounds", [keno_sim, "--rounds", "5", "--save-dir", folder], 2)
    script = os.path.join(work, "look.keno-script")
    with open(script, "w") as f:
        f.write("print credit\n")
    expect_refused("keno-sim --script", [keno_sim, "--script", script, "--save-dir", folder], 2)
    if keno:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", DISPLAY="")
        result = run([keno, "--save-dir", folder, "--frames", "2"], env=env)
        if result.returncode != 1 or IN_USE not in result.stderr:
            fail("keno on a held folder: status %d; stderr: %s" % (result.returncode, result.stderr))
    if first.poll() is not None:
        fail("the first game ended before the others tried: raise ROUNDS")
    if not os.path.exists(unfinished):
        fail("a refused game removed a temporary file of the folder it does not hold")

    out, err = first.communicate(timeout=600)
    if first.returncode != 0 or err:
        fail("the first game: status %d, stderr: %s" % (first.returncode, err))
    counted = saved_value(save_file, "wins") + saved_value(save_file, "losses")
    if counted != ROUNDS:
        fail("the file counts %d rounds of the first game's %d" % (counted, ROUNDS))
    print("second game refused; the first saved all %d rounds" % ROUNDS)


def killed_game_leaves_no_lock(keno_sim, work):
    folder = os.path.join(work, "killed")
    script = os.path.join(work, "long.keno-script")
    with open(script, "w") as f:
        f.write("frames 100000000\n")
    holder = subprocess.Popen([keno_sim, "--script", script, "--save-dir", folder],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wait_for(os.path.join(folder, "savedata.ini"), holder)
    holder.send_signal(signal.SIGKILL)
    holder.wait()
    result = run([keno_sim, "--rounds", "3", "--save-dir", folder])
    if result.returncode != 0:
        fail("after a SIGKILL the folder stays locked: %s" % result.stderr)
    print("a killed game left no lock")


def no_per_user_folder(keno, work):
    for name, home in (("no HOME", None), ("a HOME that cannot be made", "/dev/null")):
        started_in = os.path.join(work, "started-in-" + str(home is None))
        os.mkdir(started_in)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", DISPLAY="")
        env.pop("XDG_DATA_HOME", None)
        env.pop("HOME", None)
        if home:
            env["HOME"] = home
        result = run([keno, "--frames", "3", "--software"], env=env, cwd=started_in)
        said = "progress is not being saved: there is no per-user folder"
        if result.returncode != 0 or said not in result.stderr:
            fail("keno with %s: status %d; stderr: %s" % (name, result.returncode, result.stderr))
        if os.listdir(started_in):
            fail("keno with %s wrote %s where it was started" % (name, os.listdir(started_in)))
    print("with no per-user folder keno plays with saving off and says so")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("keno_sim")
    parser.add_argument("--keno", help="the window game, run with SDL's dummy video driver")
    args = parser.parse_args()
    args.keno_sim = os.path.abspath(args.keno_sim)
    args.keno = os.path.abspath(args.keno) if args.keno else None
    work = tempfile.mkdtemp(prefix="keno-one-game-")
    try:
        second_game_is_refused(args.keno_sim, args.keno, work)
        killed_game_leaves_no_lock(args.keno_sim, work)
        if args.keno:
            no_per_user_folder(args.keno, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
