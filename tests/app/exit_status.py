#!/usr/bin/env python3
"""Every write a program starts and cannot finish is said before it ends, with the program's own
name and the cause, and ends it with a status that is not 0: keno's screenshot, a save folder that
cannot be made, the last save of keno-sim on a full disk (a file-size limit of 0, where every
write fails as on a full disk). And options the README refuses are refused, in words.

    exit_status.py KENO KENO_SIM
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile


def no_room():
    """Every write beyond the first byte fails with EFBIG, as ENOSPC on a full disk."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


def main():
    keno, sim = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="keno_exit_status_")
    picture = os.path.join(work, "shot.png")
    full = os.path.join(work, "full")
    os.mkdir(full)
    long_name = os.path.join(work, "x" * 100000)
    # name, command, limits before it runs, status, what stderr holds (in this order)
    cases = [
        ("a screenshot onto a full device", [keno, "--screenshot", "/dev/full", "--frames", "1"],
         None, 1, ["keno: cannot save the picture /dev/full: No space left on device"]),
        ("a screenshot with a save folder under a file",
         [keno, "--screenshot", picture, "--frames", "1", "--save-dir", "/dev/null/sub"], None, 2,
         ["keno: cannot make the save folder /dev/null/sub: Not a directory"]),
        ("a screenshot with a save folder whose name is too long",
         [keno, "--screenshot", picture, "--frames", "1", "--save-dir", long_name], None, 2,
         ["keno: cannot make the save folder ", "File name too long"]),
        ("rounds with a save folder under a file",
         [sim, "--rounds", "1", "--save-dir", "/dev/null/sub"], None, 2,
         ["keno-sim: cannot make the save folder /dev/null/sub: Not a directory"]),
        ("rounds whose saves find no room", [sim, "--rounds", "1", "--save-dir", full], no_room, 2,
         ["keno-sim: the last save was not written: cannot write in " + full + ": File too large"]),
        ("a script whose saves find no room",
         [sim, "--script", "/dev/null", "--save-dir", full], no_room, 2,
         ["keno-sim: the last save was not written: "]),
        ("an empty seed", [keno, "--seed", "", "--screenshot", picture, "--frames", "1"], None, 2,
         ["keno: --seed: a seed is a whole number from 0 to 18446744073709551615, in decimal "
          "digits"]),
        ("a seed in hexadecimal", [sim, "--rounds", "1", "--seed", "0x10"], None, 2,
         ["keno-sim: --seed: a seed is a whole number"]),
        ("frame 0", [keno, "--screenshot", picture, "--frames", "0"], None, 2,
         ["keno: --frames: a frame number is a whole number from 1 to 100000000"]),
    ]
    failures = []
    env = dict(os.environ, DISPLAY="", SDL_AUDIODRIVER="dummy")
    for name, command, limits, status, said in cases:
        run = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=env, preexec_fn=limits,
                             timeout=120, check=False)
        at = 0
        for text in said:
            found = run.stderr.find(text, at)
            if found < 0:
                failures.append("%s: stderr lacks %r:\n%s" % (name, text, run.stderr))
                break
            at = found + len(text)
        if run.returncode != status:
            failures.append("%s: status %d, not %d (stderr: %s)" %
                            (name, run.returncode, status, run.stderr))
    shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit("FAIL:\n" + "\n".join(failures))
    print("%d cases" % len(cases))


if __name__ == "__main__":
    main()
