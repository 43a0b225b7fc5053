#!/usr/bin/env python3
"""Times two whole commands in turn (A B A B ...) and prints their medians and the median of the
ratios A/B taken pair by pair, so that the machine's drift during the run cancels out.

    bench/window/pairs.py --runs 15 -- build/release/keno --frames 1 --vs build/release/bench/bare_sdl --frames 1

Wall time runs from the start to the exit of each process; processor time is user + system of
the process and the children it waited for, as the kernel counts them. One warm-up run of each
is not counted (it fills the file cache, and the game's art cache)."""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time


def run(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("commands", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    words = args.commands[1:] if args.commands[:1] == ["--"] else args.commands
    if "--vs" not in words:
        sys.exit("pairs.py: give COMMAND_A --vs COMMAND_B")
    split = words.index("--vs")
    a, b = words[:split], words[split + 1:]
    run(a)
    run(b)
    figures = {"a": [], "b": []}
    for _ in range(args.runs):
        figures["a"].append(run(a))
        figures["b"].append(run(b))
    for index, name in ((0, "wall s"), (1, "cpu s")):
        ma = statistics.median(f[index] for f in figures["a"])
        mb = statistics.median(f[index] for f in figures["b"])
        ratio = statistics.median(fa[index] / fb[index] for fa, fb in zip(figures["a"], figures["b"]))
        print(f"{name:7} A {ma:8.3f}   B {mb:8.3f}   A/B {ratio:6.2f}")


if __name__ == "__main__":
    main()
