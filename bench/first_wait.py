#!/usr/bin/env python3
"""Time from the start of build/talvek to its first and second wait for input.

The first wait is the settings screen; the second, after F10, the first title
picture, with graphics started and the region and player pictures loaded.
Usage: bench/first_wait.py headless|window [RUNS]   (window needs DISPLAY)
"""
import os
import statistics
import subprocess
import sys
import time

binary = os.path.join(os.path.dirname(__file__), "..", "build", "talvek")


def time_to_wait(args, which):
    start = time.perf_counter()
    game = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, bufsize=1)
    waits = 0
    for line in game.stdout:
        if line.strip() != "wait":
            continue
        waits += 1
        if waits == which:
            elapsed = time.perf_counter() - start
            break
        game.stdin.write("F10\n")
        game.stdin.flush()
    game.kill()
    game.wait()
    return elapsed


def main():
    mode = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    args = [binary, "--input", "-", "--trace", "-", "--mute"]
    if mode == "headless":
        args.append("--headless")
    for which in (1, 2):
        times = [time_to_wait(args, which) * 1000 for _ in range(runs)]
        print(f"{mode} wait {which}: median {statistics.median(times):.1f} ms, "
              f"min {min(times):.1f}, max {max(times):.1f} ({runs} runs)")


main()
