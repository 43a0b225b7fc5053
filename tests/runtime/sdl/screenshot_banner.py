#!/usr/bin/env python3
"""keno --screenshot places the banner as the window does: the game is told the display's size
and scale before its first frame, so the banner is centred in display pixels at every size.

    screenshot_banner.py KENO
"""
import pathlib
import subprocess
import sys
import tempfile

# Window sizes in pixels; the game's 960 x 600 area is as large as fits, centred.
SIZES = [(960, 600), (1280, 800), (1920, 1200), (1920, 1080), (2340, 1080)]
BANNER_WIDTH = 320  # in game pixels, as the stand-in's size code 1 is


def main() -> int:
    keno = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        script = pathlib.Path(work) / "banner.keno-script"
        script.write_text("tap Play\nframes 302\nprint ads\n")
        for width, height in SIZES:
            run = subprocess.run(
                [keno, "--screenshot", str(pathlib.Path(work) / "shot.png"), "--frames", "303",
                 "--seed", "1", "--window", f"{width}x{height}", "--script", str(script)],
                capture_output=True, text=True, timeout=120, env={"DISPLAY": ""})
            if run.returncode != 0:
                failures.append(f"{width}x{height}: keno exited with {run.returncode}: {run.stderr}")
                continue
            moves = [line.split() for line in run.stdout.splitlines()
                     if line.startswith("ad MoveBanner ")]
            if len(moves) != 1:
                failures.append(f"{width}x{height}: not one MoveBanner in {run.stdout!r}")
                continue
            x = float(moves[0][2])
            scale = min(width / 960, height / 600)
            # In the display's pixels, from the left of the game's area.
            wanted = (960 * scale - BANNER_WIDTH * scale) / 2
            if abs(x - wanted) > 0.01:
                failures.append(f"{width}x{height}: banner at x {x}, centred is {wanted}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
