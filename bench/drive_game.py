#!/usr/bin/env python3
"""Plays a game of one to four players headless by reading the trace and writes the
inputs it sent as a script that replays the same game.

The player only ends turns: from the main menu to the house and "Runde
beenden ?"; staff the house asks for is hired at the job centre; every other
screen (reports, accounts, events, inspections, competitions, the continue
menu's "Weiter", the end pictures) gets Enter. Without --months the game runs
until it ends itself (a computer estate at 1000 points, else after December
2059); with --months N the last player ends the game through the house in
month N.

Usage: bench/drive_game.py [--binary B] [--seed N] [--players N] [--months N]
                           [--opening SCRIPT] [--until TEXT] SCRIPT_OUT
--opening sends a script's tokens first (instead of the new game's set-up);
--until stops at the first wait after a text starting with TEXT (to make the
start of a script by hand).
Prints the months played, the inputs sent, the exit code and the game
process's CPU time and peak memory (from the kernel's accounting of the child).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

TEXT = re.compile(r'^text \S+ \S+ \S+ \S+ "(.*)"$')


def count_in(texts, prefix, suffix):
    for t in texts:
        if t.startswith(prefix) and t.endswith(suffix):
            word = t[len(prefix):len(t) - len(suffix)]
            if word == "keine":
                return 0
            if word.isdigit():
                return int(word)
    return -1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "talvek"))
    ap.add_argument("--seed", type=int, default=5)
    ap.add_argument("--months", type=int, default=0)
    ap.add_argument("--players", type=int, default=1, choices=range(1, 5))
    ap.add_argument("--opening", help="an input script whose tokens are sent first, one a wait")
    ap.add_argument("--until", help="stop (kill the game) at the first wait after this text")
    ap.add_argument("script")
    args = ap.parse_args()

    opening = ["F10", "ENTER", "ENTER", "ENTER", "ENTER"] + ["DOWN"] * (args.players - 1) + ["ENTER"]
    for p in range(args.players):
        opening += ['"h"', '"e"', '"r"', '"r"', "ENTER", f'"{"otto"[p]}"', "ENTER"]
    opening += ["ENTER"] + ["ENTER"] * args.players + ["ENTER"]  # names correct, Rheinpfalz, regions correct
    if args.opening:
        with open(args.opening) as f:
            opening = [t for line in f for t in line.split("#")[0].split()]
    queue = list(opening)
    sent = []
    texts = []
    workers = helpers = 0
    months = 0
    # The driven game keeps its automatic save in a data directory of its
    # own: the player's automatic save is never replaced by a driven game.
    data_dir = tempfile.TemporaryDirectory(prefix="drive-game-")
    game = subprocess.Popen([args.binary, "--headless", "--input", "-", "--trace", "-",
                             "--seed", str(args.seed)],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                            env=dict(os.environ, XDG_DATA_HOME=data_dir.name))
    for line in game.stdout:
        line = line.rstrip("\n")
        m = TEXT.match(line)
        if m:
            texts.append(m.group(1))
            continue
        if line != "wait":
            continue
        if args.until and any(t.startswith(args.until) for t in texts):
            game.kill()
            break
        if not queue:
            n = count_in(texts, "Sie benötigen ", " Lagerarbeiter")
            workers = n if n >= 0 else workers
            n = count_in(texts, "und ", " Erntehelfer")
            helpers = n if n >= 0 else helpers
            if "Wieviel Lagerarbeiter? " in texts:
                queue = ["UP"] * workers + ["ENTER"]
                workers = 0
            elif "Wieviel Erntehelfer? " in texts:
                queue = ["UP"] * helpers + ["ENTER"]
                helpers = 0
            elif "Wen möchten Sie Einstellen?" in texts:
                queue = (["DOWN"] if workers == 0 else []) + ["ENTER"]
            elif "Arbeiter einstellen" in texts:
                queue = (["DOWN", "DOWN"] if workers == 0 and helpers == 0 else []) + ["ENTER"]
            elif "Hauptmenü:" in texts:
                months += 1
                queue = ["UP", "ENTER"]  # the house
            elif "Runde beenden ?" in texts and args.months and months >= args.months * args.players:
                queue = ["UP", "ENTER"]  # "Spiel beenden"
            elif "Wollen Sie das Spiel beenden?" in texts:
                queue = ["ENTER"]
            else:
                queue = ["ENTER"]
        token = queue.pop(0)
        sent.append(token)
        texts = []
        try:
            game.stdin.write(token + "\n")
            game.stdin.flush()
        except BrokenPipeError:
            break
    _, status, usage = os.wait4(game.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    with open(args.script, "w") as out:
        out.write(f"# options: --seed {args.seed}\n")
        out.write("\n".join(sent) + "\n")
    print(f"{months // args.players} months, {len(sent)} inputs, exit code {code}; driven game process: "
          f"{usage.ru_utime:.2f} s user, {usage.ru_stime:.2f} s system, peak {usage.ru_maxrss} KB")
    sys.exit(0 if code == 0 or args.until else 1)


main()
