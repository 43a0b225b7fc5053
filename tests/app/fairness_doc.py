#!/usr/bin/env python3
"""docs/fairness.md holds what the game does: its worked round is one keno-sim plays and exports,
and its Python verifier, run as it stands on the page, accepts the game's own records (rounds of
every spot count, bet and denomination, exported from save files) and refuses a changed ball, as
keno-sim --verify does.

    fairness_doc.py KENO_SIM DOCS_FAIRNESS_MD
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def run(args, stdin=None):
    return subprocess.run(args, input=stdin, capture_output=True, text=True, timeout=240)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def exported(sim, work, name, options):
    folder = os.path.join(work, name)
    played = run([sim, "--rounds", "20", "--save-dir", folder] + options)
    if played.returncode != 0:
        fail("keno-sim %s: %s" % (" ".join(options), played.stderr))
    out = run([sim, "--export", os.path.join(folder, "savedata.ini")])
    if out.returncode != 0:
        fail("keno-sim --export: " + out.stderr)
    return out.stdout


def main():
    sim, page_path = sys.argv[1], sys.argv[2]
    with open(page_path, encoding="utf-8") as page:
        page_text = page.read()
    blocks = re.findall(r"```python\n(.*?)```", page_text, re.S)
    worked = re.findall(r"```text\n(round .*?)\n```", page_text, re.S)
    if len(blocks) != 1 or len(worked) != 1:
        fail("the page holds %d Python verifiers and %d worked rounds" % (len(blocks), len(worked)))
    work = tempfile.mkdtemp(prefix="keno_fairness_doc_")
    try:
        verifier = os.path.join(work, "verify.py")
        with open(verifier, "w", encoding="utf-8") as out:
            out.write(blocks[0])
        # The worked round is the game's own.
        first = exported(sim, work, "worked", ["--spots", "3", "--bet", "2", "--denom", "25",
                                               "--seed", "1"])
        if worked[0] not in first.split("\n"):
            fail("the worked round is not one the command on the page exports:\n" + first)
        history = first
        for name, options in [("ten", ["--spots", "10", "--bet", "10", "--denom", "100",
                                       "--seed", "2027"]),
                              ("two", ["--spots", "2", "--bet", "1", "--denom", "5",
                                       "--seed", "31"]),
                              ("seven", ["--spots", "7", "--bet", "5", "--denom", "1",
                                         "--seed", "18446744073709551615"])]:
            history += exported(sim, work, name, options)
        rounds = [line for line in history.split("\n") if line.startswith("round ")]
        checked = run([sys.executable, verifier], history)
        said = checked.stdout.split("\n")
        if checked.returncode != 0 or said.count("") != 1 or \
                [line for line in said if line] != [" ".join(r.split()[:2]) + " ok" for r in rounds]:
            fail("the page's verifier refuses the game's rounds (status %d):\n%s%s" % (
                checked.returncode, checked.stdout, checked.stderr))
        history_file = os.path.join(work, "history.txt")
        with open(history_file, "w", encoding="utf-8") as out:
            out.write(history)
        both = run([sim, "--verify", history_file])
        if both.returncode != 0 or "%d rounds: %d verified" % (len(rounds), len(rounds)) not in \
                both.stdout:
            fail("keno-sim --verify: %d\n%s%s" % (both.returncode, both.stdout, both.stderr))
        # One ball changed in the worked round: both verifiers refuse it.
        changed = worked[0].replace(" drawn 2,21,", " drawn 2,22,")
        if changed == worked[0]:
            fail("the worked round's draw does not begin 2, 21")
        checked = run([sys.executable, verifier], changed + "\n")
        if checked.returncode != 1 or checked.stdout != "round 19 DOES NOT MATCH\n":
            fail("the page's verifier passes a changed ball: %d %r" % (
                checked.returncode, checked.stdout))
        with open(history_file, "w", encoding="utf-8") as out:
            out.write(changed + "\n")
        refused = run([sim, "--verify", history_file])
        if refused.returncode != 1 or "ball 2 is 22, its seeds draw 21" not in refused.stdout:
            fail("keno-sim --verify passes a changed ball: %d\n%s" % (
                refused.returncode, refused.stdout))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("the page's worked round and verifier hold for %d rounds" % len(rounds))


if __name__ == "__main__":
    main()
