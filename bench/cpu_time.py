#!/usr/bin/env python3
"""Plays input scripts headless, one process after the other as one game, and
prints the CPU time of the game's processes added up: the task clock of
`perf stat` when perf can count here, else the kernel's user + system time of
each process in microseconds (os.wait4). Every game is played RUNS times,
each time in a fresh game directory and data directory (saves and automatic
saves start empty), and the figure is printed as minimum, median and maximum.

Usage: bench/cpu_time.py [--runs N] [--trace] [--label L] --binary B --pictures DIR
                         --work DIR --seed S SCRIPT...
  --pictures  the build's game directory, whose picture folders are linked
  --work      where each run's game and data directories are made
  --trace     write the trace to /dev/null (the run is measured with it)
Prints one line: LABEL, the way of counting, min / median / max in seconds,
the processes and their exit codes (of the last run).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def perf_counts():
    """Whether `perf stat -e task-clock` works here (perf installed and allowed)."""
    try:
        done = subprocess.run(["perf", "stat", "-x,", "-e", "task-clock", "true"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    except OSError:
        return False
    return done.returncode == 0 and "task-clock" in done.stderr and "<not" not in done.stderr


def task_clock_seconds(report):
    for line in open(report):
        fields = line.strip().split(",")
        if len(fields) > 2 and fields[2].startswith("task-clock") and fields[1] == "msec":
            return float(fields[0]) / 1000
    raise RuntimeError("perf stat gave no task-clock: " + open(report).read())


def play(args, command, env, report, use_perf):
    """One process: its CPU seconds and its exit code."""
    if use_perf:
        command = ["perf", "stat", "-x,", "-e", "task-clock", "-o", report, "--"] + command
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if use_perf:
        return task_clock_seconds(report), code
    return usage.ru_utime + usage.ru_stime, code


def one_run(args, use_perf):
    run_dir = tempfile.mkdtemp(prefix="run-", dir=args.work)
    try:
        game_dir = os.path.join(run_dir, "TALVEK")
        os.mkdir(game_dir)
        for name in sorted(os.listdir(args.pictures)):
            source = os.path.join(args.pictures, name)
            if os.path.isdir(source):
                os.symlink(os.path.abspath(source), os.path.join(game_dir, name))
        # The automatic saves stay out of the player's data directory.
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(run_dir, "data"))
        total, codes = 0.0, []
        for script in args.scripts:
            command = [args.binary, "--headless", "--seed", str(args.seed), "--game-dir", game_dir,
                       "--input", script]
            if args.trace:
                command += ["--trace", "/dev/null"]
            seconds, code = play(args, command, env, os.path.join(run_dir, "perf.txt"), use_perf)
            total += seconds
            codes.append(code)
        return total, codes
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--trace", action="store_true")
    ap.add_argument("--label", default="")
    ap.add_argument("scripts", nargs="+")
    args = ap.parse_args()
    use_perf = perf_counts()
    times, codes = [], []
    for _ in range(max(1, args.runs)):
        seconds, codes = one_run(args, use_perf)
        times.append(seconds)
    print(f"{args.label:<44} {'trace' if args.trace else 'no trace':<8} "
          f"{'task-clock' if use_perf else 'rusage':<10} "
          f"{min(times):7.3f} {statistics.median(times):7.3f} {max(times):7.3f} s "
          f"({len(times)} runs of {len(args.scripts)} process(es), exit {' '.join(map(str, codes))})",
          flush=True)
    return 0 if all(code == 0 for code in codes) else 1


if __name__ == "__main__":
    sys.exit(main())
